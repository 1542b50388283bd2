// SunnyController: the talking flag, "parle" during a clip, the text and picture bubbles of a
// sequence, StopSpeech, sequences that overlap, a guide destroyed mid-sentence, and animating
// while a photo is shown.

#include "game/sunny_controller.h"

#include <gtest/gtest.h>

#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "profiles/preferences_manager.h"
#include "profiles/save_photo.h"
#include "tests/frame/audio/audio_test_support.h"
#include "tests/game/bubble_fixture.h"
#include "tests/game/sprite_fixture.h"

namespace {

using gametest::Anim;

// Plays speech sequences on a guide under a canvas and follows what each one changes: the voice,
// the "parle" animation, the bubbles and the isSunnyTalking flag. A sequence is a routine; its
// handle tells whether it still runs, and steps of the audio fixture carry it through clip, pause
// and end. The flag lives in GameStateManager and not in the guide, so both a normal end and a
// broken-off one have to lower it. The bubbles are created first and handed to the guide while it
// is being added.
class SunnyControllerTest : public audiotest::AudioFixture {
 protected:
  void SetUp() override {
    AudioFixture::SetUp();
    plat::Object* root = plat::Object::Create("Canvas");
    canvas = root->AddComponent<plat::Canvas>();
    bubbles = gametest::Bubbles::Make(root);
    auto def = std::make_shared<AnimDefinition>();
    // The three actions use no pictures and each follows itself, so the action name changes only
    // when the controller asks for another one. That makes CurrentActionName() a reliable sign of
    // what the sequence did.
    def->animations = {Anim("normal", 0, 0, {"normal"}), Anim("parle", 0, 0, {"parle"}),
                       Anim("tourne", 0, 0, {"tourne"})};
    plat::Object* guide = plat::Object::Create("Sunny", root);
    guide->AddComponent<plat::UiImage>();
    sunny = guide->AddComponentWith<SunnyController>([&](SunnyController& s) {
      s.animDefinition = def;
      s._bulleTexte = bubbles.texte;
      s._bulleImage = bubbles.image;
      s._bulleChiffre = bubbles.chiffre;
    });
    // The flag belongs to the shared instance and can outlast a guide, so it is lowered here for
    // each test to start from silence.
    GameStateManager::Instance()->isSunnyTalking = false;
    Step();
  }
  bool Talking() const { return GameStateManager::Instance()->isSunnyTalking; }

  plat::Canvas* canvas = nullptr;
  gametest::Bubbles bubbles;
  SunnyController* sunny = nullptr;
};

TEST_F(SunnyControllerTest, TextSequenceTalksShowsAndHidesItsBubble) {
  struct Case {
    std::string text;
    bool hideAfter;
    bool shownDuring, shownAfter;
  };
  for (const Case& c : {Case{"", true, false, false}, Case{"key_hello", true, true, false},
                        Case{"key_hello", false, true, true}}) {
    // Starts each case with the bubble down, so that a bubble still shown at the end was opened by
    // this case and left up because hideAfter is false.
    bubbles.texte->HideBulle();
    plat::RoutineHandle h = sunny->AddSpeech("voice_a", c.text, SunnyBullePosition::Top, c.hideAfter);
    Step(2);
    EXPECT_TRUE(Talking()) << c.text;
    EXPECT_EQ(sunny->CurrentActionName(), "parle");
    // CurrentSound() gives the key as the caller passed it, while the audio manager knows the clip
    // with its language added: "voice_a" here, "voice_a_en" on the next line.
    EXPECT_EQ(sunny->CurrentSound(), "voice_a");
    EXPECT_TRUE(AudioManager::IsSoundPlayingByName("voice_a_en"));
    EXPECT_EQ(bubbles.texte->IsShown(), c.shownDuring) << c.text;
    Step(15);  // the 0.2 s clip has ended; the 0.5 s pause runs
    // The mouth stops with the clip, but the sequence goes on through its pause. A caller that
    // waits on the handle therefore resumes later than the guide's return to "normal".
    EXPECT_EQ(sunny->CurrentActionName(), "normal");
    EXPECT_TRUE(h.IsRunning());
    Step(35);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(Talking());
    EXPECT_EQ(sunny->CurrentSound(), "");
    EXPECT_EQ(bubbles.texte->IsShown(), c.shownAfter) << c.text << " hide " << c.hideAfter;
  }
}

TEST_F(SunnyControllerTest, PictureSequenceShowsThePicturesUndimmed) {
  auto lamp = SOManager::Channel<BoolGameEvent>("OnToggleLightOnOff");
  // With the lamp off, the bubble's group must still have alpha 1, which is the undimmed state
  // checked below.
  lamp->Raise(false);
  auto first = gametest::Picture(2, 2), second = gametest::Picture(3, 3);
  plat::RoutineHandle h = sunny->AddSpeech("voice_b", BulleSprites{first, second}, SunnyBullePosition::None, true,
                                           true, false, 0.75f, true);
  Step(2);
  EXPECT_EQ(bubbles.picture->sprite, first);
  EXPECT_FLOAT_EQ(bubbles.group->alpha, 1.0f);
  EXPECT_TRUE(bubbles.image->IsLoop());
  // Far fewer steps than the text case needs: with no silence added, the routine ends soon after
  // the clip and hides the pictures as it does so.
  Step(20);
  EXPECT_FALSE(h.IsRunning()) << "no pause without isAddSilence";
  EXPECT_FALSE(bubbles.image->IsCycling()) << "hidden after the clip";
  lamp->Raise(true);
}

TEST_F(SunnyControllerTest, StopSpeechSilencesHidesEveryBubbleAndClearsTheFlag) {
  // The clip's name is formed in two ways. "voice_c" gets the language added and plays as
  // "voice_c_en", while "voice_c_fr" is already complete and plays as it stands. StopSpeech has to
  // find the right one in both cases.
  for (bool isNeedLanguageCode : {true, false}) {
    std::string key = isNeedLanguageCode ? "voice_c" : "voice_c_fr";
    plat::RoutineHandle h = sunny->AddSpeech(key, "key_stop", SunnyBullePosition::None, true, isNeedLanguageCode);
    // This sequence opens only the text bubble. The picture and number bubbles are opened by hand,
    // to show that StopSpeech closes bubbles the sequence did not open.
    bubbles.image->ShowBulle({gametest::Picture(2, 2)}, 0.5f, 1.0f, false, true);
    bubbles.chiffre->ShowBulle("3");
    Step(2);
    ASSERT_TRUE(AudioManager::IsVoicePlaying()) << key;
    sunny->StopSpeech();
    // Checked before the next step: the voice is cut within the call. The rest is read after one
    // step.
    EXPECT_FALSE(AudioManager::IsSoundPlayingByName(isNeedLanguageCode ? "voice_c_en" : key)) << key;
    Step();
    EXPECT_FALSE(AudioManager::IsVoicePlaying()) << key;
    EXPECT_FALSE(h.IsRunning());
    EXPECT_FALSE(Talking());
    EXPECT_EQ(sunny->CurrentSound(), "");
    EXPECT_EQ(sunny->CurrentActionName(), "normal");
    EXPECT_FALSE(bubbles.texte->IsShown());
    EXPECT_FALSE(bubbles.chiffre->IsShown());
    // The picture bubble's hidden state is read from its position: it is parked at local x 1000.
    EXPECT_FLOAT_EQ(bubbles.image->GetTransform().LocalPosition().x, 1000);
  }
}

// A second AddSpeech neither waits for the first nor stops it, so both voices sound together.
// Callers that want one after the other wait on the returned handle.
TEST_F(SunnyControllerTest, SequencesDoNotQueue) {
  sunny->AddSpeech("voice_one", "");
  sunny->AddSpeech("voice_two", "");
  Step(2);
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("voice_one_en"));
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("voice_two_en"));
}

TEST_F(SunnyControllerTest, CallerRoutineSequenceAndBravoEndOnNormal) {
  auto* waiter = MakeWaiter();
  waiter->Wait(sunny->AddSpeechBravo());
  Step(2);
  EXPECT_TRUE(Talking());
  // rfind with position 0 looks only at the start, so this means "begins with bravo". The test
  // fixes just the start and end of the name and leaves open which clip is used.
  EXPECT_EQ(sunny->CurrentSound().rfind("bravo", 0), 0u) << sunny->CurrentSound();
  EXPECT_EQ(sunny->CurrentSound().substr(sunny->CurrentSound().size() - 3), "_en");
  Step(60);
  EXPECT_TRUE(waiter->resumed);
  EXPECT_FALSE(Talking());
  EXPECT_EQ(sunny->CurrentActionName(), "normal");
}

// The key is put together from the target's name, 1, the comment's number and the language:
// dino_trex, 1, _info2, _cmn for "zh-Hans". No step precedes the first checks, so flag, sound and
// animation are set during the call.
TEST_F(SunnyControllerTest, CommentIsACompleteKeyInTheInstructionLanguage) {
  // The language is a static value shared with other code, so it is kept here and put back at the
  // end.
  std::string saved = PreferencesManager::languageForInstructionStandIn;
  PreferencesManager::languageForInstructionStandIn = "zh-Hans";
  plat::RoutineHandle h = sunny->AddSpeechCommentaire(CibleDefinitionID::dino_trex, 2, false);
  EXPECT_TRUE(Talking());
  EXPECT_EQ(sunny->CurrentSound(), "dino_trex1_info2_cmn");
  EXPECT_EQ(sunny->CurrentActionName(), "parle");
  Step(30);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_FALSE(Talking());
  EXPECT_EQ(sunny->CurrentActionName(), "normal");
  PreferencesManager::languageForInstructionStandIn = saved;
}

// Decor sprites pause when this channel carries a record, but the guide must go on animating so
// that it can talk over the photo. Visibility is a separate matter and follows the canvas.
TEST_F(SunnyControllerTest, KeepsRunningWhilePhotoShownButNotOnAHiddenCanvas) {
  SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff")->Raise(std::make_shared<SavePhoto>());
  EXPECT_FALSE(sunny->IsPaused());
  Step();
  EXPECT_TRUE(sunny->IsVisible());
  canvas->SetEnabled(false);
  Step();
  EXPECT_FALSE(sunny->IsVisible());
  SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff")->Raise(nullptr);
}

TEST_F(SunnyControllerTest, AGuideDestroyedMidSentenceLeavesTheTalkingFlagDown) {
  sunny->AddSpeech("voice_gone", "key_gone");
  Step(2);
  ASSERT_TRUE(Talking());
  // The sequence cannot reach its own last lines once the guide is gone, so lowering the flag has
  // to be part of the guide's destruction.
  plat::Object::Destroy(&sunny->GetObject());
  Step();
  EXPECT_FALSE(Talking());
}

TEST_F(SunnyControllerTest, ActionsSwitchTheAnimation) {
  sunny->ActionTourne();
  EXPECT_EQ(sunny->CurrentActionName(), "tourne");
  sunny->ActionNormal();
  EXPECT_EQ(sunny->CurrentActionName(), "normal");
}

}  // namespace
