/*
 * Turns queued finger reports into events and into the selection, dragging and dropping of items.
 * RunFrame takes the queue and passes each report to Handle, which keeps _fingers current, raises
 * the finger events and calls Select, Drag or Release. Those three share _held, which ties a
 * finger index to the item it took hold of and the screen point the item last followed. Items are
 * kept as Refs and looked up again after events, because a handler may destroy them.
 */
#include "platform/input/touch_input.h"

#include <algorithm>

#include "platform/input/draggable.h"
#include "platform/input/drop_target.h"
#include "platform/input/pointer_target.h"
#include "platform/input/runtime_service.h"
#include "platform/input/selectable.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {
namespace {

// The first enabled PointerTarget among the components speaks for the whole object; null means the
// object cannot be found by a finger.
const PointerTarget* TargetOf(const Object& o) {
  for (const auto& c : o.Components())
    if (c->Enabled() && !c->IsPendingDestroy())
      if (auto* t = dynamic_cast<const PointerTarget*>(c.get())) return t;
  return nullptr;
}

// An object counts as within itself. With a null root the answer is false for every object, so a
// null exclude in Topmost excludes nothing.
bool IsWithin(const Object* o, const Object* root) {
  for (; o; o = o->Parent())
    if (o == root) return true;
  return false;
}

// The topmost of the components whose object is under the point (later in scene order wins
// a tie of pointer orders).
template <class T>
T* Topmost(const std::vector<T*>& candidates, Vector2 screen, const Object* exclude) {
  T* best = nullptr;
  int bestOrder = 0;
  for (T* c : candidates) {
    if (!c->Enabled() || IsWithin(&c->GetObject(), exclude)) continue;
    const PointerTarget* t = TargetOf(c->GetObject());
    if (!t || !t->HitsScreenPoint(screen)) continue;
    // >= rather than > lets a later candidate replace an earlier one of equal order: orders 1, 3,
    // 3 pick the third.
    if (!best || t->PointerOrder() >= bestOrder) {
      best = c;
      bestOrder = t->PointerOrder();
    }
  }
  return best;
}

}  // namespace

TouchInput::TouchInput(Runtime& runtime) : _runtime(runtime) {}

TouchInput* TouchInput::Current() {
  return RuntimeService<TouchInput>("TouchInput", FramePhase::Input);
}

void TouchInput::FingerDown(int index, Vector2 screen) {
  _reports.push_back({ReportKind::Down, index, screen});
}
void TouchInput::FingerMove(int index, Vector2 screen) {
  _reports.push_back({ReportKind::Move, index, screen});
}
void TouchInput::FingerUp(int index, Vector2 screen) {
  _reports.push_back({ReportKind::Up, index, screen});
}
void TouchInput::Tap(Vector2 screen, int index) {
  FingerDown(index, screen);
  // Both reports sit in the same queue and carry the same point, so the distance moved is 0.
  FingerUp(index, screen);
}

Vector2 TouchInput::ScreenToWorld(Vector2 screen) const {
  if (!_camera) return screen;
  return _camera->ScreenToWorldPoint(screen);
}

std::vector<Object*> TouchInput::ObjectsAt(Vector2 screen) const {
  std::vector<std::pair<int, Object*>> hits;
  for (Object* o : _runtime.ObjectsInOrder(false))
    if (const PointerTarget* t = TargetOf(*o); t && t->HitsScreenPoint(screen))
      hits.emplace_back(t->PointerOrder(), o);
  // Stable and reversed: the highest order first, later objects before earlier ones.
  std::reverse(hits.begin(), hits.end());
  // Scene order A(0), B(1), C(0) is reversed to C, B, A and sorted to B, C, A.
  std::stable_sort(hits.begin(), hits.end(),
                   [](auto& a, auto& b) { return a.first > b.first; });
  std::vector<Object*> out;
  for (auto& [order, o] : hits) out.push_back(o);
  return out;
}

Finger* TouchInput::FindFinger(int index) {
  for (Finger& f : _fingers)
    if (f.index == index) return &f;
  return nullptr;
}

void TouchInput::RunFrame() {
  // The queue is taken out before handling, so a report made by a handler waits for the next frame
  // instead of growing the list being walked.
  auto reports = std::move(_reports);
  _reports.clear();
  const double now = _runtime.Clock().unscaledTime;
  for (Finger& f : _fingers) f.age = now - f.downTime;
  for (const Report& r : reports) Handle(r);
  // Copies: handlers may report new fingers.
  auto fingers = _fingers;
  for (const Finger& f : fingers) fingerUpdate.Raise(f);
}

void TouchInput::Handle(const Report& r) {
  const double now = _runtime.Clock().unscaledTime;
  Finger* existing = FindFinger(r.index);
  switch (r.kind) {
    case ReportKind::Down: {
      if (existing) {
        Log::Warning("TouchInput: finger " + std::to_string(r.index) +
                     " went down twice; the first touch is lifted first");
        // Lifting the old touch runs the full Up path, with its events and release. It also erases
        // the entry existing points to, so existing must not be used after this call.
        Handle({ReportKind::Up, r.index, existing->screenPosition});
      }
      Finger f;
      f.index = r.index;
      f.screenPosition = f.startScreenPosition = f.lastScreenPosition = r.screen;
      // Times are taken when a report is handled, not when it was queued.
      f.downTime = now;
      f.isDown = true;
      _fingers.push_back(f);
      // Handlers and Select get a copy, so they hold no reference into _fingers, whose elements
      // can move.
      Finger copy = f;
      fingerDown.Raise(copy);
      Select(copy);
      break;
    }
    case ReportKind::Move: {
      if (!existing) return;  // a move of a finger never reported down
      existing->lastScreenPosition = existing->screenPosition;
      existing->screenPosition = r.screen;
      Finger copy = *existing;
      Drag(copy);
      break;
    }
    case ReportKind::Up: {
      if (!existing) return;
      existing->lastScreenPosition = existing->screenPosition;
      existing->screenPosition = r.screen;
      existing->age = now - existing->downTime;
      existing->isDown = false;
      Finger f = *existing;
      // Erased before the events, so handlers no longer find this finger in Fingers(); they get
      // the copy f instead.
      std::erase_if(_fingers, [&](const Finger& x) { return x.index == r.index; });
      fingerUp.Raise(f);
      const float moved = f.SwipeDelta().Magnitude();
      // The tap test comes first. With the default settings 0.2 s and 10 px is a tap, 0.2 s and 60
      // px a swipe, and 0.2 s and 30 px neither.
      if (f.age <= _settings.tapMaxSeconds && moved <= _settings.tapMaxPixels)
        fingerTap.Raise(f);
      else if (f.age <= _settings.swipeMaxSeconds && moved >= _settings.swipeMinPixels)
        fingerSwipe.Raise(f, f.SwipeDelta());
      Release(f);
      break;
    }
  }
}

void TouchInput::Select(Finger& finger) {
  Selectable* item = Topmost(_runtime.FindObjectsOfType<Selectable>(), finger.screenPosition,
                             nullptr);
  if (!item) return;
  // Recorded before item->Select() runs any handler, starting at the finger's position so that the
  // first drag step measures from there.
  _held.push_back({finger.index, item->RefAs<Selectable>(), finger.screenPosition});
  if (auto* d = item->GetObject().GetComponent<Draggable>()) d->SetMoved(false);
  item->Select();
}

void TouchInput::Drag(const Finger& finger) {
  for (Held& h : _held) {
    if (h.index != finger.index) continue;
    Selectable* item = h.item.Get();
    // An item deselected while held, for example by being disabled, stays put although the finger
    // is still down.
    if (!item || !item->IsSelected()) continue;
    Object& o = item->GetObject();
    auto* drag = o.GetComponent<Draggable>();
    const PointerTarget* target = TargetOf(o);
    if (!drag || !drag->Enabled() || !target) continue;
    // Both points are mapped in the item's own plane and only their difference is added, so the
    // item keeps its distance from the finger rather than jumping to centre under it. If
    // lastScreen maps to x 2 and the new point to x 5, the item moves by 3.
    const Vector3 from = target->ScreenToWorld(h.lastScreen);
    const Vector3 to = target->ScreenToWorld(finger.screenPosition);
    o.GetTransform().SetPosition(o.GetTransform().Position() + (to - from));
    const Vector2 delta = finger.screenPosition - h.lastScreen;
    // Advances only when the item moves; after a spell with the Draggable disabled, the next step
    // covers the whole skipped distance.
    h.lastScreen = finger.screenPosition;
    drag->SetMoved(true);
    drag->dragged.Raise(delta);
  }
}

void TouchInput::Release(const Finger& finger) {
  auto it = std::find_if(_held.begin(), _held.end(),
                         [&](const Held& h) { return h.index == finger.index; });
  if (it == _held.end()) return;
  Ref<Selectable> ref = it->item;
  // The hold ends before any drop or deselect handler runs; the copied ref keeps track of the item
  // from here on.
  _held.erase(it);
  Selectable* item = ref.Get();
  if (!item) return;
  Object& o = item->GetObject();
  auto* drag = o.GetComponent<Draggable>();
  if (drag && drag->Enabled() && item->IsSelected()) {
    // Passing &o as the exclusion keeps an item from being dropped on itself or on one of its
    // children.
    if (DropTarget* target = Topmost(_runtime.FindObjectsOfType<DropTarget>(),
                                     finger.screenPosition, &o)) {
      Ref<DropTarget> targetRef = target->RefAs<DropTarget>();
      Object* targetObject = &target->GetObject();
      drag->droppedOn.Raise(targetObject);
      // A droppedOn handler may have destroyed the target, so it is looked up again.
      if (DropTarget* still = targetRef.Get()) still->received.Raise(&o);
    }
  }
  // Runs with or without a drop; Deselect does nothing if the item has already let go.
  if (Selectable* still = ref.Get()) still->Deselect();
}

}  // namespace plat
