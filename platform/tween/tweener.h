#pragma once
// Tweener: the tweens of one runtime: starts them from parameter tables, advances them once
// per frame and stops them by object, by name or all at once. Depends on Tween and the
// runtime (a frame system at FramePhase::Late, the clock).
//
// Frame rule: a tween made during frame N first advances in frame N + 1, by that frame's
// scaled time ("ignoretimescale" true: unscaled). Tweens advance in the order they were made.
// A tween whose target is destroyed ends silently. Beginning (after its delay), a tween stops
// the begun tweens of the same object that drive the same property (position, scale,
// rotation, opacity), so the newer one wins; value tweens never clash.
//
// The static calls act on the current runtime's tweener, made with its frame system on first
// use; without a runtime they log an error and do nothing.

#include <memory>
#include <string>
#include <vector>

#include "platform/tween/tween.h"
#include "platform/tween/tween_args.h"

namespace plat {

class Runtime;

class Tweener {
 public:
  explicit Tweener(Runtime& runtime);
  Tweener(const Tweener&) = delete;
  Tweener& operator=(const Tweener&) = delete;

  // The current runtime's tweener; null (logged) when there is no runtime.
  static Tweener* Current();

  // Starts a tween on the object; returns its id, or 0 when refused (logged).
  int Start(TweenKind kind, Object* target, const TweenArgs& args);
  void Advance();

  void StopObject(Object* target);
  void StopObject(Object* target, const std::string& name);
  void StopName(const std::string& name);
  void StopEverything();
  // Running (not finished) tweens, of an object when given.
  int RunningCount(const Object* target = nullptr) const;

  // ---- the tween kinds, on the current runtime (see TweenKind for each table's keys) ----
  static int MoveTo(Object* target, const TweenArgs& args);
  static int MoveFrom(Object* target, const TweenArgs& args);
  static int MoveBy(Object* target, const TweenArgs& args);
  static int ScaleTo(Object* target, const TweenArgs& args);
  static int ScaleFrom(Object* target, const TweenArgs& args);
  static int RotateTo(Object* target, const TweenArgs& args);
  static int RotateBy(Object* target, const TweenArgs& args);
  static int PunchRotation(Object* target, const TweenArgs& args);
  static int FadeTo(Object* target, const TweenArgs& args);
  static int FadeFrom(Object* target, const TweenArgs& args);
  static int ValueTo(Object* target, const TweenArgs& args);

  // Every tween of the object.
  static void Stop(Object* target);
  // The tweens of the object that carry that name.
  static void StopByName(Object* target, const std::string& name);
  // Every tween of any object that carries that name.
  static void StopByName(const std::string& name);
  static void StopAll();
  static int Count(const Object* target = nullptr);

 private:
  static int StartOnCurrent(TweenKind kind, Object* target, const TweenArgs& args);
  void StopClashes(const Tween& begun);

  Runtime& _runtime;
  std::vector<std::shared_ptr<Tween>> _tweens;
  int _nextId = 1;
};

}  // namespace plat
