// GameScene timing on the stepped clock: the sought animal's hint sound, ambient animal sounds
// by how many animals are in sight, the guide's timed repeats of the puzzle and quiz steps,
// and taps on the guide.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game_scene.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "profiles/save_photo.h"
#include "tests/game/game_scene_fixture.h"

namespace {

using gametest::GameSceneFixture;
using gametest::Slot;

class GameSceneRepeatTest : public GameSceneFixture {
 protected:
  // Start times (audio clock) of the sounds whose name starts with `prefix`.
  std::vector<double> Starts(const std::string& prefix) const {
    std::vector<double> times;
    for (const auto& record : plat::Audio::System()->Journal())
      if (record.clipName.rfind(prefix, 0) == 0) times.push_back(record.startTime);
    return times;
  }
  std::vector<double> StartsOfAny(const std::vector<std::string>& prefixes) const {
    std::vector<double> times;
    for (const auto& record : plat::Audio::System()->Journal())
      for (const std::string& prefix : prefixes)
        if (record.clipName.rfind(prefix, 0) == 0) {
          times.push_back(record.startTime);
          break;
        }
    return times;
  }
  static std::vector<double> Gaps(const std::vector<double>& times) {
    std::vector<double> gaps;
    for (size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
    return gaps;
  }
  double Now() const { return plat::Audio::System()->Now(); }
  // A game in its first search turn, the guide done asking.
  void ToFirstTarget(const gametest::DefinitionSetup& setup) {
    StartGame(DinoWorld(), setup);
    RunToSearch();
    ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; }));
    ASSERT_TRUE(RunUntil([] { return !GameStateManager::Instance()->isSunnyTalking; }));
  }
  // The step set by hand with its timer back at 0, as the photo viewer's closing does.
  void EnterStep(CurrentGameStep step) {
    GameStateManager::Instance()->currentGameStep = step;
    SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff")->Raise(nullptr);
  }
};

// The sought animal's sound every R seconds (3 s here) once the guide has asked for it.
TEST_F(GameSceneRepeatTest, HintSoundEveryThreeSecondsWhileSought) {
  ToFirstTarget([](CibleDefinition& d) { d.hasSound = true; });
  if (HasFatalFailure()) return;
  const std::string key = std::string(ToString(Sought()->cibleDefinition->id)) + "1";
  plat::Audio::System()->ClearJournal();
  Seconds(10);
  const std::vector<double> gaps = Gaps(Starts(key));
  ASSERT_EQ(gaps.size(), 2u);  // at about 3, 6 and 9 s
  for (double gap : gaps) EXPECT_NEAR(gap, 3.0, 0.05);
  // Once found, no more hints.
  Tap(&Sought()->GetObject());
  Frames(3);
  plat::Audio::System()->ClearJournal();
  Seconds(5);
  EXPECT_TRUE(Starts(key).empty());
}

// The animal found by a tap while the guide was still asking for it does not arm its hint
// again, and no hint sound starts while the guide asks for the next one (its request is long
// here: 4 s).
TEST_F(GameSceneRepeatTest, ATapDuringTheRequestLeavesNoHintOverTheNextRequest) {
  testsupport::WriteFile(dir.Path() / "sounds" / "manifest.json", R"({"clips": {"*": 0.2, "cherche*": 4}})");
  plat::Assets::SetAudioFolder((dir.Path() / "sounds").string());
  StartGame(DinoWorld(), [](CibleDefinition& d) { d.hasSound = true; });
  RunToSearch();
  ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr && GameStateManager::Instance()->isSunnyTalking; }));
  Seconds(1);
  ASSERT_TRUE(GameStateManager::Instance()->isSunnyTalking);
  Tap(&Sought()->GetObject());
  ASSERT_TRUE(RunUntil([] { return GameStateManager::Instance()->isBobbleHeadEncours; }, 1));
  Seconds(4);
  CloseCard();
  ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; }, 5));
  const std::string key = std::string(ToString(Sought()->cibleDefinition->id)) + "1";
  ASSERT_TRUE(RunUntil([] { return GameStateManager::Instance()->isSunnyTalking; }, 2));
  double requestEnd = 0;
  ASSERT_TRUE(RunUntil([&] {
    requestEnd = Now();
    return !GameStateManager::Instance()->isSunnyTalking;
  }, 10));
  Seconds(0.1);
  for (const auto& record : plat::Audio::System()->Journal()) {
    if (record.clipName != key) continue;
    EXPECT_GE(record.startTime, requestEnd) << "a hint over the guide's request";
  }
  // Once the guide has asked, the hint comes every R seconds as before.
  Seconds(3.5);
  int hints = 0;
  for (const auto& record : plat::Audio::System()->Journal()) hints += record.clipName == key ? 1 : 0;
  EXPECT_EQ(hints, 1);
}

// An animal whose sound goes with its animation is hinted with its "sound1" variant off screen;
// one without a sound is not hinted at all.
TEST_F(GameSceneRepeatTest, HintOfAnAnimatedSoundUsesItsVariantAndSilentAnimalsHaveNone) {
  ToFirstTarget([](CibleDefinition& d) {
    d.hasSound = d.id != CibleDefinitionID::dino_brachiosaure;
    d.isSoundSynchroWithAnimation = true;
  });
  if (HasFatalFailure()) return;
  const std::string name(ToString(Sought()->cibleDefinition->id));
  const bool isSilent = Sought()->cibleDefinition->id == CibleDefinitionID::dino_brachiosaure;
  plat::Audio::System()->ClearJournal();
  Seconds(7);
  EXPECT_TRUE(Starts(name + "1").size() == Starts(name + "1_sound1").size()) << "only the variant";
  EXPECT_EQ(Starts(name + "1_sound1").size(), isSilent ? 0u : 2u);
}

// Ambient sounds: at least R apart, 6 s with four animals in sight or fewer, 10 s with two.
struct AmbientCase {
  int visible;
  double gap;
};
void PrintTo(const AmbientCase& c, std::ostream* os) { *os << c.visible << " in sight"; }
class GameSceneAmbientTest : public GameSceneRepeatTest, public ::testing::WithParamInterface<AmbientCase> {};

TEST_P(GameSceneAmbientTest, SpacingFollowsTheAnimalsInSight) {
  const AmbientCase& c = GetParam();
  ToFirstTarget([](CibleDefinition& d) { d.hasSound = true; });
  if (HasFatalFailure()) return;
  zoneManager->HideAllCibles();
  const std::vector<std::string> names = {"dino_pteranodon", "dino_sauropelta", "dino_styracosaurus",
                                          "dino_protoceratops", "dino_plateosaurus", "dino_lesothosaurus"};
  std::vector<CibleDefinitionID> extra;
  for (int k = 0; k < c.visible; ++k) extra.push_back(*CibleDefinitionIDFromString(names[k]));
  RegisterDinos(extra, [](CibleDefinition& d) { d.hasSound = true; });
  for (int k = 0; k < c.visible; ++k) Place(Slot(names[k] + "1"));
  ASSERT_EQ(zoneManager->GetNbCiblesVisibles(), c.visible);
  GameStateManager::Instance()->currentGameStep = CurrentGameStep::Finish;
  plat::Audio::System()->ClearJournal();
  Seconds(41);
  std::vector<std::string> keys;
  for (int k = 0; k < c.visible; ++k) keys.push_back(names[k] + "1");
  const std::vector<double> gaps = Gaps(StartsOfAny(keys));
  ASSERT_GE(gaps.size(), 3u);
  for (double gap : gaps) EXPECT_NEAR(gap, c.gap, 0.05);
}

INSTANTIATE_TEST_SUITE_P(InSight, GameSceneAmbientTest,
                         ::testing::Values(AmbientCase{1, 10.0}, AmbientCase{2, 10.0}, AmbientCase{3, 6.0},
                                           AmbientCase{4, 6.0}, AmbientCase{5, 3.0}, AmbientCase{6, 3.0}));

// Ambient sounds skip animals whose sound goes with their animation, and wait while the card,
// a video, the tablet or a photo is shown, or the guide talks; the camera does not stop them.
TEST_F(GameSceneRepeatTest, AmbientSoundsWaitForOverlaysAndSkipAnimatedSounds) {
  ToFirstTarget([](CibleDefinition& d) { d.hasSound = true; });
  if (HasFatalFailure()) return;
  zoneManager->HideAllCibles();
  RegisterDinos({CibleDefinitionID::dino_pteranodon, CibleDefinitionID::dino_sauropelta},
                [](CibleDefinition& d) {
                  d.hasSound = true;
                  d.isSoundSynchroWithAnimation = d.id == CibleDefinitionID::dino_sauropelta;
                });
  Place(Slot("dino_pteranodon1"));
  Place(Slot("dino_sauropelta1"));
  GameStateManager::Instance()->currentGameStep = CurrentGameStep::Finish;
  plat::Audio::System()->ClearJournal();
  Seconds(45);
  EXPECT_TRUE(Starts("dino_sauropelta1").empty());
  EXPECT_GE(Starts("dino_pteranodon1").size(), 4u);

  auto tablet = SOManager::Channel<BoolGameEvent>("OnToggleTabletOnOff");
  auto camera = SOManager::Channel<BoolGameEvent>("OnToggleAppPhotoOnOff");
  tablet->Raise(true);
  plat::Audio::System()->ClearJournal();
  Seconds(25);
  EXPECT_TRUE(Starts("dino_pteranodon1").empty()) << "tablet open";
  tablet->Raise(false);
  camera->Raise(true);
  Seconds(25);
  EXPECT_FALSE(Starts("dino_pteranodon1").empty()) << "the camera does not count";
  camera->Raise(false);
}

// The guide's timed repeats: 10 s in the puzzle step, 20 s in the quiz step, counted from the
// end of the previous speech, never while something is open.
struct RepeatCase {
  CurrentGameStep step;
  std::string firstVoice;
  double first;  // seconds from the timer's reset to the first repeat
  double gap;    // between two repeats: the speech, then the wait
};
void PrintTo(const RepeatCase& c, std::ostream* os) { *os << ToString(c.step); }
class GameSceneTimedRepeatTest : public GameSceneRepeatTest, public ::testing::WithParamInterface<RepeatCase> {};

TEST_P(GameSceneTimedRepeatTest, RepeatsCountFromTheEndOfTheLastSpeech) {
  const RepeatCase& c = GetParam();
  ToFirstTarget({});
  if (HasFatalFailure()) return;
  EnterStep(c.step);
  const double reset = Now();
  Seconds(c.first + c.gap + 1);
  const std::vector<double> starts = Starts(c.firstVoice);
  ASSERT_EQ(starts.size(), 2u);
  EXPECT_NEAR(starts[0] - reset, c.first, 0.05);
  EXPECT_NEAR(starts[1] - starts[0], c.gap, 0.05);

  // With the card open the guide waits; closing it restarts the count.
  Tap(&Sought()->GetObject());
  ASSERT_TRUE(RunUntil([] { return GameStateManager::Instance()->isBobbleHeadEncours; }, 1));
  plat::Audio::System()->ClearJournal();
  Seconds(c.gap + 5);
  EXPECT_TRUE(Starts(c.firstVoice).empty());
  CloseCard();
  Seconds(0.5);
  const double closed = Now();
  Seconds(c.first + 1);
  const std::vector<double> after = Starts(c.firstVoice);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_NEAR(after[0] - closed, c.first, 0.05);
}

// Speech: a 0.2 s voice and the 0.5 s pause after it; the quiz says two.
INSTANTIATE_TEST_SUITE_P(Steps, GameSceneTimedRepeatTest,
                         ::testing::Values(RepeatCase{CurrentGameStep::Puzzle, "prendrephoto2", 10.0, 10.7},
                                           RepeatCase{CurrentGameStep::Quiz, "regardepointinterro", 20.0, 21.4}));

// A tap on the guide repeats the instruction, at most once in two seconds, and only for the
// game's guide; after a step change it waits until something allows it again.
TEST_F(GameSceneRepeatTest, TappingTheGuideRepeatsOnceInTwoSeconds) {
  ToFirstTarget({});
  if (HasFatalFailure()) return;
  plat::Object* other = plat::Object::Create("SunnyFin");
  auto sunnyTap = SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked");
  EnterStep(CurrentGameStep::Puzzle);
  plat::Audio::System()->ClearJournal();
  sunnyTap->Raise(sunny->GetObject().GetRef());
  Seconds(1);
  sunnyTap->Raise(sunny->GetObject().GetRef());
  sunnyTap->Raise(other->GetRef());
  Seconds(0.5);
  EXPECT_EQ(Starts("prendrephoto2").size(), 1u);
  Seconds(1);
  sunnyTap->Raise(sunny->GetObject().GetRef());
  Frames(2);
  EXPECT_EQ(Starts("prendrephoto2").size(), 2u);

  // A step change forbids it until a repeat, the step's routine or a tap allows it again.
  Seconds(3);
  GameStateManager::Instance()->currentGameStep = CurrentGameStep::Night;
  zoneManager->HideAllCibles();
  scene->NextStep();
  ASSERT_EQ(Step(), CurrentGameStep::Puzzle);
  plat::Audio::System()->ClearJournal();
  sunnyTap->Raise(sunny->GetObject().GetRef());
  Frames(5);
  EXPECT_TRUE(Starts("prendrephoto2").empty());
}

}  // namespace
