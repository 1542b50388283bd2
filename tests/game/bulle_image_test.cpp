// BulleImage: the picture cycle, the hidden place, night dimming; BulleTexte's binding;
// BulleChiffre's show and hide.

#include "game/bulle_image.h"

#include <gtest/gtest.h>

#include "frame/core/so_manager.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/bubble_fixture.h"

namespace {

using gametest::Bubbles;
using gametest::Picture;

// Ten of these frames make half a second.
constexpr double kFrame = 0.05;

class BulleTest : public ::testing::Test {
 protected:
  // The canvas comes first because the bubbles are created under it. The step is needed too, since
  // hiding happens in the first frame and not at creation.
  void SetUp() override {
    root = plat::Object::Create("Canvas");
    root->AddComponent<plat::Canvas>();
    b = Bubbles::Make(root);
    rt.Step(kFrame);  // first frame: every bubble hides
  }
  plat::Runtime rt;
  plat::Object* root = nullptr;
  Bubbles b;
};

// The picture bubble hides by moving to (1000, 1000) and returns to its stored resting place when
// shown.
TEST_F(BulleTest, BubblesStartHiddenAndThePictureBubbleParksOffScreen) {
  EXPECT_FALSE(b.texte->IsShown());
  EXPECT_FALSE(b.chiffre->IsShown());
  plat::Vector3 parked = b.image->GetTransform().LocalPosition();
  EXPECT_FLOAT_EQ(parked.x, 1000);
  EXPECT_FLOAT_EQ(parked.y, 1000);
  // The resting place has to be stored before parking. Stored afterwards it would be 1000, and
  // showing the bubble would leave it off screen.
  EXPECT_NE(b.image->BackupPosition().x, 1000);

  b.image->ShowBulle({Picture(4, 6)}, 0.5f, 0.75f, false, true);
  EXPECT_FLOAT_EQ(b.image->GetTransform().LocalPosition().x, b.image->BackupPosition().x);
  EXPECT_FLOAT_EQ(b.image->GetTransform().LocalPosition().y, b.image->BackupPosition().y);
  EXPECT_FLOAT_EQ(b.picture->GetTransform().LocalScale().x, 0.75f);
  EXPECT_FLOAT_EQ(b.picture->Rect().Size().x, 4);  // native size
  EXPECT_FLOAT_EQ(b.picture->Rect().Size().y, 6);
  EXPECT_FALSE(b.image->IsCycling()) << "a single picture has no cycle";
  b.image->HideBulle();
  EXPECT_FLOAT_EQ(b.image->GetTransform().LocalPosition().x, 1000);
}

// Frames add up within a round: 9, 11, 25 and 45 frames are 0.45, 0.55, 1.25 and 2.25 s. At 1.25 s
// a loop is back on the first picture, while a single run stays on the second. The early samples
// sit 0.05 s either side of the change.
TEST_F(BulleTest, PicturesCycleHalfASecondEachAndStopOnTheLastUnlessLooped) {
  auto first = Picture(2, 2), second = Picture(3, 3);
  for (bool isLoop : {false, true}) {
    b.image->ShowBulle({first, second}, 2.0f /* ignored */, 1.0f, isLoop, true);
    EXPECT_EQ(b.picture->sprite, first) << isLoop;
    rt.StepFrames(9, kFrame);  // 0.45 s
    EXPECT_EQ(b.picture->sprite, first) << isLoop;
    rt.StepFrames(2, kFrame);  // 0.55 s
    EXPECT_EQ(b.picture->sprite, second) << isLoop;
    rt.StepFrames(14, kFrame);  // 1.25 s
    EXPECT_EQ(b.picture->sprite, isLoop ? first : second) << isLoop;
    rt.StepFrames(20, kFrame);
    EXPECT_EQ(b.image->IsCycling(), isLoop);
    // Hiding must also end a looped cycle, which would not stop by itself.
    b.image->HideBulle();
    EXPECT_FALSE(b.image->IsCycling());
  }
}

// Dimming needs both night and lamp off, and it follows lamp events while the bubble is already on
// screen.
TEST_F(BulleTest, NightDimsOnlyPicturesThatDoNotIgnoreIt) {
  auto night = SOManager::Channel<BoolGameEvent>("OnToggleModeNuitOnOff");
  auto lamp = SOManager::Channel<BoolGameEvent>("OnToggleLightOnOff");
  night->Raise(true);
  lamp->Raise(false);

  b.image->ShowBulle({Picture(2, 2)}, 0.5f, 1.0f, false, false);
  EXPECT_FLOAT_EQ(b.group->alpha, 0.005f);
  lamp->Raise(true);
  EXPECT_FLOAT_EQ(b.group->alpha, 1.0f);
  lamp->Raise(false);
  EXPECT_FLOAT_EQ(b.group->alpha, 0.005f);

  // The group still has alpha 0.005 from the previous picture, so showing this one must restore 1
  // and not just skip the dimming.
  b.image->ShowBulle({Picture(2, 2)}, 0.5f, 1.0f, false, true);
  EXPECT_FLOAT_EQ(b.group->alpha, 1.0f);
  lamp->Raise(true);
  lamp->Raise(false);
  night->Raise(true);
  EXPECT_FLOAT_EQ(b.group->alpha, 1.0f) << "ignoring the night keeps full opacity throughout";
  night->Raise(false);
  lamp->Raise(true);
}

// Loop is true here, so the refusal must also come before a cycle starts.
TEST_F(BulleTest, EmptyPictureListIsRefusedAndLeavesTheBubbleHidden) {
  b.image->ShowBulle({}, 0.5f, 1.0f, true, true);
  EXPECT_FLOAT_EQ(b.image->GetTransform().LocalPosition().x, 1000);
  EXPECT_FALSE(b.image->IsCycling());
}

// Hiding ends the wait for display but keeps the bound key. Showing key_a again therefore starts a
// new wait while the bind count stays 1.
TEST_F(BulleTest, TextBubbleRebindsOnlyForANewKeyButShowsEachTime) {
  b.texte->ShowBulle("key_a");
  EXPECT_TRUE(b.texte->IsShown());
  b.texte->HideBulle();
  EXPECT_FALSE(b.texte->IsWaitingForDisplay());
  b.texte->ShowBulle("key_a");
  EXPECT_TRUE(b.texte->IsShown());
  EXPECT_TRUE(b.texte->IsWaitingForDisplay());
  EXPECT_EQ(b.texte->BindCount(), 1);
  b.texte->ShowBulle("key_b");
  EXPECT_EQ(b.texte->BindCount(), 2);
  EXPECT_EQ(b.texte->CurrentText(), "key_b");
}

TEST_F(BulleTest, NumberBubbleShowsItsText) {
  b.chiffre->ShowBulle("7");
  EXPECT_TRUE(b.chiffre->IsShown());
  EXPECT_EQ(b.chiffre->CurrentText(), "7");
  b.chiffre->HideBulle();
  EXPECT_FALSE(b.chiffre->IsShown());
}

}  // namespace
