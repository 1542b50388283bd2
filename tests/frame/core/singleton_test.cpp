/*
 * Checks how a manager is found through its static Instance(): a component already in the runtime
 * is adopted, otherwise an object is created to hold one, and later calls return the same manager.
 * Further tests cover duplicates, scene loads, quitting and the game state carried between scenes.
 * Counters and the quitting flag are static and outlive each test's Runtime, so tests that rely on
 * them set or restore them.
 */
#include <gtest/gtest.h>

#include "frame/core/game_state_manager.h"
#include "frame/core/singleton.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

using namespace plat;

// Test managers live in the global namespace like the real ones, whose names the messages carry.
class CountingManager : public Singleton<CountingManager> {
 public:
  // Static, so it goes on counting across managers and tests. A test that reads it must set it to
  // 0 first.
  static inline int awakes = 0;

 protected:
  void OnAwake() override { ++awakes; }
};

class PersistentManager : public Singleton<PersistentManager> {
 protected:
  void Awake() override {
    // Set before the base Awake runs, so that the base already sees the flag.
    _persistent = true;
    Singleton<PersistentManager>::Awake();
  }
};

// Looks itself up from its creation hook, as a manager whose start-up work reaches code that
// asks for it does.
class SelfSeekingManager : public Singleton<SelfSeekingManager> {
 public:
  static inline SelfSeekingManager* seenFromAwake = nullptr;

 protected:
  void OnAwake() override { seenFromAwake = Instance(); }
};

namespace {
// Resets the flag even when a failed assertion leaves the test early. It is shared by the
// managers, so left at true it would make lookups in later tests return null.
struct QuitGuard {
  ~QuitGuard() { Singleton<>::Quitting = false; }
};
}  // namespace

TEST(SingletonLookup, CreatesANamedObjectWhenNoSceneHoldsTheManager) {
  Runtime rt;
  CountingManager::awakes = 0;
  // Asking whether a manager exists must not create one.
  EXPECT_FALSE(CountingManager::IsInstanceExist());
  CountingManager* m = CountingManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetObject().Name(), "(Singleton)CountingManager");
  EXPECT_EQ(CountingManager::awakes, 1);
  EXPECT_EQ(CountingManager::Instance(), m);
  // The second lookup returned the existing manager, so the creation hook has not run again.
  EXPECT_EQ(CountingManager::awakes, 1);
}

TEST(SingletonLookup, ALookupFromTheCreationHookFindsTheManagerBeingCreated) {
  Runtime rt;
  LogCapture log;
  SelfSeekingManager::seenFromAwake = nullptr;
  SelfSeekingManager* m = SelfSeekingManager::Instance();
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(SelfSeekingManager::seenFromAwake, m);
  // A nested lookup that missed the manager still being created would build a second one, and the
  // count would be 2.
  EXPECT_EQ(rt.FindObjectsOfType<SelfSeekingManager>().size(), 1u);
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(SingletonLookup, TwoAuthoredManagersKeepTheFirstAndDestroyTheSecondComponent) {
  Runtime rt;
  LogCapture log;
  Object* a = Object::Create("a");
  Object* b = Object::Create("b");
  auto* first = a->AddComponent<CountingManager>();
  auto* second = b->AddComponent<CountingManager>();
  // A reference can still be asked whether its component is alive after the destruction, when the
  // raw pointer may no longer be used.
  auto secondRef = second->RefAs<CountingManager>();
  EXPECT_FALSE(CountingManager::IsInstanceLive());  // present but never looked up
  EXPECT_TRUE(CountingManager::IsInstanceExist());
  // This first lookup sorts out the duplicates: it keeps the first, logs the message below and
  // marks the second component, which is gone after the next step.
  EXPECT_EQ(CountingManager::Instance(), first);
  EXPECT_TRUE(log.Contains(
      "[Singleton<CountingManager>] There should never be more than one Singleton of type CountingManager in the "
      "scene, but 2 were found. The first instance found will be used, and all others will be destroyed."));
  rt.Step(0.016);
  EXPECT_FALSE(secondRef.IsAlive());
  EXPECT_TRUE(b->GetRef().IsAlive());  // the component goes, not its object
  log.Clear();
  // One manager is left, so a further lookup has nothing to report.
  EXPECT_EQ(CountingManager::Instance(), first);
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST(SingletonLookup, PersistentManagerSurvivesASceneLoadOthersAreRecreated) {
  Runtime rt;
  rt.Scenes().Register("S1", [](Scene&) {});
  rt.Scenes().Register("S2", [](Scene&) {});
  rt.Scenes().LoadScene("S1");
  PersistentManager* p = PersistentManager::Instance();
  // Kept as a reference because the load of S2 destroys this manager, and the test asks about it
  // afterwards.
  auto old = CountingManager::Instance()->RefAs<CountingManager>();
  rt.Scenes().LoadScene("S2");
  EXPECT_TRUE(PersistentManager::IsInstanceLive());
  EXPECT_EQ(PersistentManager::Instance(), p);
  EXPECT_FALSE(CountingManager::IsInstanceLive());
  EXPECT_FALSE(old.IsAlive());
  EXPECT_NE(CountingManager::Instance(), nullptr);
  EXPECT_TRUE(CountingManager::IsInstanceLive());
}

TEST(SingletonLookup, AfterQuitNothingIsReturnedAndEachCallLogs) {
  // Declared before the runtime, so it is destroyed after it and has the last word on the flag.
  QuitGuard guard;
  Runtime rt;
  // A manager is created before the quit, so the null results below are a refusal and not a failed
  // search.
  CountingManager::Instance();
  rt.Quit();
  EXPECT_TRUE(Singleton<>::Quitting);
  LogCapture log;
  EXPECT_EQ(CountingManager::Instance(), nullptr);
  EXPECT_EQ(CountingManager::Instance(), nullptr);
  EXPECT_EQ(log.Count("[Singleton<CountingManager>] Instance will not be returned because the application is quitting."),
            2);
}

TEST(RunState, FieldsSetInOneSceneAreSeenByTheNext) {
  Runtime rt;
  rt.Scenes().Register("Menu", [](Scene&) {});
  rt.Scenes().Register("Game", [](Scene&) {});
  rt.Scenes().LoadScene("Menu");
  GameStateManager* state = GameStateManager::Instance();
  EXPECT_EQ(state->settingsCurrentEditedUserId, -1);
  EXPECT_TRUE(state->isFirstSessionCardAlbumLaunch);
  EXPECT_EQ(state->currentState, CurrentGameState::MenuPrincipal);
  state->contentWaitingForDownload = "dinodeux";
  state->currentState = CurrentGameState::Jeu;
  rt.Scenes().LoadScene("Game");
  // The same pointer after the load shows that this manager survives scene changes, which is how
  // the fields set in Menu reach Game.
  EXPECT_EQ(GameStateManager::Instance(), state);
  EXPECT_EQ(GameStateManager::Instance()->contentWaitingForDownload, "dinodeux");
  EXPECT_EQ(GameStateManager::Instance()->currentState, CurrentGameState::Jeu);
  EXPECT_EQ(state->GetObject().Name(), "(Singleton)GameStateManager");
  EXPECT_TRUE(GameStateManagerBase::IsInstanceExist());
}
