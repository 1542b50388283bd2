#pragma once
// Tween: one running tween: what it drives on its target object, its timing, ease, loop and
// callbacks. Depends on TweenArgs (its table), Ease, AlphaTarget and TweenMessageTarget.
// Tweener owns and advances tweens; game code starts them through Tweener.
//
// Timing: the tween waits "delay" seconds, then begins: the values it starts from are taken
// at that moment (the from-kinds apply their start value at once, when made). It then runs
// "time" seconds. Each step applies the value and sends "onupdate"; the last step applies the
// end value exactly, sends "onupdate" with it and then "oncomplete". With "looptype" "loop" it
// restarts from its start value at the end of every cycle and never completes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween_args.h"

namespace plat {

class AlphaTarget;

enum class TweenKind {
  MoveTo,         // "position" (vector or object), or "x" "y" "z"
  MoveFrom,       // same keys: starts there, ends where the object is
  MoveBy,         // "amount" (vector), or "x" "y" "z": relative to where the tween begins
  ScaleTo,        // "scale" (vector or object), or "x" "y" "z"; always the local scale
  ScaleFrom,
  RotateTo,       // "rotation" (degrees, vector z, or object), or "z"; the shorter way round
  RotateBy,       // "amount" (vector z) or "z", in whole turns (x 360 degrees)
  PunchRotation,  // "amount" (vector z) or "z", degrees: a decaying swing back to the start
  FadeTo,         // "alpha" or "amount"; "includechildren" (default true)
  FadeFrom,
  Value,          // "from" and "to" numbers, sent to "onupdate" every step
};

// Which property of the target a tween drives; a tween that begins stops the begun tweens of
// the same object that drive the same property.
enum class TweenProperty { None, Position, Scale, Rotation, Alpha };

enum class TweenLoop { None, Loop };

class Tween {
 public:
  // Null, with a log line, when the table cannot drive this kind.
  static std::shared_ptr<Tween> Make(TweenKind kind, Object& target, const TweenArgs& args,
                                     int id, uint64_t createdFrame);

  int Id() const { return _id; }
  TweenKind Kind() const { return _kind; }
  TweenProperty Property() const;
  const std::string& Name() const { return _name; }
  // The tweened object; null once destroyed.
  Object* Target() const { return _target.Get(); }
  bool IgnoresTimeScale() const { return _ignoreTimeScale; }
  uint64_t CreatedFrame() const { return _createdFrame; }
  bool Begun() const { return _begun; }
  bool Finished() const { return _finished; }
  float Duration() const { return _duration; }

  // Advances by dt seconds; true once the tween has finished (completed, stopped or its
  // target destroyed). A destroyed target ends the tween without any callback.
  bool Advance(float dt);
  // Ends the tween where it is, without callbacks.
  void Stop() { _finished = true; }

 private:
  struct AlphaChannel {
    Ref<Component> owner;
    AlphaTarget* target = nullptr;
    float from = 0;
    float to = 0;
  };

  Tween() = default;
  bool Configure(const TweenArgs& args);
  void Begin();
  Vector3 CurrentVector() const;
  float CurrentRotation() const;
  void SetVector(Vector3 v);
  void SetRotation(float degrees);
  Vector3 TargetVector(Vector3 base, bool relative) const;
  void CollectAlpha(float value, bool valueIsStart);
  // Applies linear progress t (0..1); returns the value sent to "onupdate".
  float Apply(float t, bool last);
  void Send(const std::string& message, const ObjectRef& to, std::optional<float> value,
            bool& warned);

  int _id = 0;
  TweenKind _kind = TweenKind::Value;
  ObjectRef _target;
  TweenArgs _args;
  std::string _name;
  float _duration = 1;
  float _delayLeft = 0;
  float _elapsed = 0;
  EaseType _ease = EaseType::Linear;
  TweenLoop _loop = TweenLoop::None;
  bool _local = false;
  bool _ignoreTimeScale = false;
  bool _includeChildren = true;
  uint64_t _createdFrame = 0;
  bool _begun = false;
  bool _finished = false;

  Vector3 _fromVector, _toVector;
  float _from = 0, _to = 0;
  std::vector<AlphaChannel> _alpha;

  std::string _onUpdate, _onComplete;
  ObjectRef _onUpdateTarget, _onCompleteTarget;
  bool _warnedUpdate = false, _warnedComplete = false;
};

}  // namespace plat
