// The guide's named sequences, heard through the audio play journal with the shipped sound
// manifest and the generated pictures: the word order, articles and counts of each language,
// the child's recording in place of a name, the bubbles by level, the talking flag over a whole
// sequence, the languages of a real profile, and the content every sequence can ask for.

#include "game/sunny_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "common/cible_definition.h"
#include "common/voice_type.h"
#include "common/world_menu_definition.h"
#include "frame/audio/game_utils.h"
#include "frame/core/game_state_manager.h"
#include "platform/assets/sprite_folder.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/audio/wav_file.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "profiles/file_manager.h"
#include "profiles/preferences_manager.h"
#include "profiles/target_manager.h"
#include "tests/frame/audio/audio_test_support.h"
#include "tests/game/bubble_fixture.h"
#include "tests/game/sprite_fixture.h"
#include "tests/profiles/preferences_testing.h"

namespace {

namespace fs = std::filesystem;
using gametest::Anim;

constexpr CibleDefinitionID kPlural = CibleDefinitionID::dino_gallimimus;      // "isNomAuPluriel"
constexpr CibleDefinitionID kSingular = CibleDefinitionID::dino_brachiosaure;  // one animal

// These are language settings, not clip suffixes: the clips for "zh-Hans" end in "_cmn", so a key
// has to go through GetFileNameForVoice or a mapping instead of gluing one of these on.
const char* const kLanguages[] = {"en", "es", "fr", "de", "pt", "it", "ru", "zh-Hans", "ko", "ja"};

// Publishes a fresh menu entry holding just the world. The targets are not ready on return, so
// callers step frames until TargetManager reports them loaded.
void ChooseWorld(GameWorldID world) {
  auto entry = std::make_shared<WorldMenuDefinition>();
  entry->gameWorldID = world;
  GameStateManager::Instance()->SetCurrentWorldMenuDefinition(entry);
}

// A guide with its three bubbles in a runtime that plays the shipped sounds, with the dinosaur
// world's targets loaded and a profile folder of its own (profile 1).
class SunnySequencesTest : public audiotest::AudioFixture {
 protected:
  // The base set-up comes first, since the folder and the frame stepping used below are inherited
  // from it.
  void SetUp() override {
    AudioFixture::SetUp();
    plat::Assets::SetAudioFolder(plat::AudioClipProvider::DefaultFolder());
    _savedLanguage = PreferencesManager::languageForInstructionStandIn;
    _savedData = plat::Paths::PersistentDataPath();
    plat::Paths::SetPersistentDataPath((dir.Path() / "data").string());
    // User 1 is what makes the "user_1" folder in RecordingPath the one the guide looks in.
    FileManager::Instance()->SetCurrentUserProvider([] { return 1; });

    ChooseWorld(GameWorldID::dino);
    TargetManager* targets = TargetManager::Instance();
    // The wait is capped at ten frames, so a load that does not finish fails the assertion below
    // instead of hanging the run.
    for (int i = 0; i < 10 && !targets->isLoaded(); ++i) Step();
    ASSERT_TRUE(targets->isLoaded());

    plat::Object* root = plat::Object::Create("Canvas");
    root->AddComponent<plat::Canvas>();
    bubbles = gametest::Bubbles::Make(root);
    // The guide's generated pictures, so that its animation runs without complaint.
    auto def = std::make_shared<AnimDefinition>();
    def->frames = {"sunny_0", "sunny_1", "sunny_2"};
    def->animations = {Anim("normal", 1, 1, {"normal"}), Anim("parle", 2, 2, {"parle"}),
                       Anim("tourne", 3, 3, {"tourne"})};
    plat::Object* guide = plat::Object::Create("Sunny", root);
    guide->AddComponent<plat::UiImage>();
    sunny = guide->AddComponentWith<SunnyController>([&](SunnyController& s) {
      s.animDefinition = def;
      s._bulleTexte = bubbles.texte;
      s._bulleImage = bubbles.image;
      s._bulleChiffre = bubbles.chiffre;
    });
    // The flag sits in a singleton that outlives the guide. A value left up by an earlier test
    // would spoil the first Talking check.
    GameStateManager::Instance()->isSunnyTalking = false;
    Step();
  }
  void TearDown() override {
    PreferencesManager::languageForInstructionStandIn = _savedLanguage;
    plat::Paths::SetPersistentDataPath(_savedData);
    AudioFixture::TearDown();
  }

  // Switches the language of the guide already made and empties the journal, so that Played
  // reports just what is said from here on.
  void Speak(const std::string& language) {
    PreferencesManager::languageForInstructionStandIn = language;
    System().ClearJournal();
  }
  static bool Talking() { return GameStateManager::Instance()->isSunnyTalking; }

  // Steps until the sequence ends; the talking flag must hold on every frame until then.
  void RunToEnd(const plat::RoutineHandle& handle, const std::string& what, int maxFrames = 1200) {
    int frames = 0;
    while (handle.IsRunning() && frames < maxFrames) {
      ASSERT_TRUE(Talking()) << what << ": flag dropped at frame " << frames;
      Step();
      ++frames;
    }
    ASSERT_FALSE(handle.IsRunning()) << what << ": still running";
    EXPECT_FALSE(Talking()) << what;
    EXPECT_EQ(sunny->CurrentSound(), "") << what;
  }
  // The clips started since the last Speak, in order.
  std::vector<std::string> Played() const {
    std::vector<std::string> clips;
    for (const auto& record : plat::Audio::System()->Journal()) clips.push_back(record.clipName);
    return clips;
  }
  // Taken from the same journal in the same order as Played, so one index means the same clip in
  // both lists.
  std::vector<std::string> PlayedGroups() const {
    std::vector<std::string> groups;
    for (const auto& record : plat::Audio::System()->Journal()) groups.push_back(record.groupName);
    return groups;
  }
  // Warnings and errors both count. Each offending line adds its own failure without stopping, so
  // one run shows them all.
  static void ExpectNoWarning(const plat::LogCapture& log, const std::string& what) {
    for (const plat::LogLine& line : log.Lines())
      if (line.level != plat::LogLevel::Info) ADD_FAILURE() << what << ": " << line.text;
  }
  // A hidden bubble stays active but is parked at local x 1000, so its position is what tells
  // whether the child sees it.
  bool BubbleShown() const { return bubbles.image->GetTransform().LocalPosition().x != 1000; }

  // For kSingular this gives data/user_1/sounds/dino_brachiosaure_sfxuser.wav, and the journal
  // shows the recording under that file name without its extension.
  fs::path RecordingPath(CibleDefinitionID cible) const {
    return dir.Path() / "data" / "user_1" / "sounds" / (std::string(ToString(cible)) + "_sfxuser.wav");
  }

  gametest::Bubbles bubbles;
  // Belongs to the "Sunny" object, not to the fixture. Once a test destroys that object, this
  // pointer must not be followed.
  SunnyController* sunny = nullptr;

 private:
  std::string _savedLanguage;
  std::string _savedData;
};

// A request key is "cherche1" .. "cherche3" in the language's code.
bool IsRequest(const std::string& clip, const std::string& code) {
  return clip == "cherche1_" + code || clip == "cherche2_" + code || clip == "cherche3_" + code;
}

// Each language is asked for a plural and a singular name. Korean and Japanese put the name before
// the request, while German, Russian and Korean use the "noart" clip of the name. For Korean and
// one animal, the journal must hold dino_brachiosaure1_noart_ko, then one of cherche1_ko to
// cherche3_ko.
TEST_F(SunnySequencesTest, AskingForATargetFollowsTheLanguageOrderAndArticles) {
  struct Case {
    std::string language;
    CibleDefinitionID cible;
    // "request" stands for the request key; a plural name is always asked with "cherche1".
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases = {
      {"fr", kPlural, {"cherche1_fr", "dino_gallimimus1_fr"}},
      {"fr", kSingular, {"request", "dino_brachiosaure1_fr"}},
      {"de", kPlural, {"cherche1_de", "dino_gallimimus1_noart_de"}},
      {"de", kSingular, {"request", "dino_brachiosaure1_noart_de"}},
      {"ru", kPlural, {"cherche1_ru", "dino_gallimimus1_noart_ru"}},
      {"ru", kSingular, {"request", "dino_brachiosaure1_noart_ru"}},
      {"ko", kPlural, {"dino_gallimimus1_noart_ko", "cherche1_ko"}},
      {"ko", kSingular, {"dino_brachiosaure1_noart_ko", "request"}},
      {"ja", kPlural, {"dino_gallimimus1_ja", "cherche1_ja"}},
      {"ja", kSingular, {"dino_brachiosaure1_ja", "request"}},
      {"zh-Hans", kPlural, {"cherche1_cmn", "dino_gallimimus1_cmn"}},
      {"zh-Hans", kSingular, {"request", "dino_brachiosaure1_cmn"}},
  };
  for (const Case& c : cases) {
    const std::string what = c.language + " " + std::string(ToString(c.cible));
    const std::string code = c.language == "zh-Hans" ? "cmn" : c.language;
    Speak(c.language);
    // Opened anew for each case, so a complaint is charged to the language and target that caused
    // it.
    plat::LogCapture log;
    plat::RoutineHandle h = sunny->AddSpeechCherche(c.cible, PreferencesDifficultyLevel::Medium);
    // The talking animation can only be seen mid-sequence: by the end of RunToEnd the guide must
    // be back to "normal".
    Step(3);
    EXPECT_EQ(sunny->CurrentActionName(), "parle") << what;
    RunToEnd(h, what);
    EXPECT_EQ(sunny->CurrentActionName(), "normal") << what;
    const std::vector<std::string> played = Played();
    // Fatal, because the loop below reads both entries.
    ASSERT_EQ(played.size(), 2u) << what;
    for (size_t i = 0; i < 2; ++i) {
      if (c.expected[i] == "request")
        EXPECT_TRUE(IsRequest(played[i], code)) << what << ": " << played[i];
      else
        EXPECT_EQ(played[i], c.expected[i]) << what;
    }
    // Spoken names and requests both play in the "Voice" group; a child's recording goes to
    // "Other" instead.
    EXPECT_EQ(PlayedGroups(), (std::vector<std::string>{"Voice", "Voice"})) << what;
    ExpectNoWarning(log, what);
  }
}

// Gathers the first clip of 60 requests for each name in a set. If the three requests are equally
// likely, the chance that one of them stays unheard in 60 draws is about 3 * (2/3)^60, under one
// in a billion, so the exact comparison is stable.
TEST_F(SunnySequencesTest, APluralNameIsAlwaysAskedWithTheFirstRequestAnyOtherWithAllThree) {
  Speak("fr");
  std::set<std::string> singular, plural;
  for (int i = 0; i < 60; ++i) {
    for (CibleDefinitionID cible : {kSingular, kPlural}) {
      // Emptied before each request, so that the single entry expected below belongs to this one.
      System().ClearJournal();
      sunny->AddSpeechCherche(cible, PreferencesDifficultyLevel::Medium);
      Step(3);  // the picture list has loaded and the request plays
      // Cut off before the name starts, which leaves one clip in the journal and keeps the 120
      // requests short.
      sunny->StopSpeech();
      ASSERT_EQ(Played().size(), 1u);
      (cible == kPlural ? plural : singular).insert(Played()[0]);
    }
  }
  EXPECT_EQ(plural, (std::set<std::string>{"cherche1_fr"}));
  EXPECT_EQ(singular, (std::set<std::string>{"cherche1_fr", "cherche2_fr", "cherche3_fr"}));
}

TEST_F(SunnySequencesTest, TheChildsRecordingReplacesTheSpokenNameInItsPlace) {
  fs::create_directories(RecordingPath(kSingular).parent_path());
  ASSERT_TRUE(plat::WavFile::Write(RecordingPath(kSingular).string(),
                                   *plat::AudioClip::Silent("recording", 44000, 1, 22000)));
  // One language with the name last and one with it first, to show that the recording takes the
  // place of the name and not a fixed position.
  for (const std::string language : {"fr", "ko"}) {
    Speak(language);
    plat::LogCapture log;
    plat::RoutineHandle h = sunny->AddSpeechCherche(kSingular, PreferencesDifficultyLevel::Easy);
    RunToEnd(h, language);
    const std::vector<std::string> played = Played();
    ASSERT_EQ(played.size(), 2u) << language;
    // The name is at index 0 in Korean and 1 in French, so 1 - name is the index of the request.
    const size_t name = language == "ko" ? 0 : 1;
    EXPECT_EQ(played[name], "dino_brachiosaure_sfxuser") << language;
    EXPECT_EQ(PlayedGroups()[name], "Other") << language;
    EXPECT_TRUE(IsRequest(played[1 - name], language)) << played[1 - name];
    ExpectNoWarning(log, language);
  }

  // Another target keeps its spoken name.
  Speak("fr");
  RunToEnd(sunny->AddSpeechCherche(kPlural, PreferencesDifficultyLevel::Easy), "plural");
  EXPECT_EQ(Played(), (std::vector<std::string>{"cherche1_fr", "dino_gallimimus1_fr"}));
}

// The recording plays in the "Other" group, so a stop that reached only the "Voice" group would
// leave it sounding. With the name first in Japanese, three frames are enough to hear it; in
// French the request would still be playing.
TEST_F(SunnySequencesTest, StopSpeechSilencesTheRecordingToo) {
  fs::create_directories(RecordingPath(kSingular).parent_path());
  ASSERT_TRUE(plat::WavFile::Write(RecordingPath(kSingular).string(),
                                   *plat::AudioClip::Silent("recording", 44000, 1, 88000)));
  Speak("ja");  // the name comes first
  sunny->AddSpeechCherche(kSingular, PreferencesDifficultyLevel::Medium);
  Step(3);
  ASSERT_TRUE(AudioManager::IsSoundPlayingByName("dino_brachiosaure_sfxuser"));
  sunny->StopSpeech();
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("dino_brachiosaure_sfxuser"));
  EXPECT_FALSE(Talking());
}

TEST_F(SunnySequencesTest, AnUnreadableRecordingIsReportedAndTheSpokenNameIsSaid) {
  // An output stream does not create missing folders. Without this line no file would be written,
  // and the test would pass through the case of no recording at all.
  fs::create_directories(RecordingPath(kSingular).parent_path());
  std::ofstream(RecordingPath(kSingular)) << "not a wave file";
  Speak("fr");
  plat::LogCapture log;
  RunToEnd(sunny->AddSpeechCherche(kSingular, PreferencesDifficultyLevel::Medium), "broken");
  ASSERT_EQ(Played().size(), 2u);
  EXPECT_EQ(Played()[1], "dino_brachiosaure1_fr");
  // The report must name the file; its wording is left free. ExpectNoWarning has no place here,
  // since a complaint is what the test wants.
  EXPECT_TRUE(log.Contains("dino_brachiosaure_sfxuser.wav"));
}

// Hard shows no picture by day or by night; the other cases show it. BubbleShown is read after the
// sequence has ended, which is what proves that the picture stays.
TEST_F(SunnySequencesTest, TheTargetsPictureShowsBelowHardDimmedAtNightAndStays) {
  struct Case {
    PreferencesDifficultyLevel level;
    bool isNight;
    bool shown;
  };
  for (const Case& c : {Case{PreferencesDifficultyLevel::Easy, false, true},
                        Case{PreferencesDifficultyLevel::Medium, false, true},
                        Case{PreferencesDifficultyLevel::Hard, false, false},
                        Case{PreferencesDifficultyLevel::Medium, true, true},
                        Case{PreferencesDifficultyLevel::Hard, true, false}}) {
    const std::string what = std::to_string(static_cast<int>(c.level)) + (c.isNight ? " night" : " day");
    // The bubble outlives its sequence, so without this the Hard case would find the picture left
    // by the Medium one before it.
    bubbles.image->HideBulle();
    Speak("fr");
    plat::LogCapture log;
    plat::RoutineHandle h = c.isNight ? sunny->AddSpeechChercheNuit(kSingular, c.level)
                                      : sunny->AddSpeechCherche(kSingular, c.level);
    RunToEnd(h, what);
    EXPECT_EQ(BubbleShown(), c.shown) << what;
    if (c.shown) {
      // Fatal, because the next line reads the sprite's name.
      ASSERT_NE(bubbles.picture->sprite, nullptr) << what;
      EXPECT_EQ(bubbles.picture->sprite->Name(), "dino_brachiosaure1_bulle") << what;
      EXPECT_FLOAT_EQ(bubbles.picture->GetTransform().LocalScale().x, 0.75f) << what;
      // The opposite of the nightfall bubble, which must ignore the night.
      EXPECT_FALSE(bubbles.image->IsIgnoreNight()) << what << ": dimmed with the lamp off";
    }
    if (c.isNight) {
      // At night the guide says this one clip, with neither a request nor the target's name, so
      // the picture alone tells which animal is meant.
      EXPECT_EQ(Played(), (std::vector<std::string>{"ecoute1_fr"})) << what;
    }
    // The sequence must give back the picture list by its end, even while the bubble still shows a
    // picture from it. A count above 0 would mean one more list held after each request.
    EXPECT_EQ(plat::Assets::ReferenceCount<plat::SpriteList>("dino_brachiosaure1"), 0) << what << ": released";
    ExpectNoWarning(log, what);
  }
}

// Chinese has a clip of its own for 2 and otherwise follows the number with a classifier, Korean
// says no count, and French and Japanese say the number alone. For "zh-Hans" and 12 the journal
// holds five clips: regarde_cmn, nuittombe1_cmn, nuittombe2_cmn, 12_cmn and zh_classificateur_cmn.
TEST_F(SunnySequencesTest, NightfallSaysTheCountByTheLanguagesRules) {
  struct Case {
    std::string language;
    int32_t nbCibles;
    std::vector<std::string> count;
  };
  const std::vector<Case> cases = {
      {"zh-Hans", 2, {"zh_2siGe_cmn"}},
      {"zh-Hans", 3, {"3_cmn", "zh_classificateur_cmn"}},
      {"zh-Hans", 12, {"12_cmn", "zh_classificateur_cmn"}},
      {"ko", 3, {}},
      {"fr", 7, {"7_fr"}},
      {"ja", 2, {"2_ja"}},
  };
  const BulleSprites nuit = {gametest::Picture(2, 2)};
  // Two pictures, so that the bubble has something to alternate between once the speech is over.
  const BulleSprites touch = {gametest::Picture(3, 3), gametest::Picture(4, 4)};
  for (const Case& c : cases) {
    const std::string what = c.language + " " + std::to_string(c.nbCibles);
    const std::string code = c.language == "zh-Hans" ? "cmn" : c.language;
    Speak(c.language);
    plat::LogCapture log;
    RunToEnd(sunny->AddSpeechNuitTombe(c.nbCibles, nuit, touch), what);
    std::vector<std::string> expected = {"regarde_" + code, "nuittombe1_" + code, "nuittombe2_" + code};
    // An empty count, as in Korean, adds nothing, and just the three opening clips are expected.
    expected.insert(expected.end(), c.count.begin(), c.count.end());
    EXPECT_EQ(Played(), expected) << what;
    EXPECT_EQ(sunny->CurrentActionName(), "normal") << what;
    EXPECT_TRUE(bubbles.image->IsCycling() && bubbles.image->IsLoop()) << what << ": the touch pictures cycle on";
    EXPECT_TRUE(bubbles.image->IsIgnoreNight()) << what;
    ExpectNoWarning(log, what);
  }
}

TEST_F(SunnySequencesTest, ACountLeavesTheAnimationAsItIsAndHidesItsNumberAfterwards) {
  Speak("fr");
  // Starting from "tourne" exposes both possible mistakes: a switch to "parle" while counting and
  // a return to "normal" afterwards.
  sunny->ActionTourne();
  plat::RoutineHandle h = sunny->AddSpeechChiffre(4);
  Step(2);
  EXPECT_EQ(sunny->CurrentActionName(), "tourne");
  EXPECT_TRUE(bubbles.chiffre->IsShown());
  EXPECT_EQ(bubbles.chiffre->CurrentText(), "4");
  // CurrentSound gives the plain identifier, while the journal below holds the clip with its
  // language, "4_fr".
  EXPECT_EQ(sunny->CurrentSound(), "4");
  RunToEnd(h, "count");
  EXPECT_EQ(sunny->CurrentActionName(), "tourne");
  EXPECT_FALSE(bubbles.chiffre->IsShown());
  EXPECT_EQ(Played(), (std::vector<std::string>{"4_fr"}));
}

// Korean names the zone first, and Japanese wraps it between two halves of a sentence. For the
// cameraman, "regardebien" opens in each language, then Korean and Japanese put him before the
// request; German, Russian and Korean drop his article.
TEST_F(SunnySequencesTest, ANewZoneAndTheCameramanFollowTheLanguageOrder) {
  struct Case {
    std::string language;
    std::vector<std::string> zone, cameraman;
  };
  const std::vector<Case> cases = {
      {"fr", {"tuasdebloque1_fr", "dino_volcan_fr"}, {"regardebien_fr", "cherche1_fr", "cameraman_fr"}},
      {"de", {"tuasdebloque1_de", "dino_volcan_de"}, {"regardebien_de", "cherche1_de", "cameraman_noart_de"}},
      {"ru", {"tuasdebloque1_ru", "dino_volcan_ru"}, {"regardebien_ru", "cherche1_ru", "cameraman_noart_ru"}},
      {"ko", {"dino_volcan_ko", "tuasdebloque1_ko"}, {"regardebien_ko", "cameraman_noart_ko", "cherche1_ko"}},
      {"ja",
       {"tuasdebloque1_ja", "dino_volcan_ja", "ja_tuasdebloque1suite_ja"},
       {"regardebien_ja", "cameraman_ja", "cherche1_ja"}},
      {"zh-Hans", {"tuasdebloque1_cmn", "dino_volcan_cmn"}, {"regardebien_cmn", "cherche1_cmn", "cameraman_cmn"}},
  };
  const BulleSprites cameramen = {gametest::Picture(5, 5), gametest::Picture(6, 6)};
  for (const Case& c : cases) {
    Speak(c.language);
    plat::LogCapture log;
    // The zone voice is passed with its world in front, the same "world_zone" form that the
    // content test at the end builds from the world files.
    RunToEnd(sunny->AddSpeechNextZone("dino_volcan"), c.language + " zone");
    EXPECT_EQ(Played(), c.zone) << c.language;

    // The second sequence of the case starts with a hidden bubble and an empty journal, so the
    // checks below see the cameraman alone. The language is kept.
    bubbles.image->HideBulle();
    System().ClearJournal();
    RunToEnd(sunny->AddSpeechCameraman(cameramen, false), c.language + " cameraman");
    EXPECT_EQ(Played(), c.cameraman) << c.language;
    EXPECT_EQ(bubbles.picture->sprite, cameramen[0]) << c.language;
    EXPECT_TRUE(BubbleShown()) << c.language;
    ExpectNoWarning(log, c.language);
  }

  Speak("fr");
  bubbles.image->HideBulle();
  // With true as the second argument the whole speech shrinks to one clip, without request or
  // name, but the picture is still shown.
  RunToEnd(sunny->AddSpeechCameraman(cameramen, true), "retry");
  EXPECT_EQ(Played(), (std::vector<std::string>{"reessaye_fr"}));
  EXPECT_TRUE(BubbleShown());
  EXPECT_EQ(sunny->CurrentActionName(), "normal");
}

// The flag lives in GameStateManager and survives the guide. Left up by a sequence cut short, it
// would tell the next scene that a guide is still talking.
TEST_F(SunnySequencesTest, AGuideGoneWithItsSceneLeavesTheTalkingFlagDown) {
  Speak("fr");
  sunny->AddSpeechNuitTombe(3, {gametest::Picture(2, 2)}, {gametest::Picture(3, 3)});
  Step(5);
  ASSERT_TRUE(Talking());
  plat::Object::Destroy(&sunny->GetObject());
  Step(2);
  EXPECT_FALSE(Talking());
}

// With the preference store: the guide takes the active profile's instruction and name
// languages when it is created, and the recording from that profile's folder.
class SunnySequencesWithProfileTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    plat::Assets::Reset();
    store = Launch();
    ASSERT_NE(store, nullptr);
    plat::Assets::SetAudioFolder(plat::AudioClipProvider::DefaultFolder());
    // This fixture is built on PreferencesTest and not on AudioFixture, so it has to make the
    // audio manager itself.
    plat::Object* audio = plat::Object::Create("AudioManager");
    audio->DontDestroyOnLoad();
    audio->AddComponent<AudioManager>();
    ChooseWorld(GameWorldID::dino);
    TargetManager* targets = TargetManager::Instance();
    for (int i = 0; i < 10 && !targets->isLoaded(); ++i) Step();
    ASSERT_TRUE(targets->isLoaded());
  }
  void TearDown() override {
    plat::Assets::Reset();
    PreferencesTest::TearDown();
  }
  void Step(int frames = 1) { Rt().StepFrames(frames, audiotest::kFrame); }
  // Call it after the profile's languages are set, because later changes do not reach the guide.
  // It has no bubbles, so tests here can check what is said but not what is shown.
  SunnyController* MakeGuide() {
    auto def = std::make_shared<AnimDefinition>();
    def->frames = {"sunny_0", "sunny_1"};
    def->animations = {Anim("normal", 1, 1, {"normal"}), Anim("parle", 2, 2, {"parle"})};
    plat::Object* root = plat::Object::Create("Canvas");
    root->AddComponent<plat::Canvas>();
    plat::Object* guide = plat::Object::Create("Sunny", root);
    guide->AddComponent<plat::UiImage>();
    return guide->AddComponentWith<SunnyController>([&](SunnyController& s) { s.animDefinition = def; });
  }
  std::vector<std::string> AskFor(SunnyController* guide, CibleDefinitionID cible) {
    plat::Audio::System()->ClearJournal();
    plat::RoutineHandle h = guide->AddSpeechCherche(cible, PreferencesDifficultyLevel::Medium);
    for (int i = 0; i < 600 && h.IsRunning(); ++i) Step();
    // Not a fatal assertion, since those can only be used in functions that return void.
    EXPECT_FALSE(h.IsRunning());
    std::vector<std::string> clips;
    for (const auto& record : plat::Audio::System()->Journal()) clips.push_back(record.clipName);
    return clips;
  }

  PreferencesManager* store = nullptr;
};

TEST_F(SunnySequencesWithProfileTest, NamesComeInTheProfilesNameLanguageAsReadAtCreation) {
  const int32_t id = store->currentUserId;
  store->SetLanguageForInstructionForUserId(id, "de");
  // The first language of the list is the one used for names, here "en".
  store->SetLanguageOrderForNameForUserId(id, {"en", "de"});
  SunnyController* guide = MakeGuide();
  Step();
  ASSERT_TRUE(guide->IsLanguagesRead());
  EXPECT_EQ(guide->LanguageForName(), "en");

  plat::LogCapture log;
  // Two settings meet in the second clip: the German instructions choose "noart", and the name
  // language gives the ending "_en".
  std::vector<std::string> played = AskFor(guide, kPlural);
  EXPECT_EQ(played, (std::vector<std::string>{"cherche1_de", "dino_gallimimus1_noart_en"}))
      << "German leaves out the article, whatever the name language";

  // A change of the profile after the guide was made does not reorder or rename what it says.
  store->SetLanguageForInstructionForUserId(id, "ja");
  // Had the guide read the new setting, the name would come first, without "noart", and the
  // request would be cherche1_ja.
  played = AskFor(guide, kPlural);
  EXPECT_EQ(played, (std::vector<std::string>{"cherche1_de", "dino_gallimimus1_noart_en"}));

  // The profile's own recording, from its folder.
  const fs::path recording = UserFolder(id) / "sounds" / "dino_gallimimus_sfxuser.wav";
  // Written after the guide was made and still heard, so recordings are looked up at each request,
  // unlike the languages.
  ASSERT_TRUE(plat::WavFile::Write(recording.string(), *plat::AudioClip::Silent("recording", 44000, 1, 22000)));
  played = AskFor(guide, kPlural);
  EXPECT_EQ(played, (std::vector<std::string>{"cherche1_de", "dino_gallimimus_sfxuser"}));
  // Only errors fail this test; warnings pass, unlike in ExpectNoWarning.
  for (const plat::LogLine& line : log.Lines())
    if (line.level == plat::LogLevel::Error) ADD_FAILURE() << line.text;
}

// The content a sequence can ask for, in every instruction language: each sentence of the
// guide (with those the game gives it around the night), every count up to all the animals of
// the largest world, each world's zone voices, and each target's bubble picture in the
// generated pictures.
TEST_F(SunnySequencesTest, ContentHoldsEverythingASequenceCanAskFor) {
  plat::AudioClipProvider sounds(plat::AudioClipProvider::DefaultFolder());
  std::vector<std::string> missing;
  // Collects what is absent instead of failing at once, so that one run lists all the clips still
  // to be supplied.
  auto check = [&](const std::string& key) {
    if (!sounds.Has(key)) missing.push_back(key);
  };

  int mostAnimals = 0;
  // This one has no world in front and is there from the start, which is why the check after the
  // loop asks for more than one entry.
  std::vector<std::string> zones = {"nouvellezone"};
  TargetManager* targets = TargetManager::Instance();
  for (const TargetManagerReference& reference : TargetManager::DinoTargetDatabaseRefs()) {
    ChooseWorld(reference.gameWorldID);
    // One frame is stepped before isLoaded is asked, because it could still be true for the
    // previous world and end the wait at once.
    Step();
    for (int i = 0; i < 10 && !targets->isLoaded(); ++i) Step();
    ASSERT_TRUE(targets->isLoaded()) << ToString(reference.gameWorldID);
    int animals = 0;
    // Adds up the animals and not the targets: pluriel values of 1, 1 and 4 make 6.
    for (const CibleDefinitionRef& definition : targets->GetAll()) animals += definition->pluriel;
    mostAnimals = std::max(mostAnimals, animals);

    const std::string world(ToString(reference.gameWorldID));
    for (const auto& file : fs::directory_iterator(fs::path(plat::Paths::ContentPath()) / "worlds" / world)) {
      std::ifstream in(file.path());
      // With exceptions turned off, a file that is not valid JSON gives a discarded value. That is
      // not an object, so the next line skips it.
      const nlohmann::json worldData = nlohmann::json::parse(in, nullptr, false);
      if (!worldData.is_object() || !worldData.contains("worldController")) continue;
      const nlohmann::json& data = worldData["worldController"];
      for (const char* field : {"sonZoneGauche", "sonZoneCentre", "sonZoneDroite"}) {
        // The order matters: the field may be read only once it is known to exist, and taken as a
        // string only once it is known to be one. An empty name is skipped, as it would give a key
        // such as "dino_" that stands for no zone.
        if (data.is_object() && data.contains(field) && data[field].is_string() &&
            !data[field].get<std::string>().empty())
          zones.push_back(world + "_" + data[field].get<std::string>());
      }
    }
  }
  // These two checks keep the test from passing on nothing: without animals only the count 0 would
  // be looked up, and without zones only the seeded entry.
  ASSERT_GT(mostAnimals, 0);
  ASSERT_GT(zones.size(), 1u);

  const char* sentences[] = {"cherche1", "cherche2", "cherche3", "ecoute1", "bravo1", "bravo2", "bravo3", "bravo4",
                             "tuasdebloque1", "regarde", "nuittombe1", "nuittombe2", "reessaye", "regardebien",
                             "cameraman", "cameraman_noart",
                             // and what the game has the guide say around the night
                             "bravoappphoto1", "bravoappphoto2", "nuit1", "nuit2", "rate1", "rate2", "rate3",
                             "tulesastoustrouve"};
  for (const char* language : kLanguages) {
    // Builds the key with the game's own function, so the test follows the same language suffixes
    // as the guide.
    auto key = [language](const std::string& id) {
      return GameUtils::GetFileNameForVoice(id, language, VoiceType::Instruction, 0);
    };
    for (const char* sentence : sentences) check(key(sentence));
    for (const std::string& zone : zones) check(key(zone));
    // Starts at 0 and includes the largest total itself.
    for (int n = 0; n <= mostAnimals; ++n) check(key(std::to_string(n)));
  }
  // These are complete keys that belong to one language each, so they are looked up as they stand.
  for (const char* special : {"ja_tuasdebloque1suite_ja", "zh_2siGe_cmn", "zh_classificateur_cmn"}) check(special);
  // Compared with an empty list, and not just tested for emptiness, so that a failure prints the
  // keys.
  EXPECT_EQ(missing, std::vector<std::string>{});

  const std::string generated = plat::Paths::GeneratedPath();
  // Fatal, so that a generator that was not run gives this one message and not a list of all the
  // targets.
  ASSERT_TRUE(fs::exists(generated + "/sprites/manifest.json")) << "the picture generator has not run";
  const plat::SpriteFolder pictures(generated);
  std::vector<std::string> missingPictures;
  for (const TargetManagerReference& reference : TargetManager::DinoTargetDatabaseRefs()) {
    // Goes through the identifiers of each world, so no world has to be chosen or loaded here.
    for (CibleDefinitionID id : CibleDefinitionIDsOfWorld(reference.gameWorldID)) {
      const std::string name(ToString(id));
      // For dino_brachiosaure this loads the list "dino_brachiosaure1" and looks in it for
      // "dino_brachiosaure1_bulle", the picture the bubble test expects. A list that cannot be
      // loaded counts as missing too.
      auto list = pictures.LoadList(name + "1");
      if (!list || !list->Find(name + "1_bulle")) missingPictures.push_back(name + "1");
    }
  }
  EXPECT_EQ(missingPictures, std::vector<std::string>{});
}

}  // namespace
