/*
 * Drives routines on a component through a Runtime that is stepped by hand, and checks when each
 * one starts, waits, resumes and ends. The fixture makes one Runner whose routines write to a
 * journal, and each entry made through Note carries the frame number it was written in. A test
 * starts routines, advances frames, then compares the journal or the count of running routines.
 * Starting a routine runs it at once up to its first wait, so whatever it notes before any step
 * ends in @0.
 */
#include <gtest/gtest.h>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

using namespace plat;
using Journal = std::vector<std::string>;

namespace {

// Records where each routine is, and when (frame number), into a journal.
class Runner : public Component {
 public:
  Journal* journal = nullptr;
  // The journal pointer is used unchecked, so it must be set before a routine that notes is
  // started.
  void Note(const std::string& s) { journal->push_back(s + "@" + std::to_string(Time::FrameCount())); }

  Routine Seconds(double s) {
    Note("sec-begin");
    co_await WaitForSeconds(s);
    Note("sec-end");
  }
  Routine Realtime(double s) {
    co_await WaitForSecondsRealtime(s);
    Note("real-end");
  }
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      co_await NextFrame();
      Note("frame");
    }
  }
  Routine Until(bool* flag) {
    co_await WaitUntil([flag] { return *flag; });
    Note("until");
  }
  Routine EndOfFrame() {
    co_await WaitForEndOfFrame();
    Note("eof");
  }
  Routine Immediate() {
    Note("imm");
    co_return;
  }
  // The inner routine is never passed to StartRoutine; awaiting it is what runs it, and the caller
  // goes on once it has ended.
  Routine Outer() {
    Note("outer-begin");
    Routine inner = Frames(2);
    co_await std::move(inner);
    Note("outer-after-inner");
    co_await Immediate();
    Note("outer-end");
  }
  Routine WaitOn(RoutineHandle h) {
    co_await h;
    Note("waiter-resumed");
  }
  Routine Forever() {
    for (;;) co_await NextFrame();
  }
  // Stops itself while its own body is still executing. The body goes on to its next co_await and
  // is not resumed from there, so the last note is never written.
  Routine StopsItself() {
    Note("self-begin");
    StopAllRoutines();
    co_await NextFrame();
    Note("self-never");
  }
  Routine WaitOp(std::shared_ptr<AsyncOperation> op) {
    co_await op;
    Note("op-done");
  }
};

// Counts its own destruction. Held as a local of a routine, it shows when the coroutine frame is
// destroyed; the counter must outlive that frame.
struct Guard {
  int* count;
  ~Guard() { ++*count; }
};

class RoutineTest : public ::testing::Test {
 protected:
  Journal j;
  // Declared after the journal and so destroyed before it, which keeps the Runner's pointer to the
  // journal valid during shutdown.
  Runtime rt;
  Runner* r = nullptr;
  void SetUp() override {
    r = Object::Create("runner")->AddComponent<Runner>();
    r->journal = &j;
  }
};

}  // namespace

TEST_F(RoutineTest, StartsEagerlyAndWaitsScaledSeconds) {
  r->StartRoutine(r->Seconds(0.05));
  EXPECT_EQ(j, (Journal{"sec-begin@0"}));
  // Two steps add up to 0.04, short of 0.05, so the first entry is still the only one.
  rt.StepFrames(2, 0.02);
  EXPECT_EQ(j.size(), 1u);
  rt.Step(0.02);  // 0.06 >= 0.05
  EXPECT_EQ(j.back(), "sec-end@3");
}

// A real step of 0.02 covers the 0.01 wait in frame 1, while at scale 0 the scaled clock gains
// nothing however many frames pass.
TEST_F(RoutineTest, ZeroTimeScaleHoldsScaledWaitsButNotRealtime) {
  Time::SetTimeScale(0);
  r->StartRoutine(r->Seconds(0.01));
  r->StartRoutine(r->Realtime(0.01));
  rt.StepFrames(5, 0.02);
  EXPECT_EQ(j, (Journal{"sec-begin@0", "real-end@1"}));
}

TEST_F(RoutineTest, NextFrameConditionAndEndOfFrame) {
  bool flag = false;
  r->StartRoutine(r->Frames(2));
  r->StartRoutine(r->Until(&flag));
  r->StartRoutine(r->EndOfFrame());
  rt.Step(0.016);
  // Raised between two steps, so the condition is false throughout frame 1 and first holds in
  // frame 2.
  flag = true;
  rt.Step(0.016);
  EXPECT_EQ(j, (Journal{"frame@1", "eof@1", "frame@2", "until@2"}));
}

// The inner routine ends in frame 2 and everything after it is also noted @2: neither the return
// to the caller nor awaiting a routine that finishes at once costs a frame.
TEST_F(RoutineTest, NestedRoutineContinuesTheCallerAsSoonAsItEnds) {
  r->StartRoutine(r->Outer());
  rt.StepFrames(3);
  EXPECT_EQ(j, (Journal{"outer-begin@0", "frame@1", "frame@2", "outer-after-inner@2", "imm@2",
                        "outer-end@2"}));
  EXPECT_EQ(rt.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, WaiterOnAStoppedRoutineResumesInsteadOfHanging) {
  RoutineHandle forever = r->StartRoutine(r->Forever());
  r->StartRoutine(r->WaitOn(forever));
  rt.StepFrames(2);
  EXPECT_TRUE(j.empty());
  r->StopRoutine(forever);
  EXPECT_FALSE(forever.IsRunning());
  // The waiter goes on in the step after the stop, hence @3 following two earlier frames.
  rt.Step(0.016);
  EXPECT_EQ(j, (Journal{"waiter-resumed@3"}));
}

TEST_F(RoutineTest, WaiterOnFinishedRoutineContinuesInTheSamePass) {
  RoutineHandle frames = r->StartRoutine(r->Frames(1));
  r->StartRoutine(r->WaitOn(frames));
  rt.Step(0.016);
  EXPECT_EQ(j, (Journal{"frame@1", "waiter-resumed@1"}));
  // Awaiting an already finished routine does not wait at all.
  r->StartRoutine(r->WaitOn(frames));
  EXPECT_EQ(j.back(), "waiter-resumed@1");
}

TEST_F(RoutineTest, StoppingDestroysTheFrameAndUnwindsLocals) {
  int destroyed = 0;
  // Captures nothing and takes the counter as a parameter, because parameters are copied into the
  // coroutine frame while captures would stay in the lambda object.
  auto routine = [](Runner*, int* count) -> Routine {
    Guard g{count};
    for (;;) co_await NextFrame();
  };
  RoutineHandle h = r->StartRoutine(routine(r, &destroyed));
  rt.Step(0.016);
  EXPECT_EQ(destroyed, 0);
  // The frame is destroyed inside this call; the count is already 1 with no step in between.
  r->StopRoutine(h);
  EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, ARoutineMayStopAllRoutinesOfItsOwnerFromInside) {
  r->StartRoutine(r->Forever());
  r->StartRoutine(r->StopsItself());
  EXPECT_EQ(rt.RunningRoutineCount(), 0u);
  rt.StepFrames(2);
  EXPECT_EQ(j, (Journal{"self-begin@0"}));
}

TEST_F(RoutineTest, DeactivatingOrDestroyingTheOwnerEndsItsRoutines) {
  int destroyed = 0;
  auto routine = [](int* count) -> Routine {
    Guard g{count};
    for (;;) co_await NextFrame();
  };
  r->StartRoutine(routine(&destroyed));
  r->GetObject().SetActive(false);
  EXPECT_EQ(destroyed, 1);
  // A routine cannot start on an inactive owner, so the object is switched back on before the
  // second half, which ends the routine by destruction.
  r->GetObject().SetActive(true);
  r->StartRoutine(routine(&destroyed));
  Object::Destroy(&r->GetObject());
  rt.Step(0.016);
  EXPECT_EQ(destroyed, 2);
  EXPECT_EQ(rt.RunningRoutineCount(), 0u);
}

// Outer is stopped while it waits inside Frames(2). Had the inner routine lived on, frame@2 would
// follow.
TEST_F(RoutineTest, StoppingTheCallerStopsItsNestedRoutine) {
  RoutineHandle outer = r->StartRoutine(r->Outer());
  rt.Step(0.016);
  r->StopRoutine(outer);
  rt.StepFrames(3);
  EXPECT_EQ(j, (Journal{"outer-begin@0", "frame@1"}));
  EXPECT_EQ(rt.RunningRoutineCount(), 0u);
}

TEST_F(RoutineTest, InactiveOwnerCannotStartARoutine) {
  LogCapture log;
  r->GetObject().SetActive(false);
  RoutineHandle h = r->StartRoutine(r->Frames(1));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, AsyncOperationCompletesWhenPolled) {
  auto op = std::make_shared<DelayedOperation>(3);
  // Tracking lets the runtime poll the operation. It is still pending after two frames; the third
  // completes it and resumes the waiter in that same frame.
  rt.Track(op);
  r->StartRoutine(r->WaitOp(op));
  rt.StepFrames(2);
  EXPECT_TRUE(j.empty());
  rt.Step(0.016);
  EXPECT_EQ(j, (Journal{"op-done@3"}));
}
