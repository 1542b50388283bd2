/*
 * Turns finger down, update and up events into pointer calls on interface components. Down records
 * a press with its handler and its possible dragger, Move turns it into a drag once the finger has
 * gone far enough, and Up removes it and decides between the end of a drag and a click. The list
 * of presses is the state these three share, matched by finger index.
 */
#include "platform/ui/ui_event_system.h"

#include <algorithm>

#include "platform/input/runtime_service.h"
#include "platform/input/touch_input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/pointer_handler.h"
#include "platform/ui/rect_transform.h"

namespace plat {
namespace {

// The nearest handler from the object up; with `drags`, only one that takes drags.
Component* HandlerFrom(Object* o, bool drags) {
  for (; o; o = o->Parent())
    for (const auto& c : o->Components()) {
      if (!c->IsActiveAndEnabled()) continue;
      auto* h = dynamic_cast<PointerHandler*>(c.get());
      if (h && (!drags || h->TakesDrags())) return c.get();
    }
  return nullptr;
}

// Resolves the reference anew at each use, since the component may be gone by the time the finger
// moves or lifts; the caller then skips the call.
PointerHandler* AsHandler(const Ref<Component>& r) {
  Component* c = r.Get();
  return c ? dynamic_cast<PointerHandler*>(c) : nullptr;
}

}  // namespace

UiEventSystem::UiEventSystem(Runtime& runtime) : _runtime(runtime) {
  // The handlers belong to this system; it lives as long as the runtime, as does touch input.
  if (TouchInput* input = TouchInput::Current()) {
    input->fingerDown.Add([this](const Finger& f) { Down(f); });
    input->fingerUpdate.Add([this](const Finger& f) { Move(f); });
    input->fingerUp.Add([this](const Finger& f) { Up(f); });
  }
}

UiEventSystem* UiEventSystem::Current() {
  return RuntimeService<UiEventSystem>("UiEventSystem", FramePhase::Render);
}

void UiEventSystem::RunFrame() {
  for (RectTransform* r : _runtime.FindObjectsOfType<RectTransform>()) r->Sync();
}

Graphic* UiEventSystem::GraphicAt(Vector2 screen) const {
  Graphic* best = nullptr;
  int bestOrder = 0;
  for (Graphic* g : _runtime.FindObjectsOfType<Graphic>()) {
    if (!g->HitsScreenPoint(screen)) continue;
    // On equal order the graphic found later wins.
    if (!best || g->PointerOrder() >= bestOrder) {
      best = g;
      bestOrder = g->PointerOrder();
    }
  }
  return best;
}

void UiEventSystem::Down(const Finger& f) {
  Graphic* g = GraphicAt(f.screenPosition);
  if (!g || !CanvasGroup::IsInteractable(g->GetObject())) return;
  Component* handler = HandlerFrom(&g->GetObject(), false);
  Component* dragger = HandlerFrom(&g->GetObject(), true);
  if (!handler && !dragger) return;
  Press p{f.index, handler ? handler->GetRef() : Ref<Component>(),
          dragger ? dragger->GetRef() : Ref<Component>(), f.screenPosition, f.screenPosition};
  _presses.push_back(p);
  if (PointerHandler* h = AsHandler(p.pressed))
    h->OnPointerDown({f.index, f.screenPosition, f.screenPosition, {}});
}

void UiEventSystem::Move(const Finger& f) {
  for (Press& p : _presses) {
    if (p.finger != f.index || f.screenPosition == p.last) continue;
    PointerEvent e{f.index, f.screenPosition, p.pressPosition, f.screenPosition - p.last};
    // Updated before the threshold test, so small moves are not added up: the first drag event
    // carries just the latest step.
    p.last = f.screenPosition;
    if (!p.dragged) {
      // From a press at (100, 100), the point (106, 108) is exactly 10 away and no drag yet; (106,
      // 109) is one.
      if ((f.screenPosition - p.pressPosition).Magnitude() <= kDragThreshold) continue;
      // Set even when there is no dragger, so a long slide still cancels the click.
      p.dragged = true;
      if (PointerHandler* d = AsHandler(p.dragging)) d->OnBeginDrag(e);
    }
    if (PointerHandler* d = AsHandler(p.dragging)) d->OnDrag(e);
  }
}

void UiEventSystem::Up(const Finger& f) {
  Move(f);  // the last stretch of the finger counts
  auto it = std::find_if(_presses.begin(), _presses.end(),
                         [&](const Press& p) { return p.finger == f.index; });
  if (it == _presses.end()) return;
  // Copied and erased before the release handlers run, so they find the press already gone.
  Press p = *it;
  _presses.erase(it);
  PointerEvent e{f.index, f.screenPosition, p.pressPosition, {}};
  if (PointerHandler* h = AsHandler(p.pressed)) h->OnPointerUp(e);
  if (p.dragged) {
    if (PointerHandler* d = AsHandler(p.dragging)) d->OnEndDrag(e);
    return;
  }
  Graphic* g = GraphicAt(f.screenPosition);
  Component* pressed = p.pressed.Get();
  // The handler is looked up again at the lift point: lifting over another child of the same
  // control still clicks, lifting over another control does not.
  if (g && pressed && HandlerFrom(&g->GetObject(), false) == pressed &&
      CanvasGroup::IsInteractable(pressed->GetObject()))
    if (PointerHandler* h = AsHandler(p.pressed)) h->OnPointerClick(e);
}

}  // namespace plat
