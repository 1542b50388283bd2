// Where the game's guide stands: clear of the animal it asks for (it changes lower corners
// when the animal comes under it or under its picture bubble, and only then), and folded away
// while another guide shows over it.

#include "game/sunny_placement.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/audio/audio_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/bulle_image.h"
#include "game/cible_controller.h"
#include "game/game_scene.h"
#include "game/game_scene_builder.h"
#include "game/sunny_controller.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "tests/profiles/preferences_testing.h"

namespace {

// Builds the whole game scene and puts animals at chosen screen boxes to see which lower corner
// the guide takes. Control goes from KeepClearOf(), which names the animal to avoid, through a few
// frames in which the placement compares boxes, to IsOnRight(), GuideBox() and BubbleBox(). Boxes
// are in screen pixels while animals live in the world, and MoveTo() converts between the two. The
// guide starts on the left, and the tests measure their boxes from that position.
class SunnyPlacementTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    ASSERT_NE(Launch(), nullptr);
    plat::Paths::SetGeneratedPath(SAFARI_GENERATED_DIR);
    plat::Object::Create("AudioManager")->AddComponent<AudioManager>();
    game = GameSceneBuilder::Build({});
    ASSERT_NE(game, nullptr);
    placement = game->_sunnyPlacement;
    ASSERT_NE(placement, nullptr);
    // The boxes are read from the laid-out scene, so frames have to pass before a test asks for
    // them.
    Rt().StepFrames(2);
    w = static_cast<float>(plat::Screen::Width());
    h = static_cast<float>(plat::Screen::Height());
  }
  // An animal whose sprite covers the screen box (x, y, width, height).
  CibleController* AnimalAt(SunnyPlacement::Box box) {
    // The animal gets a plain white sprite, since only the area it covers matters here. Its box is
    // applied last, after the controller's first frame, so nothing done in that frame can displace
    // it.
    auto def = std::make_shared<CibleDefinition>();
    def->id = CibleDefinitionID::dino_trex;
    plat::Object* o = plat::Object::Create("dino_trex1");
    auto* renderer = o->AddComponent<plat::SpriteRenderer>();
    auto* cible = o->AddComponentWith<CibleController>([&](CibleController& c) { c.cibleDefinition = def; });
    renderer->SetSprite(plat::Graphic::WhiteSprite());
    Rt().StepFrames(1);
    MoveTo(o, box);
    return cible;
  }
  // Reverses the camera's projection. Projecting the world points 0 and 1 gives the screen origin
  // and the pixels per unit; with origin 400 and 2 pixels per unit, a box at x 500 and 60 wide has
  // its centre at 530, so world x 65 and scale 30. This needs a sprite one unit wide at scale 1,
  // an animal without a scaled parent, and the same pixels per unit on both axes.
  void MoveTo(plat::Object* animal, SunnyPlacement::Box box) {
    plat::CameraComponent* camera = plat::CameraComponent::Main();
    const plat::Vector2 origin = camera->WorldToScreenPoint({0, 0});
    const plat::Vector2 unit = camera->WorldToScreenPoint({1, 1});
    const float ppu = unit.x - origin.x;
    animal->GetTransform().SetLocalPosition(
        {(box.x + box.width * 0.5f - origin.x) / ppu, (box.y + box.height * 0.5f - origin.y) / ppu, 0});
    animal->GetTransform().SetLocalScale({box.width / ppu, box.height / ppu, 1});
  }
  // A negative amount shrinks the box: -10 moves each edge 10 pixels inwards, so width and height
  // lose 20.
  static SunnyPlacement::Box Grown(SunnyPlacement::Box b, float by) {
    return {b.x - by, b.y - by, b.width + 2 * by, b.height + 2 * by};
  }

  GameScene* game = nullptr;
  SunnyPlacement* placement = nullptr;
  float w = 0, h = 0;
};

TEST_F(SunnyPlacementTest, TheGuideChangesCornersOnlyWhenTheAskedAnimalIsUnderItOrItsBubble) {
  const SunnyPlacement::Box guide = placement->GuideBox(), bubble = placement->BubbleBox();
  ASSERT_GT(guide.width, 0);
  ASSERT_GT(bubble.width, 0);
  // The cases below are laid out from the left corner, so the test stops here if the guide starts
  // elsewhere.
  ASSERT_LT(guide.x + guide.width, w * 0.5f) << "the guide starts in the lower left corner";
  struct Case {
    const char* where;
    SunnyPlacement::Box animal;
    bool isOnRight;
  };
  // The last box is the guide's own, mirrored: on a screen 800 wide, a guide at x 20 and 100 wide
  // gives 800 - 20 - 100 = 680. An animal there must not disturb a guide standing on the left.
  const std::vector<Case> cases = {
      {"under the guide", {guide.x + guide.width * 0.25f, guide.y + guide.height * 0.25f, 60, 40}, true},
      {"under the picture bubble", {bubble.x + bubble.width * 0.4f, bubble.y + bubble.height * 0.4f, 50, 30}, true},
      {"in the sky, clear of both", {w * 0.45f, h * 0.85f, 80, 40}, false},
      {"in the other lower corner", {w - guide.x - guide.width, guide.y, guide.width, guide.height}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    ASSERT_FALSE(placement->IsOnRight());
    CibleController* animal = AnimalAt(c.animal);
    placement->KeepClearOf(animal->RefAs<CibleController>());
    // The move is made by the placement during frames and not by KeepClearOf() itself, so the
    // result is read a few frames later.
    Rt().StepFrames(3);
    EXPECT_EQ(placement->IsOnRight(), c.isOnRight);
    // Wherever it stands, neither the guide nor its bubble covers the animal.
    EXPECT_EQ(placement->GuideBox().OverlapWith(c.animal), 0.0f);
    EXPECT_EQ(placement->BubbleBox().OverlapWith(c.animal), 0.0f);
    if (c.isOnRight) {
      // The mirror of the left corner: the bubble on the guide's left.
      EXPECT_NEAR(placement->GuideBox().x, w - guide.x - guide.width, 1.0f);
      EXPECT_LT(placement->BubbleBox().x, placement->GuideBox().x);
    }
    // Back to the left corner for the next case: the animal goes under the right one.
    if (placement->IsOnRight()) {
      // Putting the animal well inside the right-hand guide forces the move back, which also shows
      // that the rule works in both directions. Without it the next case would fail its first
      // assertion.
      MoveTo(&animal->GetObject(), Grown(placement->GuideBox(), -10));
      Rt().StepFrames(3);
      EXPECT_FALSE(placement->IsOnRight());
    }
    plat::Object::Destroy(&animal->GetObject());
    // An empty reference ends the request, so the placement does not go on holding the destroyed
    // animal when the next case begins.
    placement->KeepClearOf({});
    Rt().StepFrames(1);
  }
}

// When neither corner is clear, the smaller overlap decides. The danger is a guide that leaves
// each corner because it is covered, so the test watches several frames and not just the first
// move.
TEST_F(SunnyPlacementTest, AnAnimalUnderBothCornersLeavesTheGuideWhereItCoversLess) {
  const SunnyPlacement::Box guide = placement->GuideBox();
  // Along the bottom from the left edge, under the left corner and part of the right one.
  CibleController* animal = AnimalAt({0, guide.y, w - guide.x - guide.width * 0.5f, guide.height * 0.5f});
  placement->KeepClearOf(animal->RefAs<CibleController>());
  // Kept apart from the final position so that a failure tells a guide that stayed put from one
  // that went over and came back.
  bool hasMoved = false;
  for (int frame = 0; frame < 10; ++frame) {
    Rt().StepFrames(1);
    hasMoved = hasMoved || placement->IsOnRight();
  }
  EXPECT_TRUE(hasMoved) << "the right corner covers less of it";
  EXPECT_TRUE(placement->IsOnRight()) << "and the guide stays there, not going back and forth";
}

// BubbleBox() gives the place even while no bubble is shown. This test opens the real one after
// the move and compares the two, so the box used for avoiding animals cannot drift from what is
// drawn.
TEST_F(SunnyPlacementTest, TheBubbleShowsOnTheGuidesNewSide) {
  const SunnyPlacement::Box guide = placement->GuideBox();
  CibleController* animal = AnimalAt({guide.x + 10, guide.y + 10, 40, 40});
  placement->KeepClearOf(animal->RefAs<CibleController>());
  Rt().StepFrames(3);
  ASSERT_TRUE(placement->IsOnRight());
  BulleImage* bubble = game->_sunnyController->_bulleImage;
  ASSERT_NE(bubble, nullptr);
  bubble->ShowBulle({plat::Graphic::WhiteSprite()}, 0.5f, 1.0f, false, true);
  auto* rect = bubble->GetObject().GetComponent<plat::RectTransform>();
  // No frame runs between showing the bubble and reading it, so the rectangle is brought up to
  // date by hand before its corners are taken.
  rect->Sync();
  const auto corners = rect->WorldCorners();
  // Corners 0 and 2 are opposite ones, so their mean is the centre whatever the bubble's pivot is.
  const float centreX = (corners[0].x + corners[2].x) * 0.5f;
  const SunnyPlacement::Box expected = placement->BubbleBox();
  EXPECT_NEAR(centreX, expected.x + expected.width * 0.5f, 1.0f);
  EXPECT_GT(centreX, w * 0.5f) << "on the right half, beside the guide";
}

// Giving way is decided by which canvas is drawn on top, and it lasts only while the other guide
// is active.
TEST_F(SunnyPlacementTest, TheGuideFoldsAwayWhileAnotherGuideShowsOverIt) {
  plat::Object* overlay = plat::Object::Create("Viewer");
  scene_layout::MakeCanvas(overlay, 6);
  GameSceneBuilder::MakeGuide(overlay, "SunnyPhoto", {0, 0}, {500, 300}, 7);
  Rt().StepFrames(2);
  EXPECT_TRUE(placement->IsGivingWay());
  EXPECT_EQ(placement->GuideBox().width, 0.0f) << "folded away";
  // Folding away empties the guide's box but leaves its object active. Deactivating it would stop
  // the routines that run its speech.
  EXPECT_TRUE(game->_sunnyController->GetObject().ActiveInHierarchy()) << "its routines go on";

  overlay->SetActive(false);
  Rt().StepFrames(2);
  EXPECT_FALSE(placement->IsGivingWay());
  EXPECT_GT(placement->GuideBox().width, 0.0f);

  // A guide under it (a lower canvas) takes nothing away.
  overlay->GetComponent<plat::Canvas>()->sortingOrder = -5;
  overlay->SetActive(true);
  Rt().StepFrames(2);
  EXPECT_FALSE(placement->IsGivingWay());
}

}  // namespace
