/*
 * Checks how scenes are opened, replaced and unloaded through the scene manager of a Runtime. The
 * fixture registers three scenes whose builders each create a root object with a Probe, and a
 * listener collects the names of unloaded scenes. Tests load by short name or full path, step
 * frames for the asynchronous operations, then compare the open scenes, the unloaded names or the
 * probes' journal.
 */
#include <gtest/gtest.h>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "tests/platform/runtime/probe.h"

using namespace plat;
using testsupport::Journal;
using testsupport::Probe;

namespace {

class SceneTest : public ::testing::Test {
 protected:
  Journal j;
  std::vector<std::string> unloaded;
  Runtime rt;  // last, so it shuts down before what its listeners write to
  void SetUp() override {
    // A builder runs when its scene is loaded, long after this loop, so it holds its own copy of
    // the name.
    for (std::string name : {"A", "B", "Overlay"})
      rt.Scenes().Register("Game/Scenes/" + name, [this, name](Scene&) {
        Object::Create(name + "-root")->AddComponent<Probe>(&j, name);
      });
    rt.Scenes().AddSceneUnloadedListener([this](const std::string& n) { unloaded.push_back(n); });
  }
  // Lists names in the manager's index order, so comparisons check the order of the open scenes
  // too.
  std::vector<std::string> Open() {
    std::vector<std::string> out;
    for (int i = 0; i < rt.Scenes().SceneCount(); ++i) out.push_back(rt.Scenes().GetSceneAt(i)->Name());
    return out;
  }
};

}  // namespace

TEST_F(SceneTest, AsyncLoadHoldsAtNinetyPercentUntilActivationIsAllowed) {
  rt.Scenes().SetLoadFrames(3);
  auto op = rt.Scenes().LoadSceneAsync("A");
  op->SetAllowSceneActivation(false);
  // Ten frames are well past the three set for loading, so only the withheld permission can be
  // keeping the scene closed.
  rt.StepFrames(10);
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_FALSE(op->IsDone());
  EXPECT_TRUE(Open().empty());
  op->SetAllowSceneActivation(true);
  rt.Step(0.016);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(Open(), (std::vector<std::string>{"A"}));
  // One step both activates the scene and takes its components through Start.
  EXPECT_EQ(j, (Journal{"A.Awake", "A.OnEnable", "A.Start"}));
}

// The blocking loads show in the open list without a step. The additive one leaves A active; the
// later single load closes both scenes in the order they were opened and spares the object marked
// to persist.
TEST_F(SceneTest, SingleLoadReplacesOpenScenesAdditiveAddsOnTopAndPersistentSurvives) {
  rt.Scenes().LoadScene("Game/Scenes/A");
  Object* keeper = Object::Create("keeper");
  keeper->DontDestroyOnLoad();
  rt.Scenes().LoadScene("Overlay", LoadSceneMode::Additive);
  EXPECT_EQ(Open(), (std::vector<std::string>{"A", "Overlay"}));
  EXPECT_EQ(rt.Scenes().ActiveScene()->Name(), "A");
  auto op = rt.Scenes().LoadSceneAsync("B");
  rt.RunUntil([&] { return op->IsDone(); }, 10);
  EXPECT_EQ(Open(), (std::vector<std::string>{"B"}));
  EXPECT_EQ(unloaded, (std::vector<std::string>{"A", "Overlay"}));
  EXPECT_TRUE(keeper->GetRef().IsAlive());
  EXPECT_EQ(Object::Find("A-root"), nullptr);
  EXPECT_NE(Object::Find("keeper"), nullptr);
}

TEST_F(SceneTest, UnloadRemovesOnlyThatSceneAndNotifiesWithItsName) {
  rt.Scenes().LoadScene("A");
  rt.Scenes().LoadScene("Overlay", LoadSceneMode::Additive);
  auto op = rt.Scenes().UnloadSceneAsync("Overlay");
  rt.Step(0.016);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(Open(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Overlay"}));
}

TEST_F(SceneTest, UnknownSceneIsRefusedWithALogLine) {
  LogCapture log;
  // Refusal is a null operation, so a caller must test the result before using it.
  EXPECT_EQ(rt.Scenes().LoadSceneAsync("Nowhere"), nullptr);
  EXPECT_TRUE(log.Contains("Nowhere"));
}

TEST_F(SceneTest, ObjectsMadeBeforeAnySceneGoWithTheFirstLoad) {
  Object* early = Object::Create("early");
  EXPECT_EQ(early->GetScene()->Name(), "Untitled");
  // Taken before the load, because afterwards the reference can still be asked whether the object
  // lives, while the plain pointer should not be followed.
  ObjectRef ref = early->GetRef();
  rt.Scenes().LoadScene("A");
  EXPECT_FALSE(ref.IsAlive());
}
