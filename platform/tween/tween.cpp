/*
 * Runs one tween on one object, from argument table to final value. Make stores the arguments and
 * lets Configure check them; Advance then counts down the delay, calls Begin once to fix the start
 * and end, and on each step has Apply write the value and Send report it. The from-kinds and value
 * tweens fix their ends already in Configure, the others in Begin, so these see the object as it
 * is after the delay. The target is held by reference and looked up again at each use, as it may
 * die in between.
 */
#include "platform/tween/tween.h"

#include <cmath>
#include <numbers>

#include "platform/runtime/log.h"
#include "platform/tween/alpha_target.h"
#include "platform/tween/tween_message_target.h"

namespace plat {
namespace {

bool IsMove(TweenKind k) {
  return k == TweenKind::MoveTo || k == TweenKind::MoveFrom || k == TweenKind::MoveBy;
}
bool IsScale(TweenKind k) { return k == TweenKind::ScaleTo || k == TweenKind::ScaleFrom; }
bool IsRotate(TweenKind k) {
  return k == TweenKind::RotateTo || k == TweenKind::RotateBy || k == TweenKind::PunchRotation;
}
bool IsFade(TweenKind k) { return k == TweenKind::FadeTo || k == TweenKind::FadeFrom; }

// `e` is not clamped, so an overshooting ease passes the end: from 10 to 20 with e = 1.35 gives
// 23.5.
Vector3 LerpVector(Vector3 a, Vector3 b, float e) {
  return {a.x + (b.x - a.x) * e, a.y + (b.y - a.y) * e, a.z + (b.z - a.z) * e};
}

// A swing towards +1 that decays to nothing: 0 at both ends.
float Punch(float t) {
  // The exact 0 at the ends leaves the object at its starting angle. At t = 0.075 the value is
  // about 0.59, so an amount of 30 swings it by about 18 degrees.
  if (t <= 0 || t >= 1) return 0;
  constexpr float kPeriod = 0.3f;
  return std::pow(2.0f, -10.0f * t) * std::sin(t * 2.0f * std::numbers::pi_v<float> / kPeriod);
}

// The z of a vector, the number itself, or an object's rotation.
std::optional<float> AngleArg(const TweenArgs& args, std::string_view key, bool local) {
  // A missing key is silent, while a dead object or a wrong type logs a warning. All of them
  // return nullopt and the caller picks the fallback.
  const TweenValue* v = args.Find(key);
  if (!v) return std::nullopt;
  if (auto* f = std::get_if<float>(v)) return *f;
  if (auto* p = std::get_if<Vector3>(v)) return p->z;
  if (auto* o = std::get_if<ObjectRef>(v)) {
    if (Object* obj = o->Get())
      return local ? obj->GetTransform().LocalRotation() : obj->GetTransform().Rotation();
    Log::Warning("Tween: the object given as \"" + std::string(key) + "\" is gone");
    return std::nullopt;
  }
  Log::Warning("Tween: the value of \"" + std::string(key) + "\" is not an angle");
  return std::nullopt;
}

const char* KindName(TweenKind k) {
  switch (k) {
    case TweenKind::MoveTo: return "move-to";
    case TweenKind::MoveFrom: return "move-from";
    case TweenKind::MoveBy: return "move-by";
    case TweenKind::ScaleTo: return "scale-to";
    case TweenKind::ScaleFrom: return "scale-from";
    case TweenKind::RotateTo: return "rotate-to";
    case TweenKind::RotateBy: return "rotate-by";
    case TweenKind::PunchRotation: return "punch-rotation";
    case TweenKind::FadeTo: return "fade-to";
    case TweenKind::FadeFrom: return "fade-from";
    case TweenKind::Value: return "value";
  }
  return "tween";
}

}  // namespace

// Returns null when Configure refuses the arguments. For a from-kind the target already jumps to
// its start value during this call.
std::shared_ptr<Tween> Tween::Make(TweenKind kind, Object& target, const TweenArgs& args, int id,
                                   uint64_t createdFrame) {
  std::shared_ptr<Tween> t(new Tween());
  t->_id = id;
  t->_kind = kind;
  t->_target = target.GetRef();
  t->_args = args;
  t->_createdFrame = createdFrame;
  // Must come after the assignments above: Configure reads the kind and target, and TargetVector
  // reads the stored arguments.
  if (!t->Configure(args)) return nullptr;
  return t;
}

TweenProperty Tween::Property() const {
  if (IsMove(_kind)) return TweenProperty::Position;
  if (IsScale(_kind)) return TweenProperty::Scale;
  if (IsRotate(_kind)) return TweenProperty::Rotation;
  if (IsFade(_kind)) return TweenProperty::Alpha;
  return TweenProperty::None;
}

// Most bad values are replaced by a default so that the tween still runs; only a missing fade
// opacity or missing value ends make it return false.
bool Tween::Configure(const TweenArgs& args) {
  const std::string where = std::string("Tween ") + KindName(_kind) + " on \"" +
                            _target.RawUnchecked()->Name() + "\": ";
  _name = args.String("name");
  _duration = args.Float("time", 1.0f);
  // Written as a negated comparison so that NaN is caught too.
  if (!(_duration >= 0) || !std::isfinite(_duration)) {
    Log::Warning(where + "\"time\" must be a finite number of seconds, 0 or more; 1 is used");
    _duration = 1.0f;
  }
  _delayLeft = args.Float("delay", 0.0f);
  if (!(_delayLeft >= 0) || !std::isfinite(_delayLeft)) _delayLeft = 0;

  std::string ease = args.Has("easetype") ? args.String("easetype") : "linear";
  if (!Ease::Parse(ease, _ease)) {
    Log::Warning(where + "unknown ease \"" + ease + "\"; linear is used");
    _ease = EaseType::Linear;
  }
  std::string loop = args.String("looptype", "none");
  if (loop == "loop") {
    _loop = TweenLoop::Loop;
  } else if (loop != "none") {
    Log::Warning(where + "unknown loop type \"" + loop + "\"; the tween runs once");
  }
  // Advance takes the remainder by the duration and divides by it when looping, so 0 cannot be
  // allowed there.
  if (_loop == TweenLoop::Loop && _duration <= 0) {
    Log::Warning(where + "an endless loop needs a time above 0; the tween runs once");
    _loop = TweenLoop::None;
  }

  // "islocal" wins; "space" "self" means local, "world" the world.
  _local = args.String("space", "world") == "self";
  _local = args.Bool("islocal", _local);
  _ignoreTimeScale = args.Bool("ignoretimescale", false);
  _includeChildren = args.Bool("includechildren", true);

  _onUpdate = args.String("onupdate");
  _onComplete = args.String("oncomplete");
  Object* updateTarget = args.ObjectArg("onupdatetarget");
  Object* completeTarget = args.ObjectArg("oncompletetarget");
  // Messages go to the tweened object unless another receiver was given.
  _onUpdateTarget = updateTarget ? updateTarget->GetRef() : _target;
  _onCompleteTarget = completeTarget ? completeTarget->GetRef() : _target;

  switch (_kind) {
    // The current position becomes the end and the argument the start. An object at x = 100 with
    // "x" 0 jumps to 0 at once, stays there through the delay and then travels back to 100.
    case TweenKind::MoveFrom:
      _toVector = CurrentVector();
      _fromVector = TargetVector(_toVector, false);
      SetVector(_fromVector);
      break;
    case TweenKind::ScaleFrom:
      _toVector = CurrentVector();
      _fromVector = TargetVector(_toVector, false);
      SetVector(_fromVector);
      break;
    case TweenKind::FadeFrom: {
      // "alpha" wins when both keys are given.
      if (!args.Has("alpha") && !args.Has("amount")) {
        Log::Warning(where + "needs \"alpha\" or \"amount\"");
        return false;
      }
      float a = args.Has("alpha") ? args.Float("alpha", 0) : args.Float("amount", 0);
      CollectAlpha(a, true);
      for (auto& ch : _alpha) ch.target->SetAlpha(ch.from);
      break;
    }
    // Only checked here; the current opacities are read in Begin, after the delay.
    case TweenKind::FadeTo:
      if (!args.Has("alpha") && !args.Has("amount")) {
        Log::Warning(where + "needs \"alpha\" or \"amount\"");
        return false;
      }
      break;
    case TweenKind::Value:
      if (!args.Has("from") || !args.Has("to")) {
        Log::Warning(where + "needs \"from\" and \"to\"");
        return false;
      }
      _from = args.Float("from", 0);
      _to = args.Float("to", 0);
      if (_onUpdate.empty()) Log::Warning(where + "has no \"onupdate\"; nothing will see it");
      break;
    default:
      break;
  }
  return true;
}

// Scale is read as local whatever _local says; SetVector follows the same choice, so values are
// read and written in the same space.
Vector3 Tween::CurrentVector() const {
  Object* o = _target.Get();
  if (!o) return {};
  Transform& tr = o->GetTransform();
  if (IsScale(_kind)) return tr.LocalScale();
  return _local ? tr.LocalPosition() : tr.Position();
}

void Tween::SetVector(Vector3 v) {
  Object* o = _target.Get();
  if (!o) return;
  Transform& tr = o->GetTransform();
  if (IsScale(_kind))
    tr.SetLocalScale(v);
  else if (_local)
    tr.SetLocalPosition(v);
  else
    tr.SetPosition(v);
}

float Tween::CurrentRotation() const {
  Object* o = _target.Get();
  if (!o) return 0;
  return _local ? o->GetTransform().LocalRotation() : o->GetTransform().Rotation();
}

void Tween::SetRotation(float degrees) {
  Object* o = _target.Get();
  if (!o) return;
  if (_local)
    o->GetTransform().SetLocalRotation(degrees);
  else
    o->GetTransform().SetRotation(degrees);
}

// The vector named by the kind's key (or an object's position / scale), with any "x" "y" "z"
// laid over it; relative kinds add the result to `base`.
Vector3 Tween::TargetVector(Vector3 base, bool relative) const {
  // From a base of (5, 5, 0), "x" 20 gives (20, 5, 0) for an absolute kind and (25, 5, 0) for a
  // relative one. An unusable value leaves the base, or a zero offset, in place.
  const char* key = IsScale(_kind) ? "scale" : (relative ? "amount" : "position");
  Vector3 v = relative ? Vector3{} : base;
  if (const TweenValue* given = _args.Find(key)) {
    if (auto* p = std::get_if<Vector3>(given)) {
      v = *p;
    } else if (auto* r = std::get_if<ObjectRef>(given)) {
      if (Object* o = r->Get()) {
        Transform& tr = o->GetTransform();
        v = IsScale(_kind) ? tr.LocalScale() : (_local ? tr.LocalPosition() : tr.Position());
      } else {
        Log::Warning(std::string("Tween: the object given as \"") + key + "\" is gone");
      }
    } else {
      Log::Warning(std::string("Tween: the value of \"") + key + "\" is not a vector");
    }
  }
  // Applied after the vector, so a single axis overrides that part of it.
  if (_args.Has("x")) v.x = _args.Float("x", v.x);
  if (_args.Has("y")) v.y = _args.Float("y", v.y);
  if (_args.Has("z")) v.z = _args.Float("z", v.z);
  return relative ? base + v : v;
}

// Records a start and an end for each opacity found. With valueIsStart the given value is the
// start and the current opacity the end, otherwise the reverse, so components with different
// opacities each keep their own range.
void Tween::CollectAlpha(float value, bool valueIsStart) {
  _alpha.clear();
  Object* o = _target.Get();
  if (!o) return;
  std::vector<Object*> objects{o};
  if (_includeChildren) {
    // Goes by index because the vector grows while it is walked, which would invalidate iterators.
    // Appended children are visited in turn, so the whole subtree is covered.
    for (size_t i = 0; i < objects.size(); ++i)
      for (Object* c : objects[i]->Children()) objects.push_back(c);
  }
  for (Object* obj : objects)
    for (const auto& c : obj->Components()) {
      if (c->IsPendingDestroy()) continue;
      if (auto* a = dynamic_cast<AlphaTarget*>(c.get())) {
        float current = a->Alpha();
        // The component reference is stored beside the raw AlphaTarget pointer so that Apply can
        // tell whether the pointer may still be used.
        _alpha.push_back({c->GetRef(), a, valueIsStart ? value : current,
                          valueIsStart ? current : value});
      }
    }
  if (_alpha.empty())
    Log::Warning("Tween: \"" + o->Name() + "\" has nothing with an opacity to fade");
}

void Tween::Begin() {
  _begun = true;
  switch (_kind) {
    case TweenKind::MoveTo:
    case TweenKind::ScaleTo:
      _fromVector = CurrentVector();
      _toVector = TargetVector(_fromVector, false);
      break;
    case TweenKind::MoveBy:
      _fromVector = CurrentVector();
      _toVector = TargetVector(_fromVector, true);
      break;
    case TweenKind::RotateTo: {
      _from = CurrentRotation();
      float to = AngleArg(_args, "rotation", _local).value_or(_from);
      if (_args.Has("z")) to = _args.Float("z", to);
      // From 350 to 10 the difference of -340 becomes 20, so the end is 370 and the object turns
      // forward by 20 degrees. Whole turns drop out: 0 to 720 does not move.
      float delta = std::remainder(to - _from, 360.0f);  // -180..180: the shorter way
      _to = _from + delta;
      break;
    }
    case TweenKind::RotateBy: {
      _from = CurrentRotation();
      float turns = AngleArg(_args, "amount", _local).value_or(0);
      if (_args.Has("z")) turns = _args.Float("z", turns);
      // The amount counts full turns: 0.25 adds 90 degrees. No shortening is done, so several
      // turns are possible.
      _to = _from + turns * 360.0f;
      break;
    }
    case TweenKind::PunchRotation: {
      _from = CurrentRotation();
      float amount = AngleArg(_args, "amount", _local).value_or(0);
      if (_args.Has("z")) amount = _args.Float("z", amount);
      // For a punch _to holds the size of the swing, not an end angle; Apply adds it to _from
      // scaled by Punch.
      _to = amount;
      break;
    }
    case TweenKind::FadeTo:
      CollectAlpha(_args.Has("alpha") ? _args.Float("alpha", 0) : _args.Float("amount", 0),
                   false);
      break;
    default:
      break;  // the from-kinds and values were fixed when made
  }
}

// Writes the state for progress t and returns the number for the update message: the current value
// for a value tween, the eased progress for the rest. With `last` the stored end is written
// directly, so no rounding error from the interpolation remains.
float Tween::Apply(float t, bool last) {
  const float e = last ? 1.0f : Ease::Evaluate(_ease, t);
  switch (_kind) {
    case TweenKind::MoveTo:
    case TweenKind::MoveFrom:
    case TweenKind::MoveBy:
    case TweenKind::ScaleTo:
    case TweenKind::ScaleFrom:
      SetVector(last ? _toVector : LerpVector(_fromVector, _toVector, e));
      return e;
    case TweenKind::RotateTo:
    case TweenKind::RotateBy:
      SetRotation(last ? _to : _from + (_to - _from) * e);
      return e;
    case TweenKind::PunchRotation:
      // The swing follows raw t, so the chosen ease changes only the reported number. It ends
      // where it began.
      SetRotation(last ? _from : _from + _to * Punch(t));
      return e;
    case TweenKind::FadeTo:
    case TweenKind::FadeFrom:
      // Components destroyed since CollectAlpha are skipped; the rest go on fading.
      for (auto& ch : _alpha)
        if (ch.owner.IsAlive()) ch.target->SetAlpha(last ? ch.to : ch.from + (ch.to - ch.from) * e);
      return e;
    case TweenKind::Value:
      return last ? _to : _from + (_to - _from) * e;
  }
  return e;
}

// `warned` is the caller's flag for this kind of message, so a missing handler is logged once
// instead of on every step.
void Tween::Send(const std::string& message, const ObjectRef& to, std::optional<float> value,
                 bool& warned) {
  if (message.empty()) return;
  Object* o = to.Get();
  if (!o) return;  // the receiver is gone: nothing to tell
  if (!TweenMessageTarget::Send(*o, message, value) && !warned) {
    warned = true;
    Log::Warning("Tween: \"" + o->Name() + "\" has no handler \"" + message + "\"");
  }
}

// Moves the tween on by dt seconds and returns true once it is finished, after which further calls
// do nothing.
bool Tween::Advance(float dt) {
  if (_finished) return true;
  // A dead target ends the tween without a completion message.
  if (!_target.IsAlive()) {
    _finished = true;
    return true;
  }
  if (!(dt >= 0) || !std::isfinite(dt)) dt = 0;
  if (!_begun) {
    _delayLeft -= dt;
    if (_delayLeft > 0) return false;
    // With 0.2 left and a step of 0.3, the remaining 0.1 counts as tween time, so a delay does not
    // stretch to a whole frame.
    dt = -_delayLeft;  // the part of the frame after the delay ended
    _delayLeft = 0;
    Begin();
  }
  _elapsed += dt;
  if (_loop == TweenLoop::Loop) {
    // Keeps the surplus of a pass: 5.5 seconds with a duration of 2 continues at 1.5. The looping
    // path never applies the exact end and sends no completion message.
    _elapsed = std::fmod(_elapsed, _duration);
    float v = Apply(_elapsed / _duration, false);
    Send(_onUpdate, _onUpdateTarget, v, _warnedUpdate);
    return _finished;
  }
  // A duration of 0 lands here on its first step, so the division further down is never by 0.
  if (_elapsed >= _duration) {
    float v = Apply(1.0f, true);
    Send(_onUpdate, _onUpdateTarget, v, _warnedUpdate);
    if (_finished) return true;  // stopped by its own update handler
    // Set before the completion message, so a handler that advances this tween again gets an
    // immediate return rather than a second completion.
    _finished = true;
    Send(_onComplete, _onCompleteTarget, std::nullopt, _warnedComplete);
    return true;
  }
  float v = Apply(_elapsed / _duration, false);
  Send(_onUpdate, _onUpdateTarget, v, _warnedUpdate);
  // Read after Send, because the update handler may have stopped the tween.
  return _finished;
}

}  // namespace plat
