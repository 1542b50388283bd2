// The card's voice recorder on the stepped clock, with the shipped voices, the runtime's mixer
// and a microphone whose signal is a constant: the first-time help, the record sequence under
// each permission state, the file it writes, failures that keep what was there, play and delete.

#include "collection/bobble_head_audio_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "game/sunny_controller.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/audio/wav_file.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "profiles/file_manager.h"
#include "profiles/preferences_manager.h"
#include "services/permission_helper_zub.h"
#include "tests/frame/audio/audio_test_support.h"
#include "tests/game/bubble_fixture.h"
#include "tests/game/sprite_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr CibleDefinitionID kTarget = CibleDefinitionID::dino_brachiosaure;
constexpr const char* kRecordingClip = "dino_brachiosaure_sfxuser";
// What the test microphone hears: 0.5, written as 16384.
constexpr float kSignal = 0.5f;

class BobbleHeadAudioRecorderTest : public audiotest::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    _savedLanguage = PreferencesManager::languageForInstructionStandIn;
    _savedData = plat::Paths::PersistentDataPath();
    PreferencesManager::languageForInstructionStandIn = "fr";
    plat::Paths::SetPersistentDataPath((dir.Path() / "data").string());
    BobbleHeadAudioRecorder::SetMicrophonePermissionCheck(&PermissionHelperZub::CheckMicrophonePermissions);
    BuildScene(false);
  }
  void TearDown() override {
    if (_recorded) _recorded->RemoveHandler(this, "journal");
    BobbleHeadAudioRecorder::SetMicrophonePermissionCheck(nullptr);
    PreferencesManager::languageForInstructionStandIn = _savedLanguage;
    plat::Paths::SetPersistentDataPath(_savedData);
    AudioFixture::TearDown();
  }

  // A fresh run of the app: the runtime, the audio manager, the guide and the panel, and a
  // microphone that hears kSignal (or refuses every capture).
  void NewRun(bool isRefusingDevice) {
    if (_recorded) _recorded->RemoveHandler(this, "journal");
    _recorded.reset();
    rt.reset();
    rt = std::make_unique<plat::Runtime>();
    manager = MakeManager();
    BuildScene(isRefusingDevice);
  }

  void BuildScene(bool isRefusingDevice) {
    plat::Assets::SetAudioFolder(plat::AudioClipProvider::DefaultFolder());
    FileManager::Instance()->SetCurrentUserProvider([] { return 1; });
    _recorded = SOManager::Channel<IntGameEvent>("OnRecordAudioForCible");
    ASSERT_NE(_recorded, nullptr);
    raised.clear();
    _recorded->AddHandler(this, "journal", [this](const int& id) { raised.push_back(id); });

    plat::Microphone::CaptureControl control;
    if (isRefusingDevice) control.start = [](int) { return false; };
    System().Mic().AddDevice("mic", [](double) { return kSignal; }, control);

    plat::Object* root = plat::Object::Create("Canvas");
    root->AddComponent<plat::Canvas>();
    gametest::Bubbles bubbles = gametest::Bubbles::Make(root);
    auto def = std::make_shared<AnimDefinition>();
    def->frames = {"sunny_0", "sunny_1", "sunny_2"};
    def->animations = {gametest::Anim("normal", 1, 1, {"normal"}), gametest::Anim("parle", 2, 2, {"parle"}),
                       gametest::Anim("tourne", 3, 3, {"tourne"})};
    plat::Object* guide = plat::Object::Create("Sunny", root);
    guide->AddComponent<plat::UiImage>();
    sunny = guide->AddComponentWith<SunnyController>([&](SunnyController& s) {
      s.animDefinition = def;
      s._bulleTexte = bubbles.texte;
      s._bulleImage = bubbles.image;
      s._bulleChiffre = bubbles.chiffre;
    });

    plat::Object* panel = plat::Object::Create("AudioRecorder", root);
    cover = plat::Object::Create("CarteCache", panel);
    record = plat::Object::Create("BtMicrophoneRecord", panel);
    erase = plat::Object::Create("BtMicrophoneEfface", panel);
    play = plat::Object::Create("BtMicrophoneLecture", panel);
    bar = plat::Object::Create("BarreEnreg", panel);
    recorder = panel->AddComponentWith<BobbleHeadAudioRecorder>([&](BobbleHeadAudioRecorder& r) {
      r._carteCacheGO = cover;
      r._btMicrophoneRecordGO = record;
      r._btMicrophoneEffaceGO = erase;
      r._btMicrophoneLectureGO = play;
      r._barreEnregGO = bar;
      r._sunnyController = sunny;
      r._audioMixer = &System().Mixer();
      r._cibleDefinitionID = kTarget;
    });
    Step();
  }

  static void SkipHelp() { GameStateManager::Instance()->isTutoEnregMicroDejaFait = true; }
  fs::path RecordingPath() const { return dir.Path() / "data" / "user_1" / "sounds" / "dino_brachiosaure_sfxuser.wav"; }
  float Ambiance() const {
    std::optional<float> db = plat::Audio::System()->Mixer().GetFloat("AmbianceVolume");
    return db ? std::pow(10.0f, *db / 20.0f) : -1.0f;
  }
  void SetAmbiance(float volume) { System().Mixer().SetFloat("AmbianceVolume", 20.0f * std::log10(volume)); }
  std::vector<std::string> Played(const std::string& group) const {
    std::vector<std::string> clips;
    for (const auto& r : plat::Audio::System()->Journal())
      if (r.groupName == group) clips.push_back(r.clipName);
    return clips;
  }
  bool PlayedVoice(const std::string& key) const {
    for (const std::string& clip : Played("Voice"))
      if (clip == key) return true;
    return false;
  }
  // The panel's buttons as the child sees them: record, play, delete, cover, bar.
  std::string Panel() const {
    std::string s;
    for (plat::Object* o : {record, play, erase, cover, bar}) s += o->ActiveSelf() ? '1' : '0';
    return s;
  }
  // Steps until the recording has been written or the limit; the frames it took.
  int StepUntilWritten(int maxFrames) {
    int frames = 0;
    while (!fs::exists(RecordingPath()) && frames < maxFrames) {
      Step();
      ++frames;
    }
    return frames;
  }

  BobbleHeadAudioRecorder* recorder = nullptr;
  SunnyController* sunny = nullptr;
  plat::Object* cover = nullptr;
  plat::Object* record = nullptr;
  plat::Object* erase = nullptr;
  plat::Object* play = nullptr;
  plat::Object* bar = nullptr;
  std::vector<int> raised;

 private:
  std::shared_ptr<IntGameEvent> _recorded;
  std::string _savedLanguage;
  std::string _savedData;
};

// Granted: the ambience goes down, the guide says "aidecarte5", then two seconds are captured
// while the bar fills; the file is written, the panel offers play and delete and plays it, the
// target is raised, and the ambience comes back to the game's music volume.
TEST_F(BobbleHeadAudioRecorderTest, RecordsTwoSecondsIntoTheProfilesFile) {
  SkipHelp();
  SetAmbiance(1.0f);
  recorder->Show(false);
  EXPECT_EQ(Panel(), "10010");
  System().ClearJournal();

  recorder->RecordAudioFile();
  Step();
  EXPECT_TRUE(recorder->IsRecording());
  EXPECT_EQ(Panel(), "00001");
  EXPECT_FLOAT_EQ(bar->GetTransform().LocalScale().x, 0.0f);
  EXPECT_TRUE(PlayedVoice("aidecarte5_fr"));
  Step(10);
  EXPECT_NEAR(Ambiance(), 0.0001f, 1e-5f);
  EXPECT_FALSE(System().Mic().IsRecording("mic")) << "the capture waits for the prompt";

  int prompt = 0;
  while (!System().Mic().IsRecording("mic") && prompt < 300) {
    Step();
    ++prompt;
  }
  ASSERT_TRUE(System().Mic().IsRecording("mic"));
  Step(60);
  EXPECT_NEAR(bar->GetTransform().LocalScale().x, 0.5f, 0.05f);
  EXPECT_TRUE(recorder->IsRecording());
  const int rest = StepUntilWritten(200);
  EXPECT_NEAR(60 + rest, 120, 1) << "two seconds of capture";

  ASSERT_TRUE(fs::exists(RecordingPath()));
  EXPECT_EQ(fs::file_size(RecordingPath()), 176044u);
  EXPECT_FALSE(fs::exists(RecordingPath().string() + ".tmp"));
  plat::AudioClipPtr clip = plat::WavFile::Read(RecordingPath().string());
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Channels(), 1);
  EXPECT_EQ(clip->SampleRate(), 44000);
  EXPECT_EQ(clip->FrameCount(), 88000);
  EXPECT_NEAR(clip->Sample(1000, 0), kSignal, 1e-4f);
  EXPECT_NEAR(clip->Sample(87999, 0), kSignal, 1e-4f);

  EXPECT_FALSE(recorder->IsRecording());
  EXPECT_EQ(Panel(), "01110");
  EXPECT_EQ(recorder->_currentAudioFilePath, RecordingPath().string());
  EXPECT_EQ(Played("Other"), std::vector<std::string>{kRecordingClip});
  EXPECT_EQ(raised, std::vector<int>{static_cast<int>(kTarget)});
  Step(40);
  EXPECT_NEAR(Ambiance(), 0.3f, 1e-4f);

  // The guide's search prompt reads the same file in place of the spoken name.
  System().ClearJournal();
  plat::RoutineHandle cherche = sunny->AddSpeechCherche(kTarget, PreferencesDifficultyLevel::Hard);
  for (int i = 0; i < 600 && cherche.IsRunning(); ++i) Step();
  bool isHeard = false;
  for (const auto& r : System().Journal()) isHeard = isHeard || r.clipName == kRecordingClip;
  EXPECT_TRUE(isHeard);
}

// The permission is asked for on the press when it is not known granted; a refusal or a question
// left open records nothing and the next press asks again.
TEST_F(BobbleHeadAudioRecorderTest, RecordsOnlyOnceThePermissionIsGranted) {
  struct Case {
    const char* name;
    plat::PermissionState state;
    plat::PermissionState answer;
    bool isRecorded;
  };
  const std::vector<Case> cases = {
      {"granted", plat::PermissionState::Granted, plat::PermissionState::Refused, true},
      {"not yet asked, then granted", plat::PermissionState::NotAsked, plat::PermissionState::Granted, true},
      {"not yet asked, question left open", plat::PermissionState::NotAsked, plat::PermissionState::NotAsked, false},
      {"refused, refused again", plat::PermissionState::Refused, plat::PermissionState::Refused, false},
      {"refused, then granted", plat::PermissionState::Refused, plat::PermissionState::Granted, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NewRun(false);
    fs::remove(RecordingPath());
    SkipHelp();
    System().Mic().Permission().Set(c.state);
    System().Mic().Permission().SetAnswer(c.answer);
    recorder->Show(false);
    recorder->RecordAudioFile();
    StepUntilWritten(360);
    EXPECT_EQ(fs::exists(RecordingPath()), c.isRecorded);
    EXPECT_EQ(recorder->_isMicrophoneOk, c.isRecorded);
    EXPECT_EQ(PlayedVoice("aidecarte5_fr"), c.isRecorded);
    EXPECT_EQ(raised.size(), c.isRecorded ? 1u : 0u);
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_EQ(Panel(), c.isRecorded ? "01110" : "10010");
  }
  // After a refusal the next press asks again.
  System().Mic().Permission().SetAnswer(plat::PermissionState::Granted);
  recorder->RecordAudioFile();
  StepUntilWritten(360);
  EXPECT_TRUE(fs::exists(RecordingPath()));
  EXPECT_EQ(System().Mic().Permission().State(), plat::PermissionState::Granted);
}

// The first panel of the run offering to record: "aidecarte4" and three blinks of the record
// button over 3 s, during which a press does nothing; the next panel of the run does not blink.
TEST_F(BobbleHeadAudioRecorderTest, FirstTimeHelpBlinksOnceAndIgnoresPresses) {
  System().ClearJournal();
  recorder->Show(false);
  std::string blinks;
  for (int quarter = 0; quarter < 7; ++quarter) {
    Step(quarter == 0 ? 15 : 30);  // the middle of each half second
    blinks += record->ActiveSelf() ? '1' : '0';
    if (quarter == 2) recorder->RecordAudioFile();
  }
  EXPECT_EQ(blinks, "1010101");
  EXPECT_TRUE(PlayedVoice("aidecarte4_fr"));
  EXPECT_FALSE(PlayedVoice("aidecarte5_fr"));
  EXPECT_FALSE(recorder->IsRecording());
  EXPECT_FALSE(System().Mic().IsRecording("mic"));

  recorder->HideAll();
  System().ClearJournal();
  recorder->Show(false);
  std::string later;
  for (int quarter = 0; quarter < 7; ++quarter) {
    Step(quarter == 0 ? 15 : 30);
    later += record->ActiveSelf() ? '1' : '0';
  }
  EXPECT_EQ(later, "1111111");
  EXPECT_FALSE(PlayedVoice("aidecarte4_fr"));
  recorder->RecordAudioFile();
  Step();
  EXPECT_TRUE(recorder->IsRecording());
}

// A write that fails and a capture that never starts both end the recording state, keep what was
// on disk, raise nothing and bring the ambience back; so does a panel hidden mid-capture.
TEST_F(BobbleHeadAudioRecorderTest, FailuresKeepThePreviousRecording) {
  {
    SCOPED_TRACE("write fails");
    SkipHelp();
    ASSERT_TRUE(plat::WavFile::Write(RecordingPath().string(), *plat::AudioClip::Silent("old", 8000, 1, 10)));
    const std::string before = testsupport::ReadFile(RecordingPath());
    fs::create_directories(RecordingPath().string() + ".tmp/taken");  // the temporary name is unusable
    recorder->Show(false);
    EXPECT_EQ(Panel(), "01110");
    plat::LogCapture log;
    recorder->RecordAudioFile();
    Step(360);
    EXPECT_TRUE(log.Contains("n'a pas pu être écrit"));
    EXPECT_EQ(testsupport::ReadFile(RecordingPath()), before);
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Panel(), "01110");
    EXPECT_NEAR(Ambiance(), 0.3f, 1e-4f);
    fs::remove_all(RecordingPath().string() + ".tmp");
    fs::remove(RecordingPath());
  }
  {
    SCOPED_TRACE("capture refused by the device");
    NewRun(true);
    SkipHelp();
    recorder->Show(false);
    plat::LogCapture log;
    recorder->RecordAudioFile();
    Step(360);
    EXPECT_TRUE(log.Contains("refused the capture"));
    EXPECT_FALSE(fs::exists(RecordingPath()));
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(Panel(), "10010");
    EXPECT_NEAR(Ambiance(), 0.3f, 1e-4f);
  }
  {
    SCOPED_TRACE("panel hidden mid-capture");
    NewRun(false);
    SkipHelp();
    recorder->Show(false);
    recorder->RecordAudioFile();
    Step(150);  // the prompt, then one second of capture
    ASSERT_TRUE(System().Mic().IsRecording("mic"));
    recorder->GetObject().SetActive(false);  // the card leaves the microphone slot
    EXPECT_FALSE(recorder->IsRecording());
    EXPECT_FALSE(System().Mic().IsRecording("mic"));
    EXPECT_NEAR(Ambiance(), 0.3f, 1e-4f);
    Step(200);
    EXPECT_FALSE(fs::exists(RecordingPath()));
    EXPECT_TRUE(raised.empty());
  }
  {
    SCOPED_TRACE("panel hidden while the ambience comes back");
    NewRun(false);
    SkipHelp();
    SetAmbiance(1.0f);
    recorder->Show(false);
    recorder->RecordAudioFile();
    StepUntilWritten(360);
    ASSERT_TRUE(fs::exists(RecordingPath()));
    Step(10);
    EXPECT_LT(Ambiance(), 0.25f);
    recorder->GetObject().SetActive(false);
    Step(60);
    EXPECT_NEAR(Ambiance(), 0.3f, 1e-4f);
  }
}

// The play button plays the file in the group Other; delete removes it and offers recording
// again, without the help once it has run in this run.
TEST_F(BobbleHeadAudioRecorderTest, PlayAndDeleteTheRecording) {
  SkipHelp();
  ASSERT_TRUE(plat::WavFile::Write(RecordingPath().string(), *plat::AudioClip::Silent("rec", 44000, 1, 88000)));
  System().ClearJournal();
  recorder->Show(true);
  EXPECT_EQ(Panel(), "01110");
  EXPECT_EQ(Played("Other"), std::vector<std::string>{kRecordingClip});
  recorder->PlayAudioFile();
  EXPECT_EQ(Played("Other").size(), 2u);

  recorder->DeleteAudioFile();
  EXPECT_FALSE(fs::exists(RecordingPath()));
  EXPECT_EQ(recorder->_currentAudioFilePath, "");
  EXPECT_EQ(Panel(), "10010");
  Step(60);
  EXPECT_FALSE(PlayedVoice("aidecarte4_fr"));
  EXPECT_TRUE(record->ActiveSelf());
}

}  // namespace
