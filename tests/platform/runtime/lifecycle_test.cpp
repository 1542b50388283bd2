/*
 * Drives a runtime frame by frame and compares the order of component callbacks with an expected
 * journal. Probe components append entries such as a.Awake to the journal they are given. Objects
 * are made by static calls that take no runtime, so each test builds its Runtime before creating
 * them. A step advances one frame by the given seconds: fixed updates, updates, late updates, then
 * the removal of destroyed objects. The clock tests count the same entries to see how many fixed
 * steps a frame got.
 */
#include <gtest/gtest.h>

#include "platform/runtime/runtime.h"
#include "tests/platform/runtime/probe.h"

using namespace plat;
using testsupport::Journal;
using testsupport::Probe;

TEST(Lifecycle, AwakeAndEnableRunAtOnceStartBeforeFirstUpdate) {
  Journal j;  // outlives the runtime, which notifies on shutdown
  Runtime rt;
  Object* o = Object::Create("a");
  auto* p = o->AddComponent<Probe>(&j, "a");
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable"}));
  p->recordFrames = true;
  // One frame of 0.02 s is exactly one fixed step, hence the single FixedUpdate; Start waits until
  // this frame.
  rt.Step(0.02);
  EXPECT_EQ(j, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, InactiveObjectDefersAwakeUntilActivation) {
  Journal j;  // outlives the runtime, which notifies on shutdown
  Runtime rt;
  Object* parent = Object::Create("parent");
  parent->SetActive(false);
  Object* child = Object::Create("child", parent);
  child->AddComponent<Probe>(&j, "c");
  EXPECT_TRUE(j.empty());
  EXPECT_FALSE(child->ActiveInHierarchy());
  // ActiveSelf is the object's own switch; ActiveInHierarchy also needs its parents to be active.
  EXPECT_TRUE(child->ActiveSelf());
  parent->SetActive(true);
  EXPECT_EQ(j, (Journal{"c.Awake", "c.OnEnable"}));
  parent->SetActive(false);
  EXPECT_EQ(j.back(), "c.OnDisable");
}

TEST(Lifecycle, DisabledComponentIsAwokenButNotEnabledNorUpdated) {
  Journal j;  // outlives the runtime, which notifies on shutdown
  Runtime rt;
  Object* o = Object::Create("a");
  o->SetActive(false);
  auto* p = o->AddComponent<Probe>(&j, "a");
  p->SetEnabled(false);
  p->recordFrames = true;
  o->SetActive(true);
  rt.StepFrames(2);
  // Neither Start nor a frame callback appears after two frames, as they wait for the component to
  // be enabled.
  EXPECT_EQ(j, (Journal{"a.Awake"}));
  p->SetEnabled(true);
  EXPECT_EQ(j.back(), "a.OnEnable");
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  Journal j;  // outlives the runtime, which notifies on shutdown
  Runtime rt;
  Object* o = Object::Create("a");
  Object* child = Object::Create("b", o);
  o->AddComponent<Probe>(&j, "a");
  child->AddComponent<Probe>(&j, "b");
  ObjectRef ref = o->GetRef();
  ObjectRef childRef = child->GetRef();
  j.clear();
  Object::Destroy(o);
  EXPECT_TRUE(ref.IsAlive());
  EXPECT_TRUE(o->IsPendingDestroy());
  EXPECT_EQ(Object::Find("a"), nullptr);  // pending objects are no longer found
  rt.Step(0.016);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_FALSE(childRef.IsAlive());
  EXPECT_EQ(ref.Get(), nullptr);
  // OnDisable goes through the whole subtree before the first OnDestroy, so no object is destroyed
  // while its child is still enabled.
  EXPECT_EQ(j, (Journal{"a.OnDisable", "b.OnDisable", "a.OnDestroy", "b.OnDestroy"}));
}

TEST(Lifecycle, DestroySingleComponentKeepsTheObject) {
  Journal j;  // outlives the runtime, which notifies on shutdown
  Runtime rt;
  Object* o = Object::Create("a");
  auto* p = o->AddComponent<Probe>(&j, "a");
  auto ref = p->RefAs<Probe>();
  Object::Destroy(p);
  rt.Step(0.016);
  EXPECT_FALSE(ref.IsAlive());
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  EXPECT_TRUE(o->GetRef().IsAlive());
}

TEST(Lifecycle, DestroyFromUpdateOfAnotherComponentDoesNotSkipOrCrash) {
  struct Killer : Component {
    // Reset after the one Destroy call, since the object no longer exists in later frames.
    Object* victim = nullptr;
    void Update() override {
      if (victim) Object::Destroy(victim);
      victim = nullptr;
    }
  };
  Journal j;  // outlives the runtime, which notifies on shutdown
  Runtime rt;
  Object* killer = Object::Create("k");
  Object* victim = Object::Create("v");
  killer->AddComponent<Killer>()->victim = victim;  // updates before the victim's probe
  auto* probe = victim->AddComponent<Probe>(&j, "v");
  probe->recordFrames = true;
  rt.Step(0.016);
  EXPECT_EQ(std::count(j.begin(), j.end(), "v.Update"), 0);  // pending destroy gets no more updates
  EXPECT_EQ(j.back(), "v.OnDestroy");
}

TEST(Lifecycle, FindObjectsOfTypeIncludesDerivedInHierarchyOrder) {
  struct Base : Component {};
  struct Derived : Base {};
  Runtime rt;
  Object* a = Object::Create("a");
  Object* b = Object::Create("b");
  Object* a1 = Object::Create("a1", a);
  auto* db = b->AddComponent<Derived>();
  auto* ba1 = a1->AddComponent<Base>();
  auto* ba = a->AddComponent<Base>();
  Object* hidden = Object::Create("hidden");
  hidden->AddComponent<Base>();
  hidden->SetActive(false);
  // The components were added in the order b, a1, a, but come back as a, a1, b: a parent before
  // its children, and the roots in creation order. The inactive object is left out unless true is
  // passed.
  auto found = rt.FindObjectsOfType<Base>();
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], ba);
  EXPECT_EQ(found[1], ba1);
  EXPECT_EQ(found[2], db);
  EXPECT_EQ(rt.FindObjectsOfType<Base>(true).size(), 4u);
}

TEST(Lifecycle, SiblingOrderAndReparenting) {
  Runtime rt;
  Object* root = Object::Create("root");
  Object* a = Object::Create("a", root);
  Object* b = Object::Create("b", root);
  Object* c = Object::Create("c", root);
  c->SetAsFirstSibling();
  EXPECT_EQ(root->Child(0), c);
  // The children are now c, a, b, so a moved from index 0 to 1.
  EXPECT_EQ(a->SiblingIndex(), 1);
  b->SetParent(a);
  EXPECT_EQ(root->ChildCount(), 2);
  EXPECT_EQ(root->FindChild("a/b"), b);
  EXPECT_EQ(b->GetScene(), root->GetScene());
  root->GetTransform().SetLocalPosition({10, 0});
  root->GetTransform().SetLocalScale({2, 2, 1});
  b->GetTransform().SetLocalPosition({1, 1});
  // 10 from the root plus 1 scaled by 2 gives 12; a, in between, adds nothing.
  EXPECT_FLOAT_EQ(b->GetTransform().Position().x, 12);
  // With true the world position is kept across the change of parent: x stays 12 although the
  // root's offset and scale no longer apply.
  b->SetParent(nullptr, true);
  EXPECT_FLOAT_EQ(b->GetTransform().Position().x, 12);
  EXPECT_EQ(b->Parent(), nullptr);
}

TEST(Lifecycle, QuitReachesEveryComponent) {
  Journal j;  // outlives the runtime, which notifies on shutdown
  Runtime rt;
  Object::Create("a")->AddComponent<Probe>(&j, "a");
  j.clear();
  rt.Quit();
  EXPECT_EQ(j, (Journal{"a.Quit"}));
  EXPECT_TRUE(rt.IsQuitting());
}

TEST(Clock, TimeScaleZeroPausesScaledTimeButNotUpdates) {
  Journal j;  // outlives the runtime, which notifies on shutdown
  Runtime rt;
  auto* p = Object::Create("a")->AddComponent<Probe>(&j, "a");
  p->recordFrames = true;
  Time::SetTimeScale(0);
  rt.StepFrames(3, 0.1);
  // Three frames of 0.1 s advance only the unscaled clock; the scaled one stays at 0, and no fixed
  // step falls due.
  EXPECT_EQ(Time::CurrentTime(), 0);
  EXPECT_NEAR(Time::UnscaledTime(), 0.3, 1e-9);
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.Update"), 3);
  EXPECT_EQ(std::count(j.begin(), j.end(), "a.FixedUpdate"), 0);
}

TEST(Clock, FixedStepsFollowTheAccumulator) {
  Journal j;  // outlives the runtime, which notifies on shutdown
  Runtime rt;
  auto* p = Object::Create("a")->AddComponent<Probe>(&j, "a");
  p->recordFrames = true;
  struct Case {
    double dt;
    int fixedSteps;
  };
  // 0.02 s fixed step: 0.05 gives 2 (0.01 left), the next 0.01 makes 0.02 -> 1 more.
  for (Case c : {Case{0.05, 2}, Case{0.01, 1}, Case{0.005, 0}, Case{0.015, 1}}) {
    // Emptied so that each count covers one frame. Continuing the sums: 0.005 alone is too little
    // for a step, and adding 0.015 makes 0.02 again, which gives 1.
    j.clear();
    rt.Step(c.dt);
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.FixedUpdate"), c.fixedSteps) << c.dt;
  }
}
