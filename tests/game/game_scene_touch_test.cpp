// GameScene taps and leaving the game: which of the objects under one finger is handled and
// when, taps refused while busy, the quit button's routing and the replay's next variation,
// and a recording of a target's name while its card is open.

#include <gtest/gtest.h>

#include <optional>

#include "frame/scenes/loading_screen.h"
#include "frame/scenes/scene_transition.h"
#include "game/cameraman_controller.h"
#include "game/game_scene.h"
#include "profiles/save_photo.h"
#include "tests/game/game_scene_fixture.h"

namespace {

// Whether a change to the scene was asked for: loading already, or the loading screen's target
// (it loads the target once it has faded in).
bool IsRequested(plat::Runtime& rt, const std::string& path) {
  if (rt.Scenes().IsLoading(path)) return true;
  if (!LoadingScreen::IsInstanceExist()) return false;
  LoadingScreen* loading = LoadingScreen::Instance();
  return !loading->CanQuitNow() && loading->SceneToTransitionTo() == path;
}

using gametest::GameSceneFixture;
using gametest::Slot;

constexpr CibleDefinitionID kFront = CibleDefinitionID::dino_pteranodon;
constexpr CibleDefinitionID kBack = CibleDefinitionID::dino_sauropelta;

class GameSceneTouchTest : public GameSceneFixture {
 protected:
  // A game in its first search turn, with two more targets and a cameraman to tap.
  void StartWithExtras() {
    WorldControllerData data = DinoWorld();
    std::vector<CibleDefinitionID> ids = Ids(data);
    ids.push_back(kFront);
    ids.push_back(kBack);
    RegisterDinos(ids);
    plat::Assets::RegisterTemplate("dino_cameraman1", [this](plat::Object* parent) {
      plat::Object* o = plat::Object::Create("dino_cameraman1", parent);
      o->AddComponent<plat::SpriteRenderer>();
      o->AddComponentWith<CameramanController>([&](CameramanController& c) {
        c.animDefinition = Definition(1, {gametest::Anim("normal", 0, 0, {"normal"})}, "cam");
      });
      return o;
    });
    UseWorld(RegisterWorld(std::move(data)));
    MakeScene();
    RunToSearch();
    ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; }));
    auto opened = SOManager::Channel<CibleDefinitionGameEvent>("OnBobbleHeadOpen");
    opened->AddHandler(this, "probe", [this](const std::shared_ptr<CibleDefinition>& d) {
      if (d) openedCards.push_back(d->id);
    });
  }
  void TearDown() override {
    if (auto opened = SOManager::Channel<CibleDefinitionGameEvent>("OnBobbleHeadOpen"))
      opened->RemoveHandler(this, "probe");
    GameSceneFixture::TearDown();
  }

  // A target placed on the back plane with this sorting order.
  plat::Object* PlaceTarget(CibleDefinitionID id, int order) {
    Place(Slot(std::string(ToString(id)) + "1", 2, order));
    return &zoneManager->GetCurrentCibles().back()->GetObject();
  }
  plat::Object* PlaceCameraman(int order) {
    Place(Slot("dino_cameraman1", 2, order), true);
    return &zoneManager->GetCurrentCameraman()->GetObject();
  }

  std::vector<CibleDefinitionID> openedCards;
};

// Objects reported under one finger in one frame: the one drawn in front is handled; an
// incoming cameraman always replaces the pending object; of equal orders the first stays.
TEST_F(GameSceneTouchTest, TheObjectInFrontWinsAndACameramanReplacesThePending) {
  struct Report {
    char what;  // 'f' front target, 'b' back target, 'c' cameraman
    int order;
  };
  struct Case {
    std::vector<Report> taps;
    char winner;
  };
  const std::vector<Case> cases = {
      {{{'f', 5}, {'b', 3}}, 'f'}, {{{'b', 3}, {'f', 5}}, 'f'}, {{{'b', 4}, {'f', 4}}, 'b'},
      {{{'f', 4}, {'b', 4}}, 'f'}, {{{'f', 9}, {'c', 1}}, 'c'}, {{{'c', 5}, {'f', 5}}, 'c'},
      {{{'c', 2}, {'f', 6}}, 'f'}, {{{'c', 2}, {'f', 6}, {'b', 4}}, 'f'},
  };
  StartWithExtras();
  if (HasFatalFailure()) return;
  int caseIndex = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE("case " + std::to_string(caseIndex++));
    zoneManager->RemoveCameraman();
    openedCards.clear();
    plat::LogCapture log;
    std::vector<plat::Object*> objects;
    for (const Report& t : c.taps)
      objects.push_back(t.what == 'c' ? PlaceCameraman(t.order) : PlaceTarget(t.what == 'f' ? kFront : kBack, t.order));
    for (plat::Object* o : objects) Tap(o);
    Frames(1);
    EXPECT_TRUE(openedCards.empty()) << "handled at the first update";
    Frames(1);
    if (c.winner == 'c') {
      EXPECT_TRUE(openedCards.empty());
      // No placed animal goes with this cameraman: no video, and he leaves.
      EXPECT_EQ(log.Count("pour le cameraman"), 1);
      EXPECT_EQ(zoneManager->GetCurrentCameraman(), nullptr);
    } else {
      EXPECT_EQ(openedCards, std::vector<CibleDefinitionID>{c.winner == 'f' ? kFront : kBack});
      EXPECT_EQ(log.Count("pour le cameraman"), 0);
      CloseCard();
      Seconds(1.5);
    }
  }
}

// A later tap of the same touch restarts the wait: handled two updates after the last one.
TEST_F(GameSceneTouchTest, ATapInTheNextFrameStillCompetes) {
  StartWithExtras();
  if (HasFatalFailure()) return;
  plat::Object* back = PlaceTarget(kBack, 9);
  plat::Object* front = PlaceTarget(kFront, 1);
  Tap(front);
  Frames(1);
  Tap(back);
  Frames(1);
  EXPECT_TRUE(openedCards.empty());
  Frames(1);
  EXPECT_EQ(openedCards, std::vector<CibleDefinitionID>{kBack});
}

// Taps are dropped (never queued) while an overlay or the card is open.
TEST_F(GameSceneTouchTest, TapsWhileBusyAreDroppedNotQueued) {
  StartWithExtras();
  if (HasFatalFailure()) return;
  plat::Object* front = PlaceTarget(kFront, 1);
  auto camera = SOManager::Channel<BoolGameEvent>("OnToggleAppPhotoOnOff");
  camera->Raise(true);
  Tap(front);
  Frames(3);
  camera->Raise(false);
  Seconds(1);
  EXPECT_TRUE(openedCards.empty());
  Tap(front);
  Frames(2);
  ASSERT_EQ(openedCards.size(), 1u);
  plat::Object* back = PlaceTarget(kBack, 1);
  Tap(back);  // the card is open
  Frames(3);
  CloseCard();
  Seconds(0.3);
  Tap(back);  // within half a second of the card closing
  Frames(3);
  EXPECT_EQ(openedCards.size(), 1u);
}

// The quit button: nothing while a scene change runs or the photo viewer is open; a finished
// mission replays; free play goes back to the album it came from; anything else to the menu.
struct QuitCase {
  CurrentGameState state;
  CurrentGameStep step;
  CurrentGameState previous;
  bool canQuit;
  bool isViewerOpen;
  std::optional<std::string> destination;
};
void PrintTo(const QuitCase& c, std::ostream* os) {
  *os << ToString(c.state) << " " << ToString(c.step) << " from " << ToString(c.previous)
      << (c.canQuit ? "" : ", a change running") << (c.isViewerOpen ? ", viewer open" : "");
}
class GameSceneQuitTest : public GameSceneFixture, public ::testing::WithParamInterface<QuitCase> {};

TEST_P(GameSceneQuitTest, GoesWhereTheGameCameFrom) {
  const QuitCase& c = GetParam();
  rt.Scenes().SetLoadFrames(1000);  // no change lands during the test
  const std::vector<std::string> paths = {SceneTransition::MainScenePath, SceneTransition::GameScenePath,
                                          SceneTransition::AlbumPhotoScenePath, SceneTransition::AlbumCarteScenePath};
  for (const std::string& path : paths) rt.Scenes().Register(path, [](plat::Scene&) {});
  rt.Scenes().Register("Busy", [](plat::Scene&) {});
  StartGame(DinoWorld());
  RunToSearch();
  UseWorld(GameStateManager::Instance()->scenario, {"Worlds/test/test_world1"});
  GameStateManager& state = *GameStateManager::Instance();
  state.currentState = c.state;
  state.currentGameStep = c.step;
  state.previousState = c.previous;
  if (c.isViewerOpen) SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff")->Raise(std::make_shared<SavePhoto>());
  if (!c.canQuit) LoadingScreen::Instance()->Show("Busy", false, false, true);
  plat::LogCapture log;
  SOManager::Channel<VoidGameEvent>("OnBtQuitClicked")->Raise();
  for (const std::string& path : paths) EXPECT_EQ(IsRequested(rt, path), c.destination == path) << path;
  // A quit that goes stops the game: no later step begins.
  Seconds(3);
  EXPECT_EQ(log.Contains("<color=green>Step:"), false);
}

using St = CurrentGameState;
using S = CurrentGameStep;
INSTANTIATE_TEST_SUITE_P(
    Routes, GameSceneQuitTest,
    ::testing::Values(QuitCase{St::Jeu, S::SearchZone12, St::MenuPrincipal, true, false, SceneTransition::MainScenePath},
                      QuitCase{St::Jeu, S::Finish, St::MenuPrincipal, true, false, SceneTransition::GameScenePath},
                      QuitCase{St::JeuLibre, S::Finish, St::AlbumPhoto, true, false, SceneTransition::AlbumPhotoScenePath},
                      QuitCase{St::JeuLibre, S::Finish, St::AlbumCarte, true, false, SceneTransition::AlbumCarteScenePath},
                      QuitCase{St::JeuLibre, S::Finish, St::MenuPrincipal, true, false, SceneTransition::AlbumCarteScenePath},
                      QuitCase{St::Jeu, S::Photo, St::AlbumPhoto, true, false, SceneTransition::MainScenePath},
                      QuitCase{St::Jeu, S::Finish, St::MenuPrincipal, false, false, std::nullopt},
                      QuitCase{St::JeuLibre, S::Finish, St::AlbumPhoto, false, false, std::nullopt},
                      QuitCase{St::Jeu, S::SearchZone1, St::MenuPrincipal, true, true, std::nullopt}));

// Replay of a finished mission: the next variation of the world, wrapping to the first; a
// damaged stored value starts from the first; a world without variations stays on the menu.
struct ReplayCase {
  int32_t storedLast;  // -1: never stored
  int variations;
  std::optional<int32_t> expected;  // none: back to the menu
};
void PrintTo(const ReplayCase& c, std::ostream* os) {
  *os << "last " << c.storedLast << " of " << c.variations;
}
class GameSceneReplayTest : public GameSceneFixture, public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(GameSceneReplayTest, PlaysTheNextVariation) {
  const ReplayCase& c = GetParam();
  rt.Scenes().SetLoadFrames(1000);
  rt.Scenes().Register(SceneTransition::GameScenePath, [](plat::Scene&) {});
  rt.Scenes().Register(SceneTransition::MainScenePath, [](plat::Scene&) {});
  StartGame(DinoWorld());
  RunToSearch();
  std::vector<std::string> worlds;
  for (int k = 0; k < c.variations; ++k) worlds.push_back("Worlds/dino/dino_world" + std::to_string(k + 1));
  const std::string playing = GameStateManager::Instance()->scenario;
  UseWorld(playing, worlds);
  if (c.storedLast != -1) preferences->AddLastWorldVariationPlayedForWorld(GameWorldID::dino, c.storedLast);
  GameStateManager::Instance()->currentGameStep = CurrentGameStep::Finish;
  plat::LogCapture log;
  SOManager::Channel<VoidGameEvent>("OnBtQuitClicked")->Raise();
  if (c.expected) {
    EXPECT_TRUE(IsRequested(rt, SceneTransition::GameScenePath));
    EXPECT_EQ(GameStateManager::Instance()->scenario, worlds[*c.expected]);
    EXPECT_EQ(preferences->GetLastWorldVariationPlayedForWorld(GameWorldID::dino), *c.expected);
    EXPECT_EQ(GameStateManager::Instance()->currentState, CurrentGameState::Jeu);
  } else {
    EXPECT_TRUE(IsRequested(rt, SceneTransition::MainScenePath));
    EXPECT_FALSE(IsRequested(rt, SceneTransition::GameScenePath));
    EXPECT_EQ(GameStateManager::Instance()->scenario, playing);
    EXPECT_TRUE(log.Contains("aucune variation de monde à rejouer"));
  }
}

INSTANTIATE_TEST_SUITE_P(Variations, GameSceneReplayTest,
                         ::testing::Values(ReplayCase{-1, 3, 0}, ReplayCase{0, 3, 1}, ReplayCase{1, 3, 2},
                                           ReplayCase{2, 3, 0}, ReplayCase{7, 3, 0}, ReplayCase{-5, 3, 0},
                                           ReplayCase{0, 1, 0}, ReplayCase{-1, 0, std::nullopt}));

}  // namespace
