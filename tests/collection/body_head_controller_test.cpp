// The animal card on the stepped clock, with the shipped voices and the play journal: the dial's
// slots and its five-icon window for each profile language order, what each slot says, the
// busy time of an opening (first speech, the once-per-profile tutorial), closing while the
// figure loads or the guide speaks, and the close button raising "OnBobbleHeadClose" once.

#include "collection/body_head_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "collection/bobble_head_audio_recorder.h"
#include "frame/audio/audio_manager.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "game/addressable_sprite.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/audio/wav_file.h"
#include "platform/input/finger.h"
#include "platform/input/touch_input.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "profiles/album_recorded_audio_utils.h"
#include "tests/profiles/preferences_testing.h"

namespace {

namespace fs = std::filesystem;

constexpr CibleDefinitionID kTrex = CibleDefinitionID::dino_trex;
constexpr CibleDefinitionID kStego = CibleDefinitionID::dino_stegosaurus;

class BodyHeadControllerTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    store = Launch();
    ASSERT_NE(store, nullptr);
    // Every name language of the app has its locale, as in the app.
    plat::Localization::Configure({{"en", "English"}, {"fr", "Français"}, {"de", "Deutsch"}, {"es", "Español"},
                                   {"ja", "日本語"}, {"ko", "한국어"}, {"zh-Hans", "中文"}},
                                  1);
    plat::Localization::AddStartupSelector(std::make_shared<plat::SpecificLocaleSelector>("fr"));
    auto init = plat::Localization::InitializationOperation();
    Rt().StepFrames(3);
    user = store->currentUserId > 0 ? store->currentUserId : store->CreateNewUser();
    store->ChangeCurrentUser(user);
    instruction = PreferencesManager::GetLanguageForInstruction(0);

    plat::Assets::SetAudioFolder(plat::AudioClipProvider::DefaultFolder());
    plat::Object* persistent = plat::Object::Create("Persistent");
    persistent->DontDestroyOnLoad();
    persistent->AddComponent<SOManager>();
    persistent->AddComponent<AudioManager>();
    open = SOManager::Channel<CibleDefinitionGameEvent>("OnBobbleHeadOpen");
    close = SOManager::Channel<VoidGameEvent>("OnBobbleHeadClose");
    close->AddHandler(this, "count", [this] { ++closes; });
    for (CibleDefinitionID id : {kTrex, kStego})
      for (const char* part : {"1b_body", "1b_head"}) {
        const std::string key = std::string(ToString(id)) + part;
        plat::Assets::RegisterTemplate(key, [key](plat::Object* parent) {
          plat::Object* o = plat::Object::Create(key, parent);
          o->AddComponent<plat::SpriteRenderer>();
          return o;
        });
      }
    Rt().Scenes().Register("CardScene", [](plat::Scene&) {
      plat::Object* overlay = plat::Object::Create("CarteBobbleHead");
      overlay->SetActive(false);
      BodyHeadController::BuildGameCard(overlay);
      plat::Object* small = plat::Object::Create("CarteAlbum");
      BodyHeadController::BuildCard(small, true, 10);
    });
    GameStateManager::Instance()->currentState = CurrentGameState::Jeu;
    GameStateManager::Instance()->currentGameStep = CurrentGameStep::SearchZone1;
  }
  void TearDown() override {
    if (close) close->RemoveHandler(this, "count");
    PreferencesTest::TearDown();
  }

  // A fresh game scene: the card reads the profile's name order when it starts.
  void LoadCard(const StringList& order, bool isTutoDone = true) {
    store->SetLanguageOrderForNameForUserId(user, order);
    store->SetIsTutoCarteDone(isTutoDone);
    Rt().Scenes().LoadScene("CardScene");
    card = nullptr;
    album = nullptr;
    for (plat::Object* root : Rt().Scenes().ActiveScene()->RootObjects()) {
      if (root->Name() == "CarteBobbleHead") {
        root->SetActive(true);  // as the game scene does when it starts
        card = root->GetComponent<BodyHeadController>();
      }
      if (root->Name() == "CarteAlbum") album = root->GetComponent<BodyHeadController>();
    }
    ASSERT_NE(card, nullptr);
    Rt().StepFrames(2);
  }
  std::shared_ptr<CibleDefinition> Target(CibleDefinitionID id, int nbInfos = 3) {
    auto def = std::make_shared<CibleDefinition>();
    def->id = id;
    def->nbInfos = nbInfos;
    def->hasSound = true;
    return def;
  }
  void Open(CibleDefinitionID id, int nbInfos = 3) {
    plat::Audio::System()->ClearJournal();
    open->Raise(Target(id, nbInfos));
  }
  // Steps until the card is idle (its first speech over); false past the limit.
  bool StepUntilIdle(int maxFrames = 1200) {
    return Rt().RunUntil([this] { return !card->IsBusy(); }, maxFrames);
  }
  void StepSeconds(double seconds) { Rt().StepFrames(static_cast<int>(seconds * 60.0 + 0.5)); }
  void Swipe(int sens) {
    plat::Finger finger;
    if (sens > 0) card->OnSwipeUp(finger);
    if (sens < 0) card->OnSwipeDown(finger);
    StepSeconds(0.6);
  }
  std::vector<std::string> Voices() const {
    std::vector<std::string> clips;
    for (const auto& r : plat::Audio::System()->Journal())
      if (r.groupName == "Voice") clips.push_back(r.clipName);
    return clips;
  }
  // The five icons: '-' hidden, 'L' lock, 'F' a flag, 'M' microphone, 'C' a fact, '?' no picture.
  std::string Window() const {
    std::string s;
    for (plat::UiImage* icon : card->_listeDrapeauxMolette) {
      if (!icon->GetObject().ActiveSelf()) {
        s += '-';
        continue;
      }
      const auto& p = icon->sprite;
      if (!p) s += '?';
      else if (p == card->_spriteVerrou) s += 'L';
      else if (p == card->_spriteMicro) s += 'M';
      else if (std::find(card->_listeSpriteComments.begin(), card->_listeSpriteComments.end(), p) !=
               card->_listeSpriteComments.end()) s += 'C';
      else s += 'F';
    }
    return s;
  }
  std::string Codes() const {
    std::string s;
    for (const MoletteFlag& f : card->MoletteFlags())
      s += f.isMicro ? std::string("mic ") : f.commentNumber > 0 ? "c" + std::to_string(f.commentNumber) + " "
                                                                 : f.codeLangue + " ";
    return s;
  }
  bool FaceShown() const {
    plat::Object* face = card->_gameCardGO;
    return face != nullptr && face->ActiveInHierarchy();
  }
  void TapClose() {
    plat::Object* button = plat::Object::Find("BtClose");
    if (button != nullptr) {
      auto* rect = button->GetComponent<plat::RectTransform>();
      rect->Sync();
      const auto corners = rect->WorldCorners();
      closeAt = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    }
    plat::TouchInput::Current()->Tap(closeAt);
    Rt().StepFrames(2);
  }
  bool IsFound(CibleDefinitionID id) const {
    CibleListPtr found = store->GetUnlockedTargetsList();
    return found && std::find(found->begin(), found->end(), id) != found->end();
  }
  // Figures of a target anywhere in the open scenes.
  int FiguresOf(CibleDefinitionID id) {
    int n = 0;
    for (auto* r : Rt().FindObjectsOfType<plat::SpriteRenderer>())
      if (r->GetObject().Name().rfind(std::string(ToString(id)) + "1b_", 0) == 0) ++n;
    return n;
  }
  void WriteRecording(CibleDefinitionID id) {
    const std::string path = AlbumRecordedAudioUtils::GetRecordedAudioUrl(id, false);
    fs::create_directories(fs::path(path).parent_path());
    plat::AudioClipPtr clip = plat::AudioClip::FromFloat("rec", 44000, 1, std::vector<float>(4400, 0.25f));
    ASSERT_TRUE(clip);
    ASSERT_TRUE(plat::WavFile::Write(path, *clip));
  }

  PreferencesManager* store = nullptr;
  int32_t user = 0;
  std::string instruction;
  BodyHeadController* card = nullptr;
  BodyHeadController* album = nullptr;
  std::shared_ptr<CibleDefinitionGameEvent> open;
  std::shared_ptr<VoidGameEvent> close;
  int closes = 0;
  plat::Vector2 closeAt;
};

// n name languages give n + 4 slots (names last-to-first, microphone, three facts); the dial
// starts on the first language and stops at the target's last fact; the window hides what
// lies beyond either end, and facts not yet opened show the lock.
TEST_F(BodyHeadControllerTest, DialSlotsAndWindowForEachOrder) {
  struct Case {
    StringList order;
    int nbInfos;
    int unlocked;
    std::string codes;
    int start;
    int max;
    std::string windowAtStart, windowAtTop, windowAtBottom;
  };
  const std::vector<Case> cases = {
      {{"fr"}, 0, 0, "fr mic c1 c2 c3 ", 0, 1, "--FM-", "-FM--", "--FM-"},
      {{"fr"}, 1, 1, "fr mic c1 c2 c3 ", 0, 2, "--FMC", "FMC--", "--FMC"},
      {{"fr", "en"}, 2, 1, "en fr mic c1 c2 c3 ", 1, 4, "-FFMC", "MCL--", "--FFM"},
      {{"fr", "ja", "ko"}, 3, 0, "ko ja fr mic c1 c2 c3 ", 2, 6, "FFFML", "LLL--", "--FFF"},
      {{"de", "fr", "en", "es"}, 3, 3, "es en fr de mic c1 c2 c3 ", 3, 7, "FFFMC", "CCC--", "--FFF"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.codes + " nbInfos " + std::to_string(c.nbInfos));
    LoadCard(c.order);
    store->AddUnlockedComments(kTrex, c.unlocked);
    Open(kTrex, c.nbInfos);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(Codes(), c.codes);
    EXPECT_EQ(card->StartIndex(), c.start);
    EXPECT_EQ(card->CurrentIndex(), c.start);
    EXPECT_EQ(card->MaxIndexMolette(), c.max);
    EXPECT_EQ(Window(), c.windowAtStart);
    for (int i = 0; i < 10; ++i) {
      Swipe(+1);
      ASSERT_TRUE(StepUntilIdle());
      StepSeconds(3);
    }
    EXPECT_EQ(card->CurrentIndex(), c.max) << "the dial stops at the last fact";
    EXPECT_EQ(Window(), c.windowAtTop);
    for (int i = 0; i < 12; ++i) {
      Swipe(-1);
      StepSeconds(3);
    }
    EXPECT_EQ(card->CurrentIndex(), 0);
    EXPECT_EQ(Window(), c.windowAtBottom);
    card->Close();
  }
}

// An empty order, or codes the app has no locale for, still give one name slot at index 0,
// in the default name language.
TEST_F(BodyHeadControllerTest, AnUnusableNameOrderSpeaksTheDefaultLanguage) {
  for (const StringList& order : {StringList{}, StringList{"xx"}}) {
    LoadCard(order);
    Open(kTrex);
    ASSERT_TRUE(StepUntilIdle());
    ASSERT_EQ(card->ListeLangues().size(), 1u);
    const std::string code = card->ListeLangues().front();
    EXPECT_EQ(code, PreferencesManager::DefaultLanguageOrderForName().front());
    EXPECT_EQ(card->StartIndex(), 0);
    EXPECT_EQ(card->CurrentIndex(), 0);
    EXPECT_EQ(card->MoletteFlags().size(), 5u);
    const std::vector<std::string> voices = Voices();
    const std::string name = code == "en" ? "dino_trex1_noart_en" : "dino_trex1_" + code;
    EXPECT_NE(std::find(voices.begin(), voices.end(), name), voices.end());
    card->Close();
  }
}

// For (fr, ja, ko): the first display says bravo and the French name; a turn to Japanese
// announces the language, then the name; a tap repeats the name only; the Korean slot
// announces itself too; a locked fact says "debloquecomment", an opened one says the fact.
TEST_F(BodyHeadControllerTest, WhatEachSlotSays) {
  LoadCard({"fr", "ja", "ko"});
  store->AddUnlockedComments(kTrex, 1);
  Open(kTrex);
  ASSERT_TRUE(StepUntilIdle());
  std::vector<std::string> v = Voices();
  ASSERT_EQ(v.size(), 2u);
  EXPECT_EQ(v[0].rfind("bravo", 0), 0u) << v[0];
  EXPECT_EQ(v[1], "dino_trex1_fr");

  struct Step {
    int sens;  // 0: a tap on the dial
    std::vector<std::string> voices;
  };
  const std::vector<Step> steps = {
      {-1, {"enjaponais_" + instruction, "dino_trex1_ja"}},
      {0, {"dino_trex1_ja"}},
      {-1, {"encoreen_" + instruction, "dino_trex1_ko"}},
      {+1, {"enjaponais_" + instruction, "dino_trex1_ja"}},
      {+1, {"dino_trex1_fr"}},
      {+1, {}},  // the microphone without a recording: the panel offers recording
      {+1, {"dino_trex1_info1_" + instruction}},
      {+1, {"debloquecomment_" + instruction}},
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    plat::Audio::System()->ClearJournal();
    if (steps[i].sens == 0) card->TouchMolette();
    else Swipe(steps[i].sens);
    StepSeconds(5);
    std::vector<std::string> said = Voices();
    std::erase_if(said, [](const std::string& k) { return k.rfind("aidecarte4", 0) == 0; });
    EXPECT_EQ(said, steps[i].voices);
  }
}

// With a recording, the card opens on the microphone: in the game the panel shows without
// playing, the guide says bravo, then the card plays the recording.
TEST_F(BodyHeadControllerTest, ARecordingOpensTheMicrophoneSlotAndPlaysAfterBravo) {
  LoadCard({"fr", "ja", "ko"});
  WriteRecording(kTrex);
  Open(kTrex);
  EXPECT_EQ(card->CurrentIndex(), 3);
  ASSERT_TRUE(StepUntilIdle());
  ASSERT_NE(card->_AudioRecorderGO, nullptr);
  EXPECT_TRUE(card->_AudioRecorderGO->ActiveSelf());
  std::vector<std::string> played;
  for (const auto& r : plat::Audio::System()->Journal()) played.push_back(r.groupName + ":" + r.clipName);
  ASSERT_GE(played.size(), 2u);
  EXPECT_EQ(played[0].rfind("Voice:bravo", 0), 0u) << played[0];
  EXPECT_EQ(played[1].rfind("Other:", 0), 0u) << played[1] << " (the recording, after bravo)";
  EXPECT_EQ(std::count_if(played.begin(), played.end(), [](const std::string& p) { return p.rfind("Other:", 0) == 0; }),
            1);
}

// The first card of a profile runs the tutorial and stays busy until it has ended (the
// watchdog waits for it); the flag is kept in the profile, so the next card has none.
TEST_F(BodyHeadControllerTest, TheTutorialRunsOncePerProfileAndKeepsTheCardBusy) {
  LoadCard({"fr"}, false);
  Open(kTrex);
  StepSeconds(4.5);
  EXPECT_TRUE(card->IsBusy()) << "the watchdog leaves a speaking tutorial alone";
  card->OnSwipeUp(plat::Finger{});
  EXPECT_EQ(card->CurrentIndex(), 0) << "a swipe during the tutorial is refused";
  ASSERT_TRUE(StepUntilIdle());
  std::vector<std::string> v = Voices();
  for (const char* key : {"aidecarte1_", "aidecarte2_", "aidecarte3_"})
    EXPECT_NE(std::find(v.begin(), v.end(), key + instruction), v.end()) << key;
  EXPECT_TRUE(store->IsTutoCarteDone());
  card->ClickToClose();
  EXPECT_FALSE(card->IsOpen());

  Launch();  // the next run of the app, same profile
  store = PreferencesManager::Instance();
  ASSERT_NE(store, nullptr);
  EXPECT_TRUE(store->IsTutoCarteDone());
}

// Closing while the figure loads (a page turn of the album, or the big card's close) drops the
// late figure: after the turn only the new animal's figure is there.
TEST_F(BodyHeadControllerTest, AFigureArrivingAfterItsCardClosedIsDropped) {
  LoadCard({"fr"});
  ASSERT_NE(album, nullptr);
  plat::Assets::SetLoadFrames(5);
  album->InitCarteForAlbum(Target(kTrex));
  Rt().StepFrames(2);
  album->Reset();
  album->InitCarteForAlbum(Target(kStego));
  Rt().StepFrames(30);
  EXPECT_EQ(FiguresOf(kTrex), 0);
  EXPECT_EQ(FiguresOf(kStego), 2);
  ASSERT_NE(album->BodyLoaded(), nullptr);
  EXPECT_EQ(album->BodyLoaded()->Name(), "dino_stegosaurus1b_body");

  Open(kTrex);
  Rt().StepFrames(2);
  card->Close();
  Rt().StepFrames(30);
  EXPECT_EQ(FiguresOf(kTrex), 0);
  EXPECT_EQ(card->BodyLoaded(), nullptr);
  plat::Assets::SetLoadFrames(1);
}

// The first speech is the card's own: closing stops it and nothing more is said; a tap on the
// dial meanwhile starts no second speech beside it.
TEST_F(BodyHeadControllerTest, ClosingDuringTheFirstSpeechStopsIt) {
  LoadCard({"fr", "ja"});
  Open(kTrex);
  Rt().StepFrames(10);
  card->TouchMolette();
  Rt().StepFrames(5);
  EXPECT_TRUE(AudioManager::IsVoicePlaying());
  card->Close();
  Rt().StepFrames(2);
  EXPECT_FALSE(AudioManager::IsVoicePlaying());
  const size_t said = Voices().size();
  StepSeconds(5);
  EXPECT_EQ(Voices().size(), said) << "nothing more is said after the close";
  EXPECT_EQ(said, 1u) << "the tap started no second speech";
}

TEST_F(BodyHeadControllerTest, OpensOnTheFoundTargetAndClosesOnItsButtonOnce) {
  LoadCard({"fr"});
  EXPECT_FALSE(FaceShown());
  EXPECT_FALSE(card->IsOpen());

  Open(kTrex);
  Rt().StepFrames(1);
  EXPECT_TRUE(FaceShown());
  EXPECT_TRUE(card->IsOpen());
  ASSERT_TRUE(card->CurrentCibleDefinition());
  EXPECT_EQ(card->CurrentCibleDefinition()->id, kTrex);
  EXPECT_TRUE(IsFound(kTrex));
  EXPECT_FALSE(IsFound(kStego));

  TapClose();
  EXPECT_EQ(closes, 0) << "refused while the first speech runs";
  ASSERT_TRUE(StepUntilIdle());
  TapClose();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(FaceShown());
  EXPECT_FALSE(card->IsOpen());
  EXPECT_FALSE(card->CurrentCibleDefinition());

  // A second tap at the same place meets no button: nothing is raised again.
  TapClose();
  EXPECT_EQ(closes, 1);
}

// A finger swiping up or down on the dial turns it; the same swipe beside the dial does not.
TEST_F(BodyHeadControllerTest, ASwipeOnTheDialTurnsIt) {
  LoadCard({"fr", "en"});
  Open(kTrex);
  ASSERT_TRUE(StepUntilIdle());
  ASSERT_EQ(card->CurrentIndex(), 1);
  auto* rect = card->_moletteGO->GetComponent<plat::RectTransform>();
  rect->Sync();
  const auto corners = rect->WorldCorners();
  const plat::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  auto swipe = [this](plat::Vector2 from, float dy) {
    plat::TouchInput* input = plat::TouchInput::Current();
    input->FingerDown(0, from);
    Rt().StepFrames(1);
    input->FingerMove(0, {from.x, from.y + dy});
    input->FingerUp(0, {from.x, from.y + dy});
    StepSeconds(0.6);
  };
  swipe({centre.x + 700, centre.y}, 120);
  EXPECT_EQ(card->CurrentIndex(), 1) << "beside the dial";
  swipe(centre, 120);
  EXPECT_EQ(card->CurrentIndex(), 2);
  StepSeconds(4);
  swipe(centre, -120);
  EXPECT_EQ(card->CurrentIndex(), 1);
}

// A shake makes an album card's animal call out; while the big card is open only the big
// card reacts.
TEST_F(BodyHeadControllerTest, AShakeWobblesTheShownAnimals) {
  LoadCard({"fr"});
  ASSERT_NE(album, nullptr);
  album->InitCarteForAlbum(Target(kStego));
  StepSeconds(2);
  std::shared_ptr<VoidGameEvent> shake = SOManager::Channel<VoidGameEvent>("OnShakeDevice");
  auto sounds = [] {
    std::vector<std::string> clips;
    for (const auto& r : plat::Audio::System()->Journal())
      if (r.groupName == "Other") clips.push_back(r.clipName);
    return clips;
  };
  plat::Audio::System()->ClearJournal();
  shake->Raise();
  StepSeconds(2);
  EXPECT_EQ(sounds(), std::vector<std::string>{"dino_stegosaurus1"});

  Open(kTrex);
  ASSERT_TRUE(StepUntilIdle());
  StepSeconds(2);
  plat::Audio::System()->ClearJournal();
  shake->Raise();
  StepSeconds(2);
  EXPECT_EQ(sounds(), std::vector<std::string>{"dino_trex1"});
}

TEST_F(BodyHeadControllerTest, AnOpeningWithoutTargetIsIgnored) {
  LoadCard({"fr"});
  open->Raise(nullptr);
  Rt().StepFrames(1);
  EXPECT_FALSE(FaceShown());
  EXPECT_FALSE(card->IsOpen());
  close->Raise();
  EXPECT_FALSE(card->IsOpen());
}

}  // namespace
