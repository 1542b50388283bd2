/*
 * Keeps one list of running tweens per runtime and steps it once a frame. The static calls find or
 * create the current runtime's tweener and forward to it. Stopping only marks a tween as finished;
 * Advance is what takes it off the list, after all steps are done, so stops may come from inside a
 * callback.
 */
#include "platform/tween/tweener.h"

#include <algorithm>
#include <map>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

Tweener::Tweener(Runtime& runtime) : _runtime(runtime) {}

Tweener* Tweener::Current() {
  if (!Runtime::HasCurrent()) {
    Log::Error("Tween: there is no runtime to run tweens in");
    return nullptr;
  }
  // The frame system owns the tweener, so it ends with its runtime; the map only finds it.
  static std::map<Runtime*, std::weak_ptr<Tweener>> byRuntime;
  std::erase_if(byRuntime, [](auto& entry) { return entry.second.expired(); });
  Runtime& rt = Runtime::Current();
  // Indexing adds an empty entry for an unknown runtime; its lock gives null and control falls
  // through to creation.
  if (auto found = byRuntime[&rt].lock()) return found.get();
  auto tweener = std::make_shared<Tweener>(rt);
  byRuntime[&rt] = tweener;
  // The lambda's captured shared_ptr is the lasting owner; with a weak capture the tweener would
  // die on return.
  rt.AddSystem(FramePhase::Late, [tweener] { tweener->Advance(); });
  return tweener.get();
}

int Tweener::Start(TweenKind kind, Object* target, const TweenArgs& args) {
  if (!target || target->IsPendingDestroy()) {
    Log::Warning("Tween: no object to tween (missing or being destroyed)");
    return 0;
  }
  // The id is only used up once Make succeeds. Ids start at 1, which leaves 0 free to mean
  // refused.
  auto tween = Tween::Make(kind, *target, args, _nextId, _runtime.Clock().frameCount);
  if (!tween) return 0;
  ++_nextId;
  _tweens.push_back(tween);
  return tween->Id();
}

void Tweener::Advance() {
  const ClockState& clock = _runtime.Clock();
  // A snapshot: callbacks may start and stop tweens while this runs.
  auto tweens = _tweens;
  for (auto& t : tweens) {
    // A tween may have been finished by a callback or a clash earlier in this same pass, as the
    // snapshot still lists it.
    if (t->Finished() || t->CreatedFrame() == clock.frameCount) continue;
    const bool wasBegun = t->Begun();
    const double dt = t->IgnoresTimeScale() ? clock.unscaledDeltaTime : clock.deltaTime;
    t->Advance(static_cast<float>(dt));
    // Comparing the flag around the step catches the moment the delay ends; until then an older
    // tween of the same property keeps running.
    if (!wasBegun && t->Begun()) StopClashes(*t);
  }
  // Erasing waits until the loop is over and works on the live list, so tweens started by
  // callbacks stay in it for the next frame.
  std::erase_if(_tweens, [](auto& t) { return t->Finished(); });
}

void Tweener::StopClashes(const Tween& begun) {
  if (begun.Property() == TweenProperty::None) return;
  Object* target = begun.Target();
  // Tweens still in their delay are spared; when one of them begins, it stops this one in turn.
  for (auto& t : _tweens)
    if (t.get() != &begun && t->Begun() && !t->Finished() && t->Target() == target &&
        t->Property() == begun.Property())
      t->Stop();
}

// Also ends tweens that are still waiting out their delay, unlike StopClashes.
void Tweener::StopObject(Object* target) {
  for (auto& t : _tweens)
    if (t->Target() == target) t->Stop();
}

void Tweener::StopObject(Object* target, const std::string& name) {
  for (auto& t : _tweens)
    if (t->Target() == target && t->Name() == name) t->Stop();
}

void Tweener::StopName(const std::string& name) {
  for (auto& t : _tweens)
    if (t->Name() == name) t->Stop();
}

void Tweener::StopEverything() {
  for (auto& t : _tweens) t->Stop();
}

int Tweener::RunningCount(const Object* target) const {
  // Finished tweens can linger in the list until the next Advance, so they are filtered out here.
  // Delayed ones count, and a null argument counts the tweens of all living targets.
  return static_cast<int>(std::count_if(_tweens.begin(), _tweens.end(), [&](auto& t) {
    return !t->Finished() && t->Target() && (!target || t->Target() == target);
  }));
}

// ---- static calls ---------------------------------------------------------------------------

int Tweener::StartOnCurrent(TweenKind kind, Object* target, const TweenArgs& args) {
  // No runtime gives 0, the same answer as a refused tween.
  Tweener* t = Current();
  return t ? t->Start(kind, target, args) : 0;
}

int Tweener::MoveTo(Object* o, const TweenArgs& a) { return StartOnCurrent(TweenKind::MoveTo, o, a); }
int Tweener::MoveFrom(Object* o, const TweenArgs& a) {
  return StartOnCurrent(TweenKind::MoveFrom, o, a);
}
int Tweener::MoveBy(Object* o, const TweenArgs& a) { return StartOnCurrent(TweenKind::MoveBy, o, a); }
int Tweener::ScaleTo(Object* o, const TweenArgs& a) {
  return StartOnCurrent(TweenKind::ScaleTo, o, a);
}
int Tweener::ScaleFrom(Object* o, const TweenArgs& a) {
  return StartOnCurrent(TweenKind::ScaleFrom, o, a);
}
int Tweener::RotateTo(Object* o, const TweenArgs& a) {
  return StartOnCurrent(TweenKind::RotateTo, o, a);
}
int Tweener::RotateBy(Object* o, const TweenArgs& a) {
  return StartOnCurrent(TweenKind::RotateBy, o, a);
}
int Tweener::PunchRotation(Object* o, const TweenArgs& a) {
  return StartOnCurrent(TweenKind::PunchRotation, o, a);
}
int Tweener::FadeTo(Object* o, const TweenArgs& a) { return StartOnCurrent(TweenKind::FadeTo, o, a); }
int Tweener::FadeFrom(Object* o, const TweenArgs& a) {
  return StartOnCurrent(TweenKind::FadeFrom, o, a);
}
int Tweener::ValueTo(Object* o, const TweenArgs& a) { return StartOnCurrent(TweenKind::Value, o, a); }

void Tweener::Stop(Object* target) {
  // Current() creates the tweener if there is none yet, so even a stop or a count can register the
  // frame system.
  if (Tweener* t = Current()) t->StopObject(target);
}
void Tweener::StopByName(Object* target, const std::string& name) {
  if (Tweener* t = Current()) t->StopObject(target, name);
}
void Tweener::StopByName(const std::string& name) {
  if (Tweener* t = Current()) t->StopName(name);
}
void Tweener::StopAll() {
  if (Tweener* t = Current()) t->StopEverything();
}
int Tweener::Count(const Object* target) {
  Tweener* t = Current();
  return t ? t->RunningCount(target) : 0;
}

}  // namespace plat
