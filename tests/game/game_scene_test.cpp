// GameScene frame and step machine: start-up, the day's transitions for both part sizes, the
// night branch, the step log line, the world that cannot be built, the gauge, overlays' busy
// flags with their half-second tail, and the music switch.

#include "game/game_scene.h"

#include <gtest/gtest.h>

#include "frame/audio/fade_mixer_group.h"
#include "frame/scenes/scene_transition.h"
#include "game/world_templates.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "profiles/save_photo.h"
#include "tests/game/game_scene_fixture.h"

namespace {

using gametest::GameSceneFixture;

class GameSceneTest : public GameSceneFixture {};

TEST_F(GameSceneTest, DebugScenarioIsADinosaurWorld) {
  GameScene fresh;
  EXPECT_EQ(fresh._debugScene, "dino_world1");
  EXPECT_EQ(fresh._debugGameWorldID, GameWorldID::dino);
}

TEST_F(GameSceneTest, StartsAMissionHidesTheRewardsAndOpensTheFirstZone) {
  plat::LogCapture log;
  GameScene* game = StartGame(DinoWorld());
  RunToSearch();
  const GameStateManager& state = *GameStateManager::Instance();
  EXPECT_EQ(state.currentState, CurrentGameState::Jeu);
  EXPECT_TRUE(state.isNextSceneReady);
  EXPECT_FALSE(game->IsModePartieLibre());
  EXPECT_EQ(zoneManager->CurrentZoneIndex(), 0);
  EXPECT_FALSE(cameraButton->ActiveSelf());
  EXPECT_TRUE(gauge->ActiveSelf());
  EXPECT_FALSE(arrow->ActiveSelf());
  EXPECT_TRUE(card->ActiveSelf());  // overlays are woken so they hear their channels
  EXPECT_TRUE(game->IsMusicOn());
  EXPECT_EQ(log.Count("<color=green>Step: Init</color>"), 1);
  EXPECT_EQ(log.Count("<color=green>Step: SearchZone1</color>"), 1);
}

// The day's steps after each find, for both part sizes; then the camera is won.
struct DayCase {
  bool isTwoAnimals;
  std::vector<CurrentGameStep> afterFind;  // step after the 1st, 2nd, ... find
};
void PrintTo(const DayCase& c, std::ostream* os) { *os << (c.isTwoAnimals ? "2/2/2" : "3/4/5"); }
class GameSceneDayTest : public GameSceneFixture, public ::testing::WithParamInterface<DayCase> {};

TEST_P(GameSceneDayTest, TransitionsFollowThePartSizes) {
  const DayCase& c = GetParam();
  GameStateManager::Instance()->isMode2Animals = c.isTwoAnimals;
  plat::LogCapture log;
  GameScene* game = StartGame(DinoWorld());
  RunToSearch();
  const int n = static_cast<int>(c.afterFind.size());
  EXPECT_EQ(game->NbCiblesTotal(), n);
  for (int k = 0; k < n; ++k) {
    FindSought();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RunUntil([&] { return Step() == c.afterFind[k]; }, 2)) << "find " << k + 1;
    EXPECT_EQ(game->IndexCurrentCible(), k < n - 1 ? k + 1 : k) << "find " << k + 1;
  }
  EXPECT_EQ(log.Count("<color=green>Step: Photo</color>"), 1);
  // The camera reward began: it takes the gauge off the camera button.
  EXPECT_FALSE(gauge->ActiveSelf());
  EXPECT_EQ(zoneManager->CurrentZoneIndex(), 2);
}

using S = CurrentGameStep;
INSTANTIATE_TEST_SUITE_P(
    PartSizes, GameSceneDayTest,
    ::testing::Values(DayCase{false,
                              {S::SearchZone1, S::SearchZone1, S::SearchZone12, S::SearchZone12, S::SearchZone12,
                               S::SearchZone12, S::SearchZone123, S::SearchZone123, S::SearchZone123, S::SearchZone123,
                               S::SearchZone123, S::Photo}},
                      DayCase{true, {S::SearchZone1, S::SearchZone12, S::SearchZone12, S::SearchZone123,
                                     S::SearchZone123, S::Photo}}));

TEST_F(GameSceneTest, GaugeShowsTheFoundFraction) {
  StartGame(DinoWorld());
  RunToSearch();
  EXPECT_FLOAT_EQ(gaugeImage->fillAmount, 0.0f);
  FindSought();
  Seconds(1);  // the gauge's 0.5 s tween
  EXPECT_NEAR(gaugeImage->fillAmount, 1.0f / 12.0f, 1e-4);
  for (int k = 1; k < 11; ++k) {
    FindSought();
    if (HasFatalFailure()) return;
  }
  Seconds(1);
  EXPECT_NEAR(gaugeImage->fillAmount, 11.0f / 12.0f, 1e-4);
}

// The night: each NextStep names a new night target on Medium and Hard, none on Easy; with no
// target left the puzzle follows.
struct NightCase {
  PreferencesDifficultyLevel level;
  bool isTargetVisible;
  CurrentGameStep expected;
  int nightSearches;
};
void PrintTo(const NightCase& c, std::ostream* os) {
  *os << "level " << static_cast<int>(c.level) << (c.isTargetVisible ? ", a target in sight" : ", none in sight");
}
class GameSceneNightTest : public GameSceneFixture, public ::testing::WithParamInterface<NightCase> {};

TEST_P(GameSceneNightTest, BranchesOnDifficultyAndVisibleTargets) {
  const NightCase& c = GetParam();
  preferences->currentSaveGame->difficultyLevel = c.level;
  GameScene* game = StartGame(DinoWorld());
  RunToSearch();
  ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; }));
  if (!c.isTargetVisible) zoneManager->HideAllCibles();
  GameStateManager::Instance()->currentGameStep = CurrentGameStep::Night;
  plat::LogCapture log;
  game->NextStep();
  Frames(2);
  EXPECT_EQ(Step(), c.expected);
  // The end of the night shows the camera button at once; a night search asks after 1 s.
  EXPECT_EQ(cameraButton->ActiveSelf(), c.expected == CurrentGameStep::Puzzle);
  if (c.expected == CurrentGameStep::Night) {
    Seconds(1.1);
    EXPECT_EQ(GameStateManager::Instance()->isSunnyTalking, c.nightSearches > 0);
  }
}

using L = PreferencesDifficultyLevel;
INSTANTIATE_TEST_SUITE_P(Levels, GameSceneNightTest,
                         ::testing::Values(NightCase{L::Easy, true, S::Night, 0}, NightCase{L::Medium, true, S::Night, 1},
                                           NightCase{L::Hard, true, S::Night, 1}, NightCase{L::Hard, false, S::Puzzle, 0},
                                           NightCase{L::Easy, false, S::Puzzle, 0}));

TEST_F(GameSceneTest, LaterStepsStartTheirRoutines) {
  GameScene* game = StartGame(DinoWorld());
  RunToSearch();
  struct Case {
    S from, to;
    std::vector<std::string> routines;
  };
  const std::vector<Case> cases = {
      {S::Photo, S::Sunset, {}},
      {S::Sunset, S::Night, {}},
      {S::Puzzle, S::Quiz, {}},
      // No animal of this world has a cameraman: the final one comes at once.
      {S::Quiz, S::Video1, {"cameraman final placé"}},
      {S::Video1, S::Video2, {}},
      {S::Video2, S::Finish, {"GameScene: fin du jeu"}},
      {S::Finish, S::Finish, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(ToString(c.from)));
    GameStateManager::Instance()->currentGameStep = c.from;
    plat::LogCapture log;
    game->NextStep();
    EXPECT_EQ(Step(), c.to);
    Frames(1);
    for (const std::string& line : c.routines) EXPECT_TRUE(log.Contains(line));
    EXPECT_EQ(log.Count("<color=green>Step: " + std::string(ToString(c.to)) + "</color>"), 1);
  }
}

TEST_F(GameSceneTest, AWorldThatCannotBeBuiltReturnsToTheMenu) {
  rt.Scenes().Register(SceneTransition::MainScenePath, [](plat::Scene&) {});
  plat::LogCapture log;
  RegisterDinos({CibleDefinitionID::dino_trex});
  UseWorld("Worlds/test/no_such_world");
  MakeScene();
  ASSERT_TRUE(RunUntil([&] { return rt.Scenes().IsLoading("MainScene"); }, 5));
  EXPECT_TRUE(zoneManager->isInitFailed());
  EXPECT_FALSE(zoneManager->isInitOk());
  EXPECT_TRUE(log.Contains("n'a pas pu être construit, retour au menu"));
  EXPECT_EQ(log.Count("<color=green>Step: SearchZone1</color>"), 0);
}

// Taps on the world are refused while an overlay is open and for half a second after it closes.
TEST_F(GameSceneTest, OverlaysBlockTapsUntilHalfASecondAfterTheyClose) {
  struct Case {
    const char* name;
    std::function<void(bool)> toggle;
    bool GameStateManager::*flag;
  };
  auto photo = std::make_shared<SavePhoto>();
  const std::vector<Case> cases = {
      {"camera", [](bool on) { SOManager::Channel<BoolGameEvent>("OnToggleAppPhotoOnOff")->Raise(on); },
       &GameStateManager::isAppPhotoEncours},
      {"viewer",
       [photo](bool on) {
         SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff")->Raise(on ? photo : nullptr);
       },
       &GameStateManager::isPhotoEncours},
      {"video", [](bool on) { SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff")->Raise(on ? 7 : 0); },
       &GameStateManager::isVideoEncours},
      {"tablet", [](bool on) { SOManager::Channel<BoolGameEvent>("OnToggleTabletOnOff")->Raise(on); },
       &GameStateManager::isVideoListEncours},
  };
  StartGame(DinoWorld());
  RunToSearch();
  ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; }));
  plat::Object* target = &Sought()->GetObject();
  GameStateManager& state = *GameStateManager::Instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.toggle(true);
    EXPECT_TRUE(state.*c.flag);
    Tap(target);
    Frames(3);
    EXPECT_FALSE(state.isBobbleHeadEncours);
    c.toggle(false);
    Seconds(0.4);
    EXPECT_TRUE(state.*c.flag);
    Tap(target);
    Frames(3);
    EXPECT_FALSE(state.isBobbleHeadEncours);
    Seconds(0.2);
    EXPECT_FALSE(state.*c.flag);
  }
  Tap(target);
  Frames(3);
  EXPECT_TRUE(state.isBobbleHeadEncours);
}

// The music fades out while a photo, a video or the tablet is shown; the camera leaves it on.
TEST_F(GameSceneTest, MusicFadesForPicturesAndVideosButNotForTheCamera) {
  plat::AudioMixer* mixer = AudioManager::GetAudioMixer();
  ASSERT_NE(mixer, nullptr);
  GameScene* game = StartGame(DinoWorld());
  scene->_audioMixer = mixer;
  RunToSearch();
  Seconds(1);
  auto volume = [&] { return FadeMixerGroup::GetAudioMixerVolume("AmbianceVolume", mixer); };
  EXPECT_NEAR(volume(), GameScene::defaultMusicVolume, 1e-3);
  SOManager::Channel<BoolGameEvent>("OnToggleAppPhotoOnOff")->Raise(true);
  Seconds(1);
  EXPECT_TRUE(game->IsMusicOn());
  EXPECT_NEAR(volume(), GameScene::defaultMusicVolume, 1e-3);
  SOManager::Channel<BoolGameEvent>("OnToggleAppPhotoOnOff")->Raise(false);
  SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff")->Raise(3);
  Seconds(1);
  EXPECT_FALSE(game->IsMusicOn());
  EXPECT_LT(volume(), 0.01f);
  SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff")->Raise(0);
  Seconds(1);
  EXPECT_NEAR(volume(), GameScene::defaultMusicVolume, 1e-3);
}

// Opened with no scenario: the debug scenario of the dinosaur world, after a second; the
// started game is reported with its world and mode.
TEST_F(GameSceneTest, WithoutAScenarioTheDebugWorldPlaysAfterASecond) {
  std::vector<std::pair<GameWorldID, bool>> started;
  GameScene::SetStartedWorldReporter([&](GameWorldID world, bool isFree) { started.push_back({world, isFree}); });
  WorldControllerData data = DinoWorld();
  RegisterDinos(Ids(data));
  WorldTemplate world;
  world.data = data;
  WorldTemplates::RegisterWorld("Worlds/dino/dino_world1", std::move(world));
  GameStateManager::Instance()->scenario.clear();
  MakeScene();
  Seconds(0.8);
  EXPECT_EQ(Step(), CurrentGameStep::None);
  EXPECT_EQ(GameStateManager::Instance()->scenario, "Worlds/dino/dino_world1");
  EXPECT_TRUE(started.empty());
  RunToSearch();
  ASSERT_NE(GameStateManager::Instance()->currentWorldMenuDefinition(), nullptr);
  EXPECT_EQ(GameStateManager::Instance()->currentWorldMenuDefinition()->gameWorldID, GameWorldID::dino);
  EXPECT_EQ(started, (std::vector<std::pair<GameWorldID, bool>>{{GameWorldID::dino, false}}));
}

// Free play: every chosen animal and the companions placed at once, all zones open, the camera
// at hand, and the step Finish.
TEST_F(GameSceneTest, FreePlayPlacesEverythingAndGoesStraightToTheFinish) {
  std::vector<std::pair<GameWorldID, bool>> started;
  GameScene::SetStartedWorldReporter([&](GameWorldID world, bool isFree) { started.push_back({world, isFree}); });
  GameStateManager::Instance()->currentState = CurrentGameState::JeuLibre;
  plat::LogCapture log;
  GameScene* game = StartGame(DinoWorld());
  ASSERT_TRUE(RunUntil([&] { return Step() == CurrentGameStep::Finish; }, 10));
  EXPECT_TRUE(game->IsModePartieLibre());
  EXPECT_EQ(game->OrdreApparition(), (std::vector<ZoneID>{ZoneID::center, ZoneID::left, ZoneID::right}));
  ASSERT_TRUE(RunUntil([&] { return log.Contains("AfficheCameraman"); }, 2));
  EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), 12);
  EXPECT_EQ(zoneManager->CurrentZoneIndex(), 2);
  EXPECT_TRUE(cameraButton->ActiveSelf());
  EXPECT_TRUE(log.Contains("AfficheCiblesEnModePhotoQuiz(3)"));
  EXPECT_EQ(log.Count("<color=green>Step: SearchZone1</color>"), 0);
  EXPECT_EQ(started, (std::vector<std::pair<GameWorldID, bool>>{{GameWorldID::dino, true}}));
}

// The card closes half a second after the child closes it; after the last target of the day
// only a tenth of a second, and the camera is won.
TEST_F(GameSceneTest, TheLastCardOfTheDayClosesSooner) {
  GameStateManager::Instance()->isMode2Animals = true;
  StartGame(DinoWorld());
  RunToSearch();
  const GameStateManager& state = *GameStateManager::Instance();
  for (int k = 0; k < 6; ++k) {
    SCOPED_TRACE("find " + std::to_string(k + 1));
    ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; }));
    Tap(&Sought()->GetObject());
    ASSERT_TRUE(RunUntil([&] { return state.isBobbleHeadEncours; }, 1));
    CloseCard();
    const bool isLast = k == 5;
    Seconds(isLast ? 0.06 : 0.46);
    EXPECT_TRUE(state.isBobbleHeadEncours);
    Seconds(0.06);
    EXPECT_FALSE(state.isBobbleHeadEncours);
  }
  EXPECT_EQ(Step(), CurrentGameStep::Photo);
}

// In the photo step, the first photo viewed unlocks the camera for the world; the step ends
// 5 s after its viewer closed, never while the camera is open.
TEST_F(GameSceneTest, PhotoStepEndsFiveSecondsAfterTheFirstPhotoWithNothingOpen) {
  GameScene* game = StartGame(DinoWorld());
  RunToSearch();
  GameStateManager& state = *GameStateManager::Instance();
  state.currentGameStep = CurrentGameStep::Photo;
  auto viewer = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
  auto camera = SOManager::Channel<BoolGameEvent>("OnToggleAppPhotoOnOff");
  Seconds(8);
  EXPECT_EQ(Step(), CurrentGameStep::Photo) << "no photo yet";
  viewer->Raise(std::make_shared<SavePhoto>());
  EXPECT_FALSE(game->IsMusicOn());
  Seconds(1);
  viewer->Raise(nullptr);
  EXPECT_TRUE(game->IsMusicOn());
  EXPECT_TRUE(state.isPremierePhotoPrise);
  EXPECT_TRUE(preferences->GetIsCameraUnlockedForWorld(GameWorldID::dino));
  Seconds(3);
  camera->Raise(true);
  Seconds(4);
  EXPECT_EQ(Step(), CurrentGameStep::Photo) << "the camera is open";
  camera->Raise(false);
  Seconds(0.4);
  EXPECT_EQ(Step(), CurrentGameStep::Photo) << "the camera is still closing";
  Seconds(0.2);
  EXPECT_EQ(Step(), CurrentGameStep::Sunset);
}

// The video steps end when the video panel closes.
TEST_F(GameSceneTest, VideoStepsEndWhenTheVideoCloses) {
  StartGame(DinoWorld());
  RunToSearch();
  auto video = SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff");
  GameStateManager::Instance()->currentGameStep = CurrentGameStep::Video1;
  video->Raise(12);
  Seconds(1);
  EXPECT_EQ(Step(), CurrentGameStep::Video1);
  video->Raise(0);
  EXPECT_EQ(Step(), CurrentGameStep::Video2);
  video->Raise(12);
  video->Raise(0);
  EXPECT_EQ(Step(), CurrentGameStep::Finish);
  video->Raise(12);
  video->Raise(0);
  EXPECT_EQ(Step(), CurrentGameStep::Finish);
}

// A debug build may jump from Init to a later step, with the world as that step expects it.
struct JumpCase {
  CurrentGameStep step;
  const char* logLine;  // a line the step's routine logs
  bool isPhotoTaken, isPuzzleDone, isCameraShown;
  int visible;
};
void PrintTo(const JumpCase& c, std::ostream* os) { *os << ToString(c.step); }
class GameSceneJumpTest : public GameSceneFixture, public ::testing::WithParamInterface<JumpCase> {};

TEST_P(GameSceneJumpTest, DebugBuildsJumpToTheStepAsked) {
  const JumpCase& c = GetParam();
  plat::DeviceInfo info;
  info.isDebugBuild = true;
  plat::Device::Set(info);
  plat::LogCapture log;
  RegisterDinos(Ids(DinoWorld()));
  UseWorld(RegisterWorld(DinoWorld()));
  MakeScene([&](GameScene& g) { g._debugSceneEtape = c.step; });
  const bool isJump = c.step != CurrentGameStep::SearchZone12;
  const CurrentGameStep expected = isJump ? c.step : CurrentGameStep::SearchZone1;
  ASSERT_TRUE(RunUntil([&] { return Step() == expected; }, 10));
  ASSERT_TRUE(RunUntil([&] { return zoneManager->GetNbCiblesLoading() == 0; }, 2));
  Frames(2);
  const GameStateManager& state = *GameStateManager::Instance();
  EXPECT_EQ(state.isPremierePhotoPrise, c.isPhotoTaken);
  EXPECT_EQ(state.isPremierPuzzleFait, c.isPuzzleDone);
  EXPECT_EQ(cameraButton->ActiveSelf(), c.isCameraShown);
  EXPECT_EQ(preferences->GetIsPuzzleUnlockedForWorld(GameWorldID::dino), c.isPuzzleDone);
  if (isJump) {
    if (*c.logLine != '\0') {
      EXPECT_TRUE(log.Contains(c.logLine));
    }
    EXPECT_EQ(zoneManager->CurrentZoneIndex(), 2);
    EXPECT_FALSE(gauge->ActiveSelf());
    EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), c.visible);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, GameSceneJumpTest,
    ::testing::Values(JumpCase{S::Photo, "", false, false, false, 0},
                      JumpCase{S::Sunset, "", true, false, false, 12},
                      // The end of the night shows the camera button at once.
                      JumpCase{S::Puzzle, "", true, false, true, 12},
                      JumpCase{S::Quiz, "", true, true, true, 12},
                      JumpCase{S::Video1, "cameraman final placé", true, true, true, 12},
                      JumpCase{S::Finish, "GameScene: fin du jeu", true, true, true, 12},
                      JumpCase{S::SearchZone12, "", false, false, false, 0}));

}  // namespace
