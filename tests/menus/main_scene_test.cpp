// The main menu: its carousel (one card per available catalogue entry, centred on the current
// world), the start matrix (profiles x picked x current world), the next scenario variation a
// tap on the centred card starts (in rotation, wrapping; a stored value out of range starts
// again at the first), swipes refused at the ends, during a move and under an overlay, the
// buttons that go through the parental gate refused, the guide's help, the menu music lowered
// after 30 s, and the layout fitted to the screen's ratio (its sky covering the screen) and
// kept out of a notch.

#include "menus/main_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/audio/fade_mixer_group.h"
#include "frame/audio/fade_mixer_group_after_time.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "frame/screen/adjust_for_safe_area.h"
#include "frame/screen/full_screen_sprite.h"
#include "frame/screen/update_canvas_scaler_from_screen_ratio.h"
#include "menus/pastille_info_news.h"
#include "menus/world_menu.h"
#include "menus/world_menu_manager.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_mixer.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/time.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "services/gate/parental_control_destination.h"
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
    // No content pack to download: every world of this app is ready to play.
    plat::Assets::Reset();
    plat::Assets::SetCatalogPath((_dir.Path() / "no-catalogue.json").string());
    store = Launch();
    ASSERT_NE(store, nullptr);
    // The channels live across scene loads, as in the app's persistent bundle.
    plat::Object* channels = plat::Object::Create("SOManager");
    channels->DontDestroyOnLoad();
    channels->AddComponent<SOManager>();
    Rt().Scenes().Register(SceneTransition::MainScenePath, [](plat::Scene&) { MainScene::BuildScene(); });
    Rt().Scenes().Register(SceneTransition::GameScenePath, [](plat::Scene&) { plat::Object::Create("Game"); });
    Rt().Scenes().Register(SceneTransition::AlbumPhotoScenePath, [](plat::Scene&) { plat::Object::Create("Album"); });
  }
  void TearDown() override {
    plat::Assets::Reset();
    PreferencesTest::TearDown();
  }

  void UseCatalogue(std::vector<WorldMenuDefinitionRef> entries) {
    for (WorldMenuManager* old : Rt().FindObjectsOfType<WorldMenuManager>()) plat::Object::Destroy(&old->GetObject());
    Rt().StepFrames(1);
    auto database = std::make_shared<WorldMenuDatabase>();
    database->currentGameID = GameID::dino;
    database->worldMenus = std::move(entries);
    plat::Object* o = plat::Object::Create("WorldMenuManager");
    o->DontDestroyOnLoad();
    o->AddComponentWith<WorldMenuManager>([&](WorldMenuManager& m) { m._worldMenuDatabase = database; });
  }
  // Opens the menu and waits until it says it is ready and its cards are set up.
  MainScene* OpenMenu() {
    GameStateManager::Instance()->isNextSceneReady = false;
    Rt().Scenes().LoadScene(SceneTransition::MainScenePath);
    EXPECT_TRUE(Rt().RunUntil([] { return GameStateManager::Instance()->isNextSceneReady; }, 30));
    std::vector<MainScene*> menus = Rt().FindObjectsOfType<MainScene>();
    MainScene* menu = menus.empty() ? nullptr : menus.front();
    if (menu != nullptr) Rt().RunUntil([menu] { return Settled(*menu); }, 30);
    return menu;
  }
  static bool Settled(const MainScene& menu) {
    for (WorldMenu* card : menu.Cards())
      if (!card->IsSetUpDone() || card->IsMoving()) return false;
    return !menu.IsWorldSwapStarted();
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
  // Swipes towards the next world (or the previous one) and lets the move end.
  void Swipe(MainScene& menu, bool isNext) {
    menu.FingerSwipe({isNext ? -200.0f : 200.0f, 0});
    Rt().RunUntil([&menu] { return Settled(menu); }, 60);
  }
  // Card names and their places, in catalogue order.
  std::vector<std::pair<std::string, int>> Carousel(const MainScene& menu) {
    std::vector<std::pair<std::string, int>> out(menu.Cards().size());
    for (WorldMenu* card : menu.Cards())
      out[static_cast<size_t>(card->OrderInDatabase())] = {card->GetObject().Name(), card->currentPos};
    return out;
  }
  GameWorldID Current() {
    const auto& world = GameStateManager::Instance()->currentWorldMenuDefinition();
    return world ? world->gameWorldID : GameWorldID::None;
  }

  PreferencesManager* store = nullptr;
};

TEST_F(MainSceneTest, TheCarouselShowsTheAvailableEntriesCentredOnTheCurrentWorld) {
  UseCatalogue({World(GameWorldID::dino, {"Worlds/dino/dino_world1"}),
                World(GameWorldID::None, {}, GameID::animal),  // not offered on the store
                World(GameWorldID::dinodeux, {"Worlds/dinodeux/dinodeux_world1"}),
                World(GameWorldID::dinotrois, {"Worlds/dinotrois/dinotrois_world1"})});
  GameStateManager* state = GameStateManager::Instance();
  state->currentState = CurrentGameState::Jeu;
  MainScene* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  using Places = std::vector<std::pair<std::string, int>>;
  EXPECT_EQ(Carousel(*menu), (Places{{"WorldMenu_dino", 0}, {"WorldMenu_dinodeux", 1}, {"WorldMenu_dinotrois", 2}}));
  EXPECT_EQ(state->currentState, CurrentGameState::MenuPrincipal);
  EXPECT_EQ(Current(), GameWorldID::dino);
  EXPECT_TRUE(state->isWorldMenuClickable);
  EXPECT_FALSE(state->isMainSceneNeedReload);
  EXPECT_TRUE(menu->IsHelpRunning()) << "the first display of the run plays the intro";

  // Back from a game in the last world: centred there, no intro.
  Swipe(*menu, true);
  Swipe(*menu, true);
  EXPECT_EQ(Current(), GameWorldID::dinotrois);
  menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(Carousel(*menu), (Places{{"WorldMenu_dino", -2}, {"WorldMenu_dinodeux", -1}, {"WorldMenu_dinotrois", 0}}));
  EXPECT_FALSE(menu->IsHelpRunning());
}

TEST_F(MainSceneTest, SwipesMoveOneWorldAndAreRefusedAtTheEndsDuringAMoveAndUnderAnOverlay) {
  UseCatalogue({World(GameWorldID::dino, {"a"}), World(GameWorldID::dinodeux, {"b"})});
  MainScene* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  plat::LogCapture log;
  menu->FingerSwipe({200, 0});  // towards the previous world: there is none
  EXPECT_FALSE(menu->IsWorldSwapStarted());
  menu->FingerSwipe({-200, 0});
  EXPECT_TRUE(menu->IsWorldSwapStarted());
  menu->FingerSwipe({200, 0});  // during the move
  Rt().RunUntil([menu] { return Settled(*menu); }, 60);
  EXPECT_EQ(Current(), GameWorldID::dinodeux);
  menu->FingerSwipe({-200, 0});  // past the last world
  EXPECT_FALSE(menu->IsWorldSwapStarted());

  SOManager::Channel<VoidGameEvent>("OnPopupOpened")->Raise();
  menu->FingerSwipe({200, 0});
  EXPECT_FALSE(menu->IsWorldSwapStarted());
  SOManager::Channel<VoidGameEvent>("OnPopupClosed")->Raise();
  Swipe(*menu, false);
  EXPECT_EQ(Current(), GameWorldID::dino);
}

TEST_F(MainSceneTest, TheCentredCardStartsTheNextVariationOfItsWorld) {
  struct Case {
    int variations;
    int stored;    // last variation stored before the tap (-1: none played)
    int expected;  // the variation started and stored, -1 when the menu stays
  };
  const Case cases[] = {
      {3, -1, 0}, {3, 0, 1}, {3, 1, 2}, {3, 2, 0},  // in rotation, wrapping
      {1, -1, 0}, {1, 0, 0},                        // a single scenario always plays
      {3, -7, 0}, {3, 5, 0},                        // a stored value out of range starts again
      {0, -1, -1},                                  // a world without scenarios keeps the menu
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("variations " + std::to_string(c.variations) + ", stored " + std::to_string(c.stored));
    std::vector<std::string> worlds;
    for (int v = 0; v < c.variations; ++v) worlds.push_back("Worlds/dinotrois/dinotrois_world" + std::to_string(v + 1));
    UseCatalogue({World(GameWorldID::dino, {"Worlds/dino/dino_world1"}), World(GameWorldID::dinotrois, worlds)});
    store->AddLastWorldVariationPlayedForWorld(GameWorldID::dinotrois, c.stored);
    GameStateManager* state = GameStateManager::Instance();
    state->scenario.clear();
    state->SetCurrentWorldMenuDefinition(nullptr);
    MainScene* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);

    TapCard(GameWorldID::dinotrois);  // a side card: its button is off
    EXPECT_TRUE(state->scenario.empty());
    Swipe(*menu, true);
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
    EXPECT_EQ(Current(), GameWorldID::dinotrois);
    ASSERT_TRUE(Rt().RunUntil([&] {
      plat::Scene* active = Rt().Scenes().ActiveScene();
      return active && active->Path() == SceneTransition::GameScenePath;
    }, 30));
  }
}

TEST_F(MainSceneTest, StartMatrixOfProfilesPickedAndCurrentWorld) {
  UseCatalogue({World(GameWorldID::dino, {"a"}), World(GameWorldID::dinodeux, {"b"})});
  auto dinodeux = World(GameWorldID::dinodeux, {"b"});
  struct Case {
    int profiles;
    bool picked;
    bool hasCurrent;
    bool pickerRaised;
    bool cardsShown;
    bool intro;
  };
  const Case cases[] = {
      {1, false, false, false, true, true},  {1, true, true, false, true, false},
      {2, false, false, true, false, false}, {2, false, true, true, false, false},
      {2, true, false, true, true, true},    {2, true, true, true, true, false},
  };
  int pickerCalls = 0;
  auto display = SOManager::Channel<VoidGameEvent>("OnDisplaySelectUser");
  display->AddHandler(this, "count", [&] { ++pickerCalls; });
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.profiles) + " profile(s), picked " + std::to_string(c.picked) + ", current " +
                 std::to_string(c.hasCurrent));
    while (static_cast<int>(store->GetUsersList().size()) < c.profiles) {
      store->CreateNewUser();
      store->UpdateUsersList();
    }
    GameStateManager* state = GameStateManager::Instance();
    state->isUserWasSelected = c.picked;
    state->SetCurrentWorldMenuDefinition(c.hasCurrent ? dinodeux : nullptr);
    pickerCalls = 0;
    MainScene* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(pickerCalls, c.pickerRaised ? 1 : 0);
    EXPECT_EQ(plat::Object::Find("ContentListCanvas") != nullptr, c.cardsShown);
    EXPECT_EQ(menu->Cards().size(), c.cardsShown ? 2u : 0u);
    EXPECT_EQ(menu->IsHelpRunning(), c.intro);
    if (c.cardsShown) {
      EXPECT_EQ(Current(), c.hasCurrent ? GameWorldID::dinodeux : GameWorldID::dino);
    }
    if (!c.cardsShown) {
      // The picker's choice switches the canvas on and lays the carousel out.
      SOManager::Channel<VoidGameEvent>("OnSelectUser")->Raise();
      Rt().RunUntil([menu] { return Settled(*menu); }, 30);
      EXPECT_EQ(menu->Cards().size(), 2u);
      EXPECT_NE(plat::Object::Find("ContentListCanvas"), nullptr);
    }
  }
  display->RemoveHandler(this, "count");
}

TEST_F(MainSceneTest, ButtonsOfTheCentredCard) {
  UseCatalogue({World(GameWorldID::dino, {"a"}), World(GameWorldID::None, {}, GameID::marovek)});
  MainScene* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  GameStateManager* state = GameStateManager::Instance();

  // Another app's card: not playable; its store page and launch ask the parental gate.
  Swipe(*menu, true);
  EXPECT_FALSE(state->isWorldMenuClickable);
  std::vector<std::string> asked;
  SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl")
      ->AddHandler(this, "gate", [&](const std::string& url) { asked.push_back(url); });
  SOManager::Channel<IntGameEvent>("OnAskParentalControl")
      ->AddHandler(this, "gate", [&](int destination) { asked.push_back(std::to_string(destination)); });
  SOManager::Channel<VoidGameEvent>("OnBtMenuGotoStoreClicked")->Raise();
  SOManager::Channel<VoidGameEvent>("OnBtMenuLaunchOtherGameClicked")->Raise();
  EXPECT_EQ(asked, (std::vector<std::string>{
                       PreferencesManagerBase::BuildDynamicURL("url.php?action=urlstorebygame&dest=marovek"),
                       std::to_string(static_cast<int>(ParentalControlDestination::OtherGame))}));
  SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl")->RemoveHandler(this, "gate");
  SOManager::Channel<IntGameEvent>("OnAskParentalControl")->RemoveHandler(this, "gate");
  SOManager::Channel<VoidGameEvent>("OnBtMenuWorldClicked")->Raise();
  EXPECT_TRUE(state->scenario.empty());
  // A guide tap says nothing over another app's card.
  SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked")->Raise(plat::Object::Find("Sunny")->GetRef());
  EXPECT_FALSE(menu->IsHelpRunning());

  // A world's card: the guide helps; the photo album button loads the album directly.
  Swipe(*menu, false);
  SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked")->Raise(plat::Object::Find("Sunny")->GetRef());
  EXPECT_TRUE(menu->IsHelpRunning());
  SOManager::Channel<VoidGameEvent>("OnBtMenuAlbumClicked")->Raise();
  EXPECT_FALSE(menu->IsHelpRunning()) << "a button stops the help";
  ASSERT_TRUE(Rt().RunUntil([&] {
    plat::Scene* active = Rt().Scenes().ActiveScene();
    return active && active->Path() == SceneTransition::AlbumPhotoScenePath;
  }, 30));
}

TEST_F(MainSceneTest, ASwipeWaitsForTheCardsSetUp) {
  UseCatalogue({World(GameWorldID::dino, {"a"}), World(GameWorldID::dinodeux, {"b"})});
  plat::Assets::SetLoadFrames(10);  // the cards' size requests answer 10 frames later
  GameStateManager::Instance()->isNextSceneReady = false;
  Rt().Scenes().LoadScene(SceneTransition::MainScenePath);
  ASSERT_TRUE(Rt().RunUntil([] { return GameStateManager::Instance()->isNextSceneReady; }, 30));
  MainScene* menu = Rt().FindObjectsOfType<MainScene>().front();
  ASSERT_FALSE(menu->Cards().front()->IsSetUpDone());
  menu->FingerSwipe({-200, 0});
  EXPECT_FALSE(menu->IsWorldSwapStarted()) << "no half-made card is moved or published";
  ASSERT_TRUE(Rt().RunUntil([menu] { return Settled(*menu); }, 30));
  Swipe(*menu, true);
  EXPECT_EQ(Current(), GameWorldID::dinodeux);
  EXPECT_TRUE(GameStateManager::Instance()->isWorldMenuClickable);
}

TEST_F(MainSceneTest, AnEmptyCatalogueLogsAndKeepsTheMenu) {
  UseCatalogue({});
  plat::LogCapture log;
  MainScene* menu = OpenMenu();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(log.Contains("aucun monde dans le catalogue"));
  EXPECT_TRUE(menu->Cards().empty());
  menu->FingerSwipe({-200, 0});
  EXPECT_FALSE(menu->IsWorldSwapStarted());
  EXPECT_TRUE(GameStateManager::Instance()->isNextSceneReady);
}

}  // namespace

namespace {

TEST_F(MainSceneTest, TheMenuMusicIsLoweredAfterThirtySecondsAndSilencedDuringAnAdVideo) {
  UseCatalogue({World(GameWorldID::dino, {"Worlds/dino/dino_world1"})});
  plat::AudioMixer& mixer = plat::Audio::System()->Mixer();
  auto volume = [&] { return FadeMixerGroup::GetAudioMixerVolume("AmbianceMenuVolume", &mixer); };
  ASSERT_NE(OpenMenu(), nullptr);
  ASSERT_EQ(Rt().FindObjectsOfType<FadeMixerGroupAfterTime>().size(), 1u);
  const double openedAt = plat::Time::CurrentTime();
  Rt().RunUntil([&] { return plat::Time::CurrentTime() - openedAt >= 29.5; }, 2000);
  EXPECT_FLOAT_EQ(volume(), 1.0f) << "the first 30 s at full volume";
  Rt().RunUntil([&] { return plat::Time::CurrentTime() - openedAt >= 33.0; }, 300);
  EXPECT_NEAR(volume(), 0.5f, 1e-4f) << "then lowered over 2 s";

  auto video = SOManager::Channel<StringGameEvent>("OnDisplayVideoPub");
  ASSERT_NE(video, nullptr);
  video->Raise("http://127.0.0.1/zubads/video.mp4");
  Rt().StepFrames(90);
  EXPECT_NEAR(volume(), 0.0001f, 1e-5f) << "silent while the video plays";
  video->Raise("");
  Rt().StepFrames(90);
  EXPECT_NEAR(volume(), 0.5f, 1e-4f) << "back where it was";
}

}  // namespace

namespace {

// Screens narrower than the 4:3 reference fit the menu by its width, wider ones by its height;
// the news badge in the top right corner keeps out of a notch on the right.
TEST_F(MainSceneTest, TheMenuFitsTheScreenAndKeepsOutOfANotch) {
  UseCatalogue({World(GameWorldID::dino, {"Worlds/dino/dino_world1"})});
  struct Case {
    int width, height;
    float match;
  };
  for (const Case& c : {Case{1280, 720, 1}, Case{2048, 1536, 0}, Case{1280, 1024, 0}, Case{2400, 1080, 1}}) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
    plat::Screen::Set(c.width, c.height);
    ASSERT_NE(OpenMenu(), nullptr);
    for (const char* name : {"ContentListCanvas", "MenuCanvas"}) {
      plat::Object* canvas = plat::Object::Find(name);
      ASSERT_NE(canvas, nullptr) << name;
      EXPECT_NE(canvas->GetComponent<UpdateCanvasScalerFromScreenRatio>(), nullptr) << name;
      EXPECT_FLOAT_EQ(canvas->GetComponent<plat::CanvasScaler>()->matchWidthOrHeight, c.match) << name;
    }
    // The sky behind the carousel covers the screen, edge to edge.
    plat::Object* sky = plat::Object::Find("MenuBackground");
    ASSERT_NE(sky, nullptr);
    EXPECT_NE(sky->GetComponent<FullScreenSprite>(), nullptr);
    auto* skyRect = sky->GetComponent<plat::RectTransform>();
    skyRect->Sync();
    const auto corners = skyRect->WorldCorners();
    EXPECT_NEAR(corners[0].x, 0.0f, 0.5f);
    EXPECT_NEAR(corners[0].y, 0.0f, 0.5f);
    EXPECT_NEAR(corners[2].x, static_cast<float>(c.width), 0.5f);
    EXPECT_NEAR(corners[2].y, static_cast<float>(c.height), 0.5f);
  }
  plat::Screen::Set(1280, 720);
  ASSERT_NE(OpenMenu(), nullptr);
  std::vector<PastilleInfoNews*> badges = Rt().FindObjectsOfType<PastilleInfoNews>(true);
  ASSERT_EQ(badges.size(), 1u);
  plat::Object* badge = &badges.front()->GetObject();
  badge->SetActive(true);  // as when there is news
  ASSERT_NE(badge->GetComponent<AdjustForSafeArea>(), nullptr);
  auto* rect = badge->GetComponent<plat::RectTransform>();
  Rt().StepFrames(1);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, -120.0f);
  plat::Screen::SetSafeArea({0, 0, 1180, 720});  // a notch of 100 pixels on the right
  Rt().StepFrames(1);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, -(100.0f + 45.0f));
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, -120.0f);
  plat::Screen::SetSafeArea({100, 0, 1180, 720});  // the device turned: the notch on the left
  Rt().StepFrames(1);
  EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, -120.0f);
  plat::Screen::Reset();
}

}  // namespace
