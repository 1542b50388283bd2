// The main menu: its cards (one per world of this app), the next scenario variation a tap on a
// card starts (in rotation, wrapping; a stored value out of range starts again at the first),
// the run state it leaves for the game, and the hand-over to the profile picker.

#include "menus/main_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "menus/world_menu_manager.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "tests/profiles/preferences_testing.h"

namespace {

WorldMenuDefinitionRef World(GameWorldID id, std::vector<std::string> worlds, GameID external = GameID::None) {
  auto entry = std::make_shared<WorldMenuDefinition>();
  entry->gameWorldID = id;
  entry->externalGameID = external;
  entry->sprite = "worldmenu_" + std::string(ToString(id));
  entry->worlds = std::move(worlds);
  return entry;
}

class MainSceneTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    store = Launch();
    ASSERT_NE(store, nullptr);
    // The channels live across scene loads, as in the app's persistent bundle.
    plat::Object* channels = plat::Object::Create("SOManager");
    channels->DontDestroyOnLoad();
    channels->AddComponent<SOManager>();
    Rt().Scenes().Register(SceneTransition::MainScenePath, [](plat::Scene&) { MainScene::BuildScene(); });
    Rt().Scenes().Register(SceneTransition::GameScenePath, [](plat::Scene&) { plat::Object::Create("Game"); });
  }

  void UseCatalogue(std::vector<WorldMenuDefinitionRef> entries) {
    auto database = std::make_shared<WorldMenuDatabase>();
    database->currentGameID = GameID::dino;
    database->worldMenus = std::move(entries);
    plat::Object* o = plat::Object::Create("WorldMenuManager");
    o->DontDestroyOnLoad();
    o->AddComponentWith<WorldMenuManager>([&](WorldMenuManager& m) { m._worldMenuDatabase = database; });
  }
  // Opens the menu and waits until it says it is ready.
  MainScene* OpenMenu() {
    GameStateManager::Instance()->isNextSceneReady = false;
    Rt().Scenes().LoadScene(SceneTransition::MainScenePath);
    EXPECT_TRUE(Rt().RunUntil([] { return GameStateManager::Instance()->isNextSceneReady; }, 30));
    std::vector<MainScene*> menus = Rt().FindObjectsOfType<MainScene>();
    return menus.empty() ? nullptr : menus.front();
  }
  // A finger on the world's card, where the screen shows it, `times` times in one frame.
  void TapCard(GameWorldID id, int times = 1) {
    plat::Object* card = plat::Object::Find("WorldMenu_" + std::string(ToString(id)));
    ASSERT_NE(card, nullptr) << ToString(id);
    auto* rect = card->GetComponent<plat::RectTransform>();
    rect->Sync();
    const auto corners = rect->WorldCorners();
    for (int i = 0; i < times; ++i)
      plat::TouchInput::Current()->Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2}, i);
    Rt().StepFrames(1);
  }
  std::vector<std::string> Cards() {
    std::vector<std::string> names;
    plat::Object* canvas = plat::Object::Find("ContentListCanvas");
    if (canvas == nullptr) return names;
    for (plat::Object* child : canvas->Children())
      if (child->Tag() == MainScene::kWorldMenuTag) names.push_back(child->Name());
    return names;
  }

  PreferencesManager* store = nullptr;
};

TEST_F(MainSceneTest, LaysOutOneCardPerWorldOfThisAppAndPublishesTheFirst) {
  UseCatalogue({World(GameWorldID::dino, {"Worlds/dino/dino_world1"}),
                World(GameWorldID::None, {}, GameID::animal),
                World(GameWorldID::dinodeux, {"Worlds/dinodeux/dinodeux_world1"})});
  GameStateManager::Instance()->currentState = CurrentGameState::Jeu;
  ASSERT_NE(OpenMenu(), nullptr);
  EXPECT_EQ(Cards(), (std::vector<std::string>{"WorldMenu_dino", "WorldMenu_dinodeux"}));
  GameStateManager* state = GameStateManager::Instance();
  EXPECT_EQ(state->currentState, CurrentGameState::MenuPrincipal);
  ASSERT_TRUE(state->currentWorldMenuDefinition());
  EXPECT_EQ(state->currentWorldMenuDefinition()->gameWorldID, GameWorldID::dino);
  EXPECT_TRUE(state->isWorldMenuClickable);
  EXPECT_FALSE(state->isMainSceneNeedReload);
}

TEST_F(MainSceneTest, ACardStartsTheNextVariationOfItsWorld) {
  struct Case {
    int variations;
    int stored;    // last variation stored before the tap (-1: none played)
    int expected;  // the variation started and stored, -1 when the menu stays
  };
  const Case cases[] = {
      {3, -1, 0}, {3, 0, 1}, {3, 1, 2}, {3, 2, 0},  // in rotation, wrapping
      {1, -1, 0}, {1, 0, 0},                        // a single scenario always plays
      {3, -7, 0}, {3, 9, 0},                        // a stored value out of range starts again
      {0, -1, -1},                                  // a world without scenarios keeps the menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("variations " + std::to_string(c.variations) + ", stored " + std::to_string(c.stored));
    std::vector<std::string> worlds;
    for (int v = 0; v < c.variations; ++v) worlds.push_back("Worlds/dinotrois/dinotrois_world" + std::to_string(v + 1));
    for (WorldMenuManager* old : Rt().FindObjectsOfType<WorldMenuManager>()) plat::Object::Destroy(&old->GetObject());
    Rt().StepFrames(1);
    UseCatalogue({World(GameWorldID::dino, {"Worlds/dino/dino_world1"}), World(GameWorldID::dinotrois, worlds)});
    store->AddLastWorldVariationPlayedForWorld(GameWorldID::dinotrois, c.stored);
    GameStateManager* state = GameStateManager::Instance();
    state->scenario.clear();
    ASSERT_NE(OpenMenu(), nullptr);

    plat::LogCapture log;
    TapCard(GameWorldID::dinotrois, 2);  // the second finger, while the game loads, changes nothing
    state = GameStateManager::Instance();
    if (c.expected < 0) {
      EXPECT_TRUE(log.Contains("n'a aucun scénario"));
      EXPECT_EQ(state->currentState, CurrentGameState::MenuPrincipal);
      EXPECT_TRUE(state->scenario.empty());
      EXPECT_FALSE(Rt().Scenes().IsLoading(SceneTransition::GameScenePath));
      continue;
    }
    EXPECT_EQ(store->GetLastWorldVariationPlayedForWorld(GameWorldID::dinotrois), c.expected);
    EXPECT_EQ(state->scenario, worlds[static_cast<size_t>(c.expected)]);
    EXPECT_EQ(state->currentState, CurrentGameState::Jeu);
    EXPECT_EQ(state->previousState, CurrentGameState::MenuPrincipal);
    ASSERT_TRUE(state->currentWorldMenuDefinition());
    EXPECT_EQ(state->currentWorldMenuDefinition()->gameWorldID, GameWorldID::dinotrois);
    ASSERT_TRUE(Rt().RunUntil([&] {
      plat::Scene* active = Rt().Scenes().ActiveScene();
      return active && active->Path() == SceneTransition::GameScenePath;
    }, 30));
  }
}

TEST_F(MainSceneTest, SeveralProfilesWaitForThePickerUnlessOneWasPicked) {
  UseCatalogue({World(GameWorldID::dino, {"Worlds/dino/dino_world1"})});
  store->CreateNewUser();
  store->UpdateUsersList();
  int pickerCalls = 0;
  auto display = SOManager::Channel<VoidGameEvent>("OnDisplaySelectUser");
  display->AddHandler(this, "count", [&] { ++pickerCalls; });

  GameStateManager::Instance()->isUserWasSelected = false;
  MainScene* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->UserList().size(), 2u);
  EXPECT_EQ(pickerCalls, 1);
  EXPECT_EQ(plat::Object::Find("ContentListCanvas"), nullptr) << "the cards wait for the choice";
  SOManager::Channel<VoidGameEvent>("OnSelectUser")->Raise();
  Rt().StepFrames(1);
  EXPECT_EQ(Cards(), (std::vector<std::string>{"WorldMenu_dino"}));

  GameStateManager::Instance()->isUserWasSelected = true;
  OpenMenu();
  EXPECT_EQ(pickerCalls, 2);
  EXPECT_EQ(Cards(), (std::vector<std::string>{"WorldMenu_dino"}));
  display->RemoveHandler(this, "count");
}

}  // namespace
