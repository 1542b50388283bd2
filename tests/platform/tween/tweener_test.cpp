/*
 * Runs tweens on a real runtime with fixed frame times and checks positions, scales, rotations,
 * opacities and callbacks after a known number of steps. Tweens are started through static calls
 * that take a table of arguments, and they advance only when the runtime steps. Most frames last
 * 0.25 s, a fraction that floats hold exactly, so times add up without error. Callbacks reach the
 * tests through a message target component on the receiving object, which the recorder fills with
 * handlers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"
#include "platform/tween/alpha_target.h"
#include "platform/tween/tween_message_target.h"
#include "platform/tween/tweener.h"

using namespace plat;

namespace {

// Records every message it is sent, as "name" or "name=value".
struct Recorder {
  std::vector<std::string> lines;
  // Reuses the object's message target if it has one, so several calls add handlers to the same
  // component. The handlers keep a pointer to this recorder, which therefore must not move or go
  // away while they can still be called.
  void Listen(Object* o, const std::vector<std::string>& names) {
    auto* target = o->GetComponent<TweenMessageTarget>();
    if (!target) target = o->AddComponent<TweenMessageTarget>();
    for (const auto& n : names)
      target->On(n, TweenMessageTarget::ValueHandler([this, n](float v) {
        char buf[32];
        // %g drops trailing zeros, so 2.5 and 10 are recorded as "step=2.5" and "step=10".
        std::snprintf(buf, sizeof buf, "%g", v);
        lines.push_back(n + "=" + buf);
      }));
  }
  void ListenPlain(Object* o, const std::string& name) {
    auto* target = o->GetComponent<TweenMessageTarget>();
    if (!target) target = o->AddComponent<TweenMessageTarget>();
    target->On(name, TweenMessageTarget::Handler([this, name] { lines.push_back(name); }));
  }
};

// The simplest thing a fade can act on: it stores the opacity in a plain field that the tests read
// directly.
class Opacity : public Component, public AlphaTarget {
 public:
  float Alpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  float alpha = 1;
};

class TweenerTest : public ::testing::Test {
 protected:
  // Must be declared before the object, whose initializer uses it: members are initialized in
  // declaration order.
  Runtime rt;
  Object* o = rt.CreateObject("o");
  Recorder rec;
  float X() const { return o->GetTransform().Position().x; }
};

}  // namespace

TEST_F(TweenerTest, ValueStepsThenEndsExactlyThenCompletesOnAnotherObject) {
  Object* driver = rt.CreateObject("driver");
  rec.Listen(o, {"step"});
  rec.ListenPlain(driver, "done");
  Tweener::ValueTo(o, {{"from", 0}, {"to", 10}, {"time", 1}, {"easetype", "linear"},
                       {"onupdate", "step"}, {"oncomplete", "done"},
                       {"oncompletetarget", driver}});
  // Four frames cover the 1 s run, and the fifth shows that nothing is sent after completion. The
  // last step comes before "done", although both fall in the same frame.
  rt.StepFrames(5, 0.25);
  EXPECT_EQ(rec.lines, (std::vector<std::string>{"step=2.5", "step=5", "step=7.5", "step=10",
                                                 "done"}));
  EXPECT_EQ(Tweener::Count(), 0);

  // The end value is given exactly, not as from + (to - from) * 1.
  float last = -1;
  // The component exists because the recorder added it above.
  o->GetComponent<TweenMessageTarget>()->On("dark", TweenMessageTarget::ValueHandler(
                                                        [&](float v) { last = v; }));
  Tweener::ValueTo(o, {{"from", 0.8}, {"to", 0.995}, {"time", 0.3}, {"onupdate", "dark"}});
  rt.StepFrames(3, 0.25);
  EXPECT_EQ(last, 0.995f);
}

TEST_F(TweenerTest, ATweenMadeInAFrameFirstMovesInTheNextOne) {
  rt.Step(0.25);
  Tweener::MoveTo(o, {{"x", 4}, {"time", 1}});
  EXPECT_EQ(X(), 0.0f);
  rt.Step(0.25);
  // A quarter of the way to 4. The first frame was already over when the tween was made, so it
  // does not count, and without an ease type the motion is linear.
  EXPECT_FLOAT_EQ(X(), 1.0f);
}

TEST_F(TweenerTest, DelayHoldsTheTweenAndItStartsFromWhereTheObjectIsWhenTheDelayEnds) {
  Tweener::MoveTo(o, {{"x", 10}, {"time", 1}, {"delay", 0.5}});
  rt.Step(0.25);
  o->GetTransform().SetPosition({2, 0, 0});  // moved by someone else during the delay
  rt.Step(0.25);
  EXPECT_EQ(X(), 2.0f);  // the delay just ended: nothing of the run has passed
  // Half of the run from 2 to 10 gives 2 + 8 * 0.5 = 6. Had the start been taken when the tween
  // was made, this would be 5.
  rt.StepFrames(2, 0.25);
  EXPECT_FLOAT_EQ(X(), 6.0f);
  // The part of a frame beyond the delay counts.
  Object* p = rt.CreateObject("p");
  Tweener::MoveTo(p, {{"x", 10}, {"time", 1}, {"delay", 0.05}});
  rt.Step(0.3);  // 0.25 s beyond the delay
  EXPECT_FLOAT_EQ(p->GetTransform().Position().x, 2.5f);
}

TEST_F(TweenerTest, EndlessLoopRestartsEachCycleFromItsStartAndNeverCompletes) {
  rec.ListenPlain(o, "done");
  o->GetTransform().SetPosition({0, 100, 0});
  Tweener::MoveBy(o, {{"y", 60}, {"time", 2}, {"looptype", "loop"}, {"oncomplete", "done"}});
  rt.StepFrames(4, 0.25);
  // Half of the 2 s cycle: 100 + 60 * 0.5.
  EXPECT_FLOAT_EQ(o->GetTransform().Position().y, 130.0f);
  rt.StepFrames(6, 0.25);  // 2.5 s: half a second into the second cycle
  // The second cycle starts again from 100, not from 160: 100 + 60 * 0.25 = 115.
  EXPECT_FLOAT_EQ(o->GetTransform().Position().y, 115.0f);
  rt.StepFrames(80, 0.25);
  EXPECT_EQ(Tweener::Count(o), 1);
  EXPECT_TRUE(rec.lines.empty());
}

TEST_F(TweenerTest, StopByNameActsOnOneObjectOrOnAll) {
  Object* a = rt.CreateObject("a");
  Object* b = rt.CreateObject("b");
  for (Object* square : {a, b}) {
    Tweener::ScaleTo(square, {{"scale", Vector3{0, 0, 0}}, {"time", 1}, {"name", "anim3"}});
    Tweener::FadeTo(square, {{"alpha", 0}, {"time", 1}, {"name", "anim1"}});
  }
  // Added after the fades were made: a fade is accepted and counted on an object that has nothing
  // to fade yet, as b's count of 2 shows.
  a->AddComponent<Opacity>();
  Tweener::StopByName(a, "anim3");
  EXPECT_EQ(Tweener::Count(a), 1);
  EXPECT_EQ(Tweener::Count(b), 2);
  // Without an object the name is matched on all of them, which ends the fade on both a and b.
  Tweener::StopByName("anim1");
  rt.StepFrames(2, 0.25);
  EXPECT_EQ(Tweener::Count(a), 0);
  EXPECT_EQ(Tweener::Count(b), 1);
  EXPECT_FLOAT_EQ(b->GetTransform().LocalScale().x, 0.5f);
  EXPECT_FLOAT_EQ(a->GetTransform().LocalScale().x, 1.0f);  // stopped before it moved
  Tweener::StopAll();
  EXPECT_EQ(Tweener::Count(), 0);
}

TEST_F(TweenerTest, DestroyedTargetEndsTheTweenSilentlyAndAGoneReceiverIsSkipped) {
  Object* driver = rt.CreateObject("driver");
  rec.ListenPlain(driver, "done");
  Tweener::MoveTo(o, {{"x", 10}, {"time", 1}, {"oncomplete", "done"},
                      {"oncompletetarget", driver}});
  rt.Step(0.25);
  Object::Destroy(o);
  // Two seconds, longer than the run would have lasted, so a completion message would have shown
  // up by now.
  rt.StepFrames(8, 0.25);
  EXPECT_EQ(Tweener::Count(), 0);
  EXPECT_TRUE(rec.lines.empty());

  Object* p = rt.CreateObject("p");
  Tweener::ValueTo(p, {{"from", 0}, {"to", 1}, {"time", 0.5}, {"onupdate", "step"},
                       {"onupdatetarget", driver}});
  // Only the receiver goes; the tween belongs to p and must still run to its end.
  Object::Destroy(driver);
  rt.StepFrames(4, 0.25);
  EXPECT_EQ(Tweener::Count(), 0);
}

TEST_F(TweenerTest, RotationsCountTurnsGoTheShortWayAndPunchesComeBack) {
  // The amount is in whole turns, so 1 means 360 degrees. The angle is not wrapped, and the end
  // reads 360 rather than 0.
  Tweener::RotateBy(o, {{"z", 1}, {"time", 1}});
  rt.StepFrames(2, 0.25);
  EXPECT_FLOAT_EQ(o->GetTransform().Rotation(), 180.0f);
  rt.StepFrames(2, 0.25);
  EXPECT_FLOAT_EQ(o->GetTransform().Rotation(), 360.0f);

  Object* p = rt.CreateObject("p");
  p->GetTransform().SetRotation(350);
  Tweener::RotateTo(p, {{"rotation", 10}, {"time", 1}});
  rt.StepFrames(2, 0.25);
  // From 350 the short way to 10 is 20 degrees forward, to 370, and half of that is 360.
  EXPECT_FLOAT_EQ(p->GetTransform().Rotation(), 360.0f);  // through 0, not back through 180

  Object* head = rt.CreateObject("head");
  head->GetTransform().SetRotation(5);
  Tweener::PunchRotation(head, {{"amount", Vector3{0, 0, 20}}, {"time", 1}});
  rt.Step(0.075);  // the first swing's peak
  // The punch swings around the starting angle: more than 10 of the 20 degrees are added to the 5
  // at this point.
  EXPECT_GT(head->GetTransform().Rotation(), 15.0f);
  rt.StepFrames(20, 0.05);
  // Exactly the starting angle again, so repeated punches do not let it drift.
  EXPECT_EQ(head->GetTransform().Rotation(), 5.0f);
}

TEST_F(TweenerTest, FromKindsJumpAtOnceAndEndOnTheObjectsOwnValue) {
  o->GetTransform().SetLocalScale({0.6f, 0.6f, 0.6f});
  o->GetTransform().SetPosition({3, 4, 0});
  Tweener::ScaleFrom(o, {{"scale", Vector3{0, 0, 0}}, {"time", 1}, {"delay", 1}});
  // Only y is given, so x and z stay as they are.
  Tweener::MoveFrom(o, {{"y", 104}, {"time", 1}});
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vector3{0, 0, 0}));  // no flash during the delay
  EXPECT_EQ(o->GetTransform().Position(), (Vector3{3, 104, 0}));
  // Two seconds: the scale needs its 1 s of delay and 1 s of run, while the move ends after the
  // first.
  rt.StepFrames(8, 0.25);
  EXPECT_EQ(o->GetTransform().LocalScale(), (Vector3{0.6f, 0.6f, 0.6f}));
  EXPECT_EQ(o->GetTransform().Position(), (Vector3{3, 4, 0}));
}

TEST_F(TweenerTest, FadesReachChildrenUnlessToldNot) {
  Object* child = rt.CreateObject("child", o);
  auto* mine = o->AddComponent<Opacity>();
  auto* childs = child->AddComponent<Opacity>();
  Tweener::FadeTo(o, {{"alpha", 0}, {"time", 1}});
  rt.StepFrames(2, 0.25);
  EXPECT_FLOAT_EQ(mine->alpha, 0.5f);
  EXPECT_FLOAT_EQ(childs->alpha, 0.5f);
  rt.StepFrames(2, 0.25);
  EXPECT_EQ(childs->alpha, 0.0f);

  // The object's own opacity is 0 after the first fade, so this one jumps to 0.1 and runs back to
  // 0.
  Tweener::FadeFrom(o, {{"alpha", 0.1}, {"time", 1}, {"includechildren", false}});
  EXPECT_FLOAT_EQ(mine->alpha, 0.1f);
  rt.StepFrames(4, 0.25);
  EXPECT_EQ(mine->alpha, 0.0f);  // back to its own value
  EXPECT_EQ(childs->alpha, 0.0f);
}

TEST_F(TweenerTest, ScaledTimeDrivesTweensUnlessTheyIgnoreIt) {
  Object* p = rt.CreateObject("p");
  Tweener::MoveTo(o, {{"x", 1}, {"time", 1}});
  Tweener::MoveTo(p, {{"x", 1}, {"time", 1}, {"ignoretimescale", true}});
  // Scaled time stands still from here, so only the tween that ignores the scale moves.
  Time::SetTimeScale(0);
  rt.StepFrames(2, 0.25);
  EXPECT_EQ(X(), 0.0f);
  EXPECT_FLOAT_EQ(p->GetTransform().Position().x, 0.5f);
}

TEST_F(TweenerTest, ABeginningTweenReplacesTheRunningOneOnTheSameProperty) {
  // A scale-from of 3 s and a scale-to delayed by 4 s do not meet; both run out.
  Tweener::ScaleFrom(o, {{"scale", Vector3{0, 0, 0}}, {"time", 3}});
  Tweener::ScaleTo(o, {{"scale", Vector3{0.5f, 0.5f, 0.5f}}, {"time", 0.5}, {"delay", 4}});
  Tweener::MoveTo(o, {{"x", 8}, {"time", 1}, {"delay", 4}});
  // Five seconds: the delayed scale ends at 4.5 s and the move exactly at 5 s.
  rt.StepFrames(20, 0.25);
  EXPECT_EQ(o->GetTransform().LocalScale().x, 0.5f);
  EXPECT_EQ(X(), 8.0f);

  // A new scale while one runs: the newer wins at once, the older ends.
  Tweener::ScaleTo(o, {{"scale", Vector3{2, 2, 2}}, {"time", 2}});
  rt.StepFrames(2, 0.25);
  Tweener::ScaleTo(o, {{"scale", Vector3{0, 0, 0}}, {"time", 1}});
  rt.StepFrames(8, 0.25);
  // The older scale would have run until 2 s, half a second longer than the newer one, and left 2
  // here if it had not been ended.
  EXPECT_EQ(o->GetTransform().LocalScale().x, 0.0f);
  EXPECT_EQ(Tweener::Count(o), 0);
}

TEST_F(TweenerTest, BadTablesAreRefusedOrMendedWithALogLine) {
  LogCapture log;
  // An id of 0 means that no tween was made. A mistake that can be mended, like the unknown ease
  // below, still gives a nonzero id.
  EXPECT_EQ(Tweener::ValueTo(o, {{"from", 0}, {"onupdate", "x"}}), 0);
  EXPECT_EQ(log.Count("needs \"from\" and \"to\""), 1);
  EXPECT_EQ(Tweener::MoveTo(nullptr, {{"x", 1}}), 0);
  EXPECT_NE(Tweener::MoveTo(o, {{"x", 1}, {"easetype", "easeOutSine"}, {"time", 1}}), 0);
  EXPECT_EQ(log.Count("unknown ease \"easeOutSine\""), 1);
  rt.StepFrames(2, 0.25);
  EXPECT_FLOAT_EQ(X(), 0.5f);  // linear instead
  Object* q = rt.CreateObject("q");
  EXPECT_NE(Tweener::MoveBy(q, {{"y", 1}, {"time", 0}, {"looptype", "loop"}}), 0);
  EXPECT_EQ(log.Count("endless loop needs a time above 0"), 1);
  rt.Step(0.1);
  EXPECT_EQ(Tweener::Count(q), 0);  // ran once, at once
  EXPECT_EQ(q->GetTransform().Position().y, 1.0f);

  // A missing handler is reported once per tween, not every step.
  Tweener::ValueTo(o, {{"from", 0}, {"to", 1}, {"time", 1}, {"onupdate", "nobody"}});
  rt.StepFrames(5, 0.25);
  EXPECT_EQ(log.Count("has no handler \"nobody\""), 1);
}

TEST_F(TweenerTest, CallbacksMayStartAndStopTweensWhileTweensRun) {
  auto* t = o->AddComponent<TweenMessageTarget>();
  int chained = 0;
  t->On("done", TweenMessageTarget::Handler([&] {
          ++chained;
          // Starts a tween from inside the completion of another. It has no completion of its own,
          // so the count stays at 1.
          Tweener::MoveTo(o, {{"x", 0}, {"time", 1}});
        }));
  t->On("step", TweenMessageTarget::ValueHandler([&](float v) {
          // At 0.5 the tween stops itself while its own update message is being handled.
          if (v >= 0.5f) Tweener::StopByName("stopper");
        }));
  Tweener::MoveTo(o, {{"x", 4}, {"time", 0.5}, {"oncomplete", "done"}});
  Tweener::ValueTo(o, {{"from", 0}, {"to", 1}, {"time", 1}, {"onupdate", "step"},
                       {"name", "stopper"}});
  // Both callbacks act in the second frame: the move completes at 0.5 s, and the value reaches 0.5
  // and stops its tween.
  rt.StepFrames(2, 0.25);
  EXPECT_EQ(chained, 1);
  EXPECT_EQ(Tweener::Count(o), 1);  // the chained move only
  rt.StepFrames(4, 0.25);
  EXPECT_EQ(X(), 0.0f);
}
