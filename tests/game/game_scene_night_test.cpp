// GameScene camera reward, sunset and night on the stepped clock: the reward's order of events
// and the companions it places, the sunset's count of herds and its two endings, the named
// night target on Medium, free counting on Easy with the end of the night, the lamp's
// timeline, and taps racing a spoken count or the darkening.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "game/cible_controller.h"
#include "game/game_scene.h"
#include "game/world_daylight.h"
#include "game/world_templates.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/runtime/random.h"
#include "tests/game/game_scene_fixture.h"

namespace {

using gametest::GameSceneFixture;
using S = CurrentGameStep;
using L = PreferencesDifficultyLevel;

constexpr CibleDefinitionID kHerd = CibleDefinitionID::dino_brachiosaure;

class GameSceneNightTest : public GameSceneFixture {
 protected:
  void TearDown() override {
    GameStateManager::Instance()->isMode2Animals = false;
    if (auto light = SOManager::Channel<BoolGameEvent>("OnToggleLightOnOff")) light->RemoveHandler(this, "probe");
    GameSceneFixture::TearDown();
  }

  // A debug build that jumps to `step` with every target of `data` placed; the level is the
  // profile's difficulty.
  GameScene* StartAt(S step, WorldControllerData data, L level, const gametest::DefinitionSetup& setup = {}) {
    plat::DeviceInfo info;
    info.isDebugBuild = true;
    plat::Device::Set(info);
    preferences->currentSaveGame->difficultyLevel = level;
    RegisterDinos(Ids(data), setup);
    if (worldLayers.empty()) {
      UseWorld(RegisterWorld(std::move(data)));
    } else {
      WorldTemplate world{std::move(data), worldLayers};
      WorldTemplates::RegisterWorld("Worlds/test/test_world1", std::move(world));
      UseWorld("Worlds/test/test_world1");
    }
    return MakeScene([&](GameScene& g) {
      AuthorNight(g);
      g._debugSceneEtape = step;
    });
  }
  // Jumps to the sunset and waits for the end of its announcement.
  // With `keep`, only that many placed targets stay in sight for the count (the herd among them).
  GameScene* StartSunset(WorldControllerData data, L level = L::Medium, const gametest::DefinitionSetup& setup = {},
                         int keep = 0) {
    GameScene* game = StartAt(S::Sunset, std::move(data), level, setup);
    EXPECT_TRUE(RunUntil([&] { return Step() == S::Sunset; }, 10));
    if (keep > 0) {
      std::vector<CibleController*> placed = zoneManager->GetCurrentCiblesVisibles();
      std::stable_partition(placed.begin(), placed.end(),
                            [](CibleController* c) { return c->cibleDefinition->id == kHerd; });
      for (size_t i = static_cast<size_t>(keep); i < placed.size(); ++i) zoneManager->HideCible(placed[i]);
    }
    EXPECT_TRUE(RunUntil([&] { return game->NbCurrentCiblesForNight() > 0; }, 10));
    EXPECT_TRUE(RunUntil([] { return !GameStateManager::Instance()->isSunnyTalking; }, 10));
    Frames(2);
    return game;
  }
  // Counts two animals of a world of six so that the night falls with four left, and waits
  // for the end of the night's opening (and of the first request on Medium and Hard).
  GameScene* StartNight(L level, const gametest::DefinitionSetup& setup = {}) {
    GameStateManager::Instance()->isMode2Animals = true;  // six targets
    GameScene* game = StartSunset(DinoWorld(2), level, setup);
    TapVisible(0);
    TapVisible(0);
    EXPECT_TRUE(RunUntil([&] { return Step() == S::Night; }, 3));
    EXPECT_TRUE(RunUntil([] { return GameStateManager::Instance()->isSunnyTalking; }, 3));
    const int requests = level == L::Easy ? 0 : 1;
    EXPECT_TRUE(RunUntil([&] { return Voices("ecoute1_") + Voices("cherche") >= requests && !Talking(); }, 15));
    Frames(2);
    return game;
  }

  void TapVisible(int index) {
    CibleController* cible = zoneManager->GetCibleVisibleByIndex(index);
    ASSERT_NE(cible, nullptr);
    Tap(&cible->GetObject());
    Frames(3);
  }
  static bool Talking() { return GameStateManager::Instance()->isSunnyTalking; }
  WorldDaylight* Daylight() const {
    plat::Object* world = zoneManager->GetWorldGO();
    return world != nullptr ? world->GetComponent<WorldDaylight>() : nullptr;
  }

  // The layers of the world played, when a test gives some.
  std::vector<WorldLayer> worldLayers;
  // Plays of clips whose name starts with `prefix`, in journal order.
  int Voices(const std::string& prefix) const {
    int n = 0;
    for (const auto& record : plat::Audio::System()->Journal()) n += record.clipName.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }
  std::vector<std::string> Journal() const {
    std::vector<std::string> names;
    for (const auto& record : plat::Audio::System()->Journal()) names.push_back(record.clipName);
    return names;
  }
  static int IndexOf(const std::vector<std::string>& names, const std::string& prefix) {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    return -1;
  }
};

// The sunset counts animals, not targets: a herd of three counts three. It ends one second
// after the tap that leaves fewer than five to count; the animals not counted stay for the night.
struct SunsetCase {
  const char* name;
  int keep;     // targets kept in sight (0: all twelve)
  bool isHerd;  // one of them is a herd of 3, tapped first
  int total;    // animals to count
  int taps;     // taps until the sunset ends
  int left;     // targets left for the night
};
void PrintTo(const SunsetCase& c, std::ostream* os) { *os << c.name; }
class GameSceneSunsetTest : public GameSceneNightTest, public ::testing::WithParamInterface<SunsetCase> {};

TEST_P(GameSceneSunsetTest, CountsHerdsAndEndsBelowFiveLeft) {
  const SunsetCase& c = GetParam();
  {
    plat::LogCapture log;
    const bool isHerd = c.isHerd;
    GameScene* game = StartSunset(
        DinoWorld(), L::Medium,
        [isHerd](CibleDefinition& d) {
          if (isHerd && d.id == kHerd) d.pluriel = 3;
        },
        c.keep);
    ASSERT_EQ(game->NbCurrentCiblesForNight(), c.total);
    EXPECT_NEAR(darkness->color.a, 0.8f, 1e-4);
    int counted = 0;
    for (int k = 0; k < c.taps; ++k) {
      int index = 0;
      for (int i = 0; i < zoneManager->GetNbCiblesVisibles(); ++i)
        if (zoneManager->GetCibleVisibleByIndex(i)->cibleDefinition->id == kHerd) index = i;
      counted += zoneManager->GetCibleVisibleByIndex(index)->cibleDefinition->pluriel;
      TapVisible(index);
      EXPECT_EQ(game->NumberOfTouchedItem(), counted);
      EXPECT_EQ(Step(), S::Sunset) << "tap " << k + 1;
    }
    Seconds(0.9);
    EXPECT_EQ(Step(), S::Sunset);
    Seconds(0.2);
    EXPECT_EQ(Step(), S::Night);
    EXPECT_NEAR(darkness->color.a, 0.995f, 1e-4);
    EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), c.left);
    Seconds(1);
    EXPECT_EQ(log.Count("<color=green>Step: Night</color>"), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Herds, GameSceneSunsetTest,
                         ::testing::Values(SunsetCase{"four singles and a herd of 3", 5, true, 7, 1, 4},
                                           SunsetCase{"twelve singles", 0, false, 12, 8, 4}));

// The first tap starts a darkening of one second per animal: a slow child sees the night fall
// by itself, once.
TEST_F(GameSceneNightTest, TheDarkeningEndsTheSunsetOnItsOwn) {
  plat::LogCapture log;
  GameScene* game = StartSunset(DinoWorld());
  ASSERT_EQ(game->NbCurrentCiblesForNight(), 12);
  TapVisible(0);
  Seconds(6);
  EXPECT_NEAR(darkness->color.a, 0.8f + 0.195f / 2, 0.01f);
  EXPECT_EQ(Step(), S::Sunset);
  Seconds(6.2);
  EXPECT_EQ(Step(), S::Night);
  EXPECT_NEAR(darkness->color.a, 0.995f, 1e-4);
  Seconds(2);
  EXPECT_EQ(log.Count("<color=green>Step: Night</color>"), 1);
  EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), 11);
}

// The count reaches the threshold while the darkening ends on its own: the night falls once,
// and the tap's ending, one second later, does nothing.
TEST_F(GameSceneNightTest, TheSunsetEndsOnceWhenBothEndingsInterleave) {
  plat::LogCapture log;
  StartSunset(DinoWorld());
  TapVisible(0);
  Seconds(11.0);
  for (int k = 0; k < 7; ++k) TapVisible(0);  // the 8th animal about 0.5 s before the darkening ends
  EXPECT_EQ(Step(), S::Sunset);
  Seconds(3);
  EXPECT_EQ(Step(), S::Night);
  EXPECT_EQ(log.Count("<color=green>Step: Night</color>"), 1);
  EXPECT_EQ(log.Count("<color=green>Step: Puzzle</color>"), 0);
}

// The world's sky follows the darkness: warm once the sun has set, night pictures as the count
// darkens it, the sun sunk by night; the day comes back with the end of the night.
TEST_F(GameSceneNightTest, TheWorldsSkyWarmsDarkensAndComesBackWithTheDay) {
  plat::LogCapture log;  // the test's pictures are not drawn
  WorldLayerPicture far{"far", {0, 200}, 700, -2000, "far_sunset", "far_night", std::nullopt};
  WorldLayerPicture sun{"sun", {-700, 300}, 300, -1990, "sun_sunset", "", plat::Vector2{-700, -640}};
  worldLayers = {WorldLayer{"Bg", false, "", {far, sun}}};
  GameScene* game = StartNight(L::Easy);
  if (HasFatalFailure()) return;
  WorldDaylight* daylight = Daylight();
  ASSERT_NE(daylight, nullptr);
  EXPECT_NEAR(daylight->Darkness(), 0.995f, 1e-4);
  EXPECT_FLOAT_EQ(daylight->Night(), 1.0f);
  const WorldDaylight::Picture& sky = daylight->_pictures[0];
  EXPECT_TRUE(sky.night.Get()->ActiveSelf());
  EXPECT_NEAR(daylight->_pictures[1].day.Get()->GetTransform().LocalPosition().y, -640, 0.5);
  // Every animal found: the night lifts and the day's sky and sun are back.
  while (zoneManager->GetNbCiblesVisibles() > 0 && Step() == S::Night) {
    TapVisible(0);
    ASSERT_TRUE(RunUntil([] { return !Talking(); }, 5));
  }
  EXPECT_EQ(Step(), S::Puzzle);
  EXPECT_EQ(game->NumberOfTouchedItem(), 6);
  EXPECT_FLOAT_EQ(daylight->Darkness(), 0.0f);
  EXPECT_FALSE(sky.sunset.Get()->ActiveSelf());
  EXPECT_FALSE(sky.night.Get()->ActiveSelf());
  EXPECT_NEAR(daylight->_pictures[1].day.Get()->GetTransform().LocalPosition().y, 300, 0.5);
}

// During the sunset's count the night pictures come in as the darkness rises.
TEST_F(GameSceneNightTest, TheSunsetsCountBringsTheNightPicturesIn) {
  plat::LogCapture log;
  worldLayers = {WorldLayer{"Bg", false, "", {WorldLayerPicture{"far", {0, 200}, 700, -2000, "far_sunset", "far_night", std::nullopt}}}};
  StartSunset(DinoWorld());
  WorldDaylight* daylight = Daylight();
  ASSERT_NE(daylight, nullptr);
  EXPECT_FLOAT_EQ(daylight->Warmth(), 1.0f);
  EXPECT_FLOAT_EQ(daylight->Night(), 0.0f);
  TapVisible(0);
  Seconds(6);  // half of the twelve seconds' darkening
  EXPECT_NEAR(daylight->Night(), 0.5f, 0.05f);
  EXPECT_EQ(Step(), S::Sunset);
}

// On Medium the guide names the animal to find by its sound; a wrong tap plays the wrong sound
// and "rate" 1..3 and draws the animal to find again; the right one is counted.
TEST_F(GameSceneNightTest, MediumNightWrongThenRightAnimal) {
  plat::Random::InitState(7);
  GameScene* game = StartNight(L::Medium, [](CibleDefinition& d) { d.hasSound = true; });
  if (HasFatalFailure()) return;
  EXPECT_TRUE(lampButton->ActiveSelf());
  EXPECT_EQ(Voices("ecoute1_"), 1);
  const int n = zoneManager->GetNbCiblesVisibles();
  ASSERT_EQ(n, 4);
  ASSERT_GE(game->IndexCurrentCible(), 0);
  ASSERT_LT(game->IndexCurrentCible(), n);
  // Only the night target keeps its animation sounds.
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(zoneManager->GetCibleVisibleByIndex(i)->isCurrentCibleForNightMode, i == game->IndexCurrentCible());

  const int wrong = (game->IndexCurrentCible() + 1) % n;
  plat::Audio::System()->ClearJournal();
  TapVisible(wrong);
  ASSERT_TRUE(RunUntil([&] { return Voices("ecoute1_") == 1; }, 5)) << "no new request after the wrong tap";
  std::vector<std::string> played = Journal();
  const int bad = IndexOf(played, "sfx_bad");
  const int rate = std::max({IndexOf(played, "rate1_"), IndexOf(played, "rate2_"), IndexOf(played, "rate3_")});
  ASSERT_GE(bad, 0);
  EXPECT_GT(rate, bad);
  EXPECT_GT(IndexOf(played, "ecoute1_"), rate);
  EXPECT_EQ(game->NumberOfTouchedItem(), 2);
  EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), 4);
  ASSERT_TRUE(RunUntil([] { return !Talking(); }, 5));
  Frames(2);

  plat::Audio::System()->ClearJournal();
  TapVisible(game->IndexCurrentCible());
  EXPECT_EQ(game->NumberOfTouchedItem(), 3);
  EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), 3);
  ASSERT_TRUE(RunUntil([&] { return Voices("ecoute1_") == 1; }, 5)) << "no next night target";
  played = Journal();
  EXPECT_LT(IndexOf(played, "3_"), IndexOf(played, "ecoute1_"));
  EXPECT_EQ(Voices("sfx_bad"), 0);
  EXPECT_EQ(Step(), S::Night);
}

// The guide tapped at night asks for the night target again (a 4 s request here): the hint
// sound of the night target waits for the end of that request, then comes as before.
TEST_F(GameSceneNightTest, NoHintSoundOverTheRepeatedNightRequest) {
  testsupport::WriteFile(dir.Path() / "sounds" / "manifest.json", R"({"clips": {"*": 0.2, "ecoute1*": 4}})");
  plat::Assets::SetAudioFolder((dir.Path() / "sounds").string());
  GameScene* game = StartNight(L::Medium, [](CibleDefinition& d) { d.hasSound = true; });
  if (HasFatalFailure()) return;
  CibleController* target = zoneManager->GetCibleVisibleByIndex(game->IndexCurrentCible());
  ASSERT_NE(target, nullptr);
  const std::string key = std::string(ToString(target->cibleDefinition->id)) + "1";
  Seconds(2.5);
  SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked")->Raise(sunny->GetObject().GetRef());
  ASSERT_TRUE(RunUntil([] { return Talking(); }, 1));
  const double requestStart = plat::Audio::System()->Now();
  double requestEnd = 0;
  ASSERT_TRUE(RunUntil([&] {
    requestEnd = plat::Audio::System()->Now();
    return !Talking();
  }, 10));
  EXPECT_GT(requestEnd - requestStart, 3.5);
  Seconds(1.5);
  int after = 0;
  for (const auto& record : plat::Audio::System()->Journal()) {
    if (record.clipName != key || record.startTime < requestStart) continue;
    EXPECT_GE(record.startTime, requestEnd) << "a hint over the guide's request";
    ++after;
  }
  EXPECT_EQ(after, 1) << "the hint comes a second after the request";
}

// On Easy no animal is named and every tap counts. A tap that takes the last animal while the
// previous count is spoken ends the night once: the end-of-night show runs and the step stays
// Puzzle. The show ends with the total, every animal back, the puzzle on the camera button.
TEST_F(GameSceneNightTest, EasyNightCountsEveryTapAndEndsWithThePuzzle) {
  plat::LogCapture log;
  GameScene* game = StartNight(L::Easy);
  if (HasFatalFailure()) return;
  EXPECT_EQ(Voices("ecoute1_") + Voices("cherche"), 0);
  TapVisible(2);
  ASSERT_TRUE(RunUntil([] { return !Talking(); }, 5));
  TapVisible(0);
  ASSERT_TRUE(RunUntil([] { return !Talking(); }, 5));
  EXPECT_EQ(game->NumberOfTouchedItem(), 4);
  // The fifth animal's count is being spoken when the last one is tapped.
  TapVisible(1);
  ASSERT_TRUE(Talking());
  TapVisible(0);
  EXPECT_EQ(Step(), S::Puzzle);
  Seconds(3);
  EXPECT_EQ(Step(), S::Puzzle);
  EXPECT_EQ(log.Count("<color=green>Step: Puzzle</color>"), 1);
  EXPECT_EQ(log.Count("<color=green>Step: Quiz</color>"), 0);

  EXPECT_EQ(game->NumberOfTouchedItem(), 6);
  EXPECT_EQ(countLabel->text, "6");
  // The reward sound, then the total said, then the guide's congratulations.
  const std::vector<std::string> played = Journal();
  const int final = IndexOf(played, "sfx_final");
  ASSERT_GE(final, 0);
  ASSERT_GE(played.size(), static_cast<size_t>(final + 4));
  EXPECT_EQ(played[final + 1].rfind("6_", 0), 0u);
  EXPECT_EQ(played[final + 2].rfind("tulesastoustrouve_", 0), 0u);
  EXPECT_EQ(played[final + 3].rfind("bravoappphoto2_", 0), 0u);
  EXPECT_FALSE(lampButton->ActiveSelf());
  EXPECT_FALSE(darkness->GetObject().ActiveSelf());
  EXPECT_FALSE(preferences->GetIsPuzzleUnlockedForWorld(GameWorldID::dino));
  Seconds(7);
  EXPECT_TRUE(preferences->GetIsPuzzleUnlockedForWorld(GameWorldID::dino));
  EXPECT_EQ(cameraButton->GetComponent<plat::UiImage>()->sprite, puzzlePicture);
  EXPECT_EQ(puzzleIcon->GetComponent<plat::UiImage>()->sprite, puzzlePicture);
  EXPECT_TRUE(cameraButton->ActiveSelf());
  EXPECT_FALSE(puzzleIcon->ActiveSelf());
  EXPECT_FALSE(countDisplay->ActiveSelf());
  EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), 6);
  EXPECT_EQ(Step(), S::Puzzle);
}

// The lamp stays lit 3 s from its first press, then flickers off; a second press during that
// time lights it again without lengthening it; a press after the sequence starts a new one.
TEST_F(GameSceneNightTest, LampTimelineWithADoublePress) {
  StartNight(L::Easy);
  if (HasFatalFailure()) return;
  struct Event {
    double time;
    bool isOn;
  };
  std::vector<Event> events;
  double start = 0;
  auto light = SOManager::Channel<BoolGameEvent>("OnToggleLightOnOff");
  light->AddHandler(this, "probe", [&](bool isOn) { events.push_back({plat::Time::CurrentTime() - start, isOn}); });
  plat::Audio::System()->ClearJournal();
  start = plat::Time::CurrentTime();
  light->Raise(true);
  EXPECT_TRUE(lamp->GetObject().ActiveSelf());
  EXPECT_FALSE(darkness->GetObject().ActiveSelf());
  Seconds(1);
  light->Raise(true);
  Seconds(5);
  // Each wait ends in the first frame past it, so gaps are compared, each within a frame.
  const std::vector<Event> expected = {{0, true},   {1, true},    {3.0, false},
                                       {3.2, true}, {4.0, false}, {4.4, true}, {4.8, false}};
  ASSERT_EQ(events.size(), expected.size());
  EXPECT_NEAR(events[2].time, 3.0, 0.03);
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(events[i].isOn, expected[i].isOn) << "event " << i;
    if (i > 0) {
      EXPECT_NEAR(events[i].time - events[i - 1].time, expected[i].time - expected[i - 1].time, 0.03) << "event " << i;
    }
  }
  EXPECT_EQ(Voices("sfx_light"), 4);
  EXPECT_FALSE(lamp->GetObject().ActiveSelf());
  EXPECT_TRUE(darkness->GetObject().ActiveSelf());

  events.clear();
  start = plat::Time::CurrentTime();
  light->Raise(true);
  Seconds(3.1);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_NEAR(events[1].time, 3.0, 0.03);
  EXPECT_FALSE(events[1].isOn);
}

// After the day's last target: the reward sound, the particles and "bravoappphoto1" at once,
// the camera icon 0.1 s later; at 4.5 s it lands on the camera button, which shows again with
// every animal of the day and the companions of their groups; the photo instruction 4 s later.
TEST_F(GameSceneNightTest, CameraRewardOrderAndCompanionsPlaced) {
  WorldControllerData data = DinoWorld();
  for (auto* zone : {&data.ciblesZoneGauche, &data.ciblesZoneCentre, &data.ciblesZoneDroite})
    for (CiblePosition& slot : *zone) slot.groupID = 1;
  RegisterDinos(Ids(data));
  UseWorld(RegisterWorld(std::move(data)));
  GameScene* game = MakeScene([&](GameScene& g) { AuthorNight(g); });
  RunToSearch();
  for (int k = 0; k < 11; ++k) {
    FindSought();
    if (HasFatalFailure()) return;
  }
  ASSERT_EQ(game->ItemsGroupe().size(), 3u);
  ASSERT_TRUE(RunUntil([&] { return Sought() != nullptr; }));
  Tap(&Sought()->GetObject());
  ASSERT_TRUE(RunUntil([] { return GameStateManager::Instance()->isBobbleHeadEncours; }, 1));
  plat::Audio::System()->ClearJournal();
  CloseCard();
  ASSERT_TRUE(RunUntil([&] { return Step() == S::Photo; }, 1));
  EXPECT_FALSE(gauge->ActiveSelf());
  EXPECT_TRUE(particles->ActiveSelf());
  EXPECT_FALSE(cameraIcon->ActiveSelf());
  EXPECT_FALSE(cameraButton->ActiveSelf());
  Frames(1);
  const std::vector<std::string> played = Journal();
  ASSERT_GE(IndexOf(played, "sfx_final"), 0);
  EXPECT_GT(IndexOf(played, "bravoappphoto1_"), IndexOf(played, "sfx_final"));
  EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), 0);

  Seconds(0.12);
  EXPECT_TRUE(cameraIcon->ActiveSelf());
  Seconds(4.3);
  EXPECT_TRUE(cameraIcon->ActiveSelf());
  EXPECT_FALSE(cameraButton->ActiveSelf());
  Seconds(0.2);
  EXPECT_FALSE(cameraIcon->ActiveSelf());
  EXPECT_FALSE(particles->ActiveSelf());
  EXPECT_TRUE(cameraButton->ActiveSelf());
  const plat::Vector3 landed = cameraIcon->GetTransform().Position();
  const plat::Vector3 button = cameraButton->GetTransform().Position();
  EXPECT_NEAR(landed.x, button.x, 1e-3);
  EXPECT_NEAR(landed.y, button.y, 1e-3);
  EXPECT_NEAR(cameraIcon->GetTransform().LocalScale().x, 0.6f, 1e-4);
  ASSERT_TRUE(RunUntil([&] { return zoneManager->GetNbCiblesLoading() == 0; }, 2));
  EXPECT_EQ(zoneManager->GetNbCiblesVisibles(), 15);
  EXPECT_EQ(zoneManager->GetCurrentCibles().size(), 15u);

  plat::Audio::System()->ClearJournal();
  Seconds(3.5);
  EXPECT_EQ(Voices("prendrephoto1_"), 0);
  Seconds(1);
  EXPECT_EQ(Voices("prendrephoto1_"), 1);
}

}  // namespace
