/*
 * Checks three small effects that run frame by frame: a sprite that fades and then switches its
 * object off, an object that spins, and one that copies the main camera's orientation. Each test
 * advances the runtime by a fixed step and compares the state with the time elapsed.
 */
#include <gtest/gtest.h>

#include "frame/screen/fondu_sprite_render.h"
#include "frame/screen/object_always_facing_camera.h"
#include "frame/screen/rotate_object.h"
#include "platform/render/camera_component.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/transform.h"

namespace {

// Frames of 1/8 s add exactly.
constexpr double kFrame = 0.125;

TEST(FonduSpriteRenderTest, TransparentAtHalfASecondInactiveAtOne) {
  plat::Runtime rt;
  plat::Object* puff = rt.CreateObject("puff");
  auto* sprite = puff->AddComponent<plat::SpriteRenderer>();
  sprite->SetColor({1, 0.5f, 0.25f, 0.8f});
  puff->AddComponent<FonduSpriteRender>();
  rt.StepFrames(2, kFrame);
  // The fade is linear and starts from the authored opacity: after 0.25 of 0.5 seconds, 0.8 has
  // become 0.4.
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.4f) << "half way";
  EXPECT_FLOAT_EQ(sprite->GetColor().g, 0.5f) << "only the opacity changes";
  rt.StepFrames(2, kFrame);
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f);
  EXPECT_TRUE(puff->ActiveSelf());
  // Seven frames make 0.875 seconds, so the object is still active; the eighth reaches 1.0 and
  // switches it off.
  rt.StepFrames(3, kFrame);
  EXPECT_TRUE(puff->ActiveSelf());
  rt.Step(kFrame);
  EXPECT_FALSE(puff->ActiveSelf()) << "after one second";
  EXPECT_FLOAT_EQ(sprite->GetColor().a, 0.0f);
}

TEST(FonduSpriteRenderTest, WithoutSpriteTheObjectStillGoesAway) {
  plat::Runtime rt;
  plat::Object* puff = rt.CreateObject("puff");
  puff->AddComponent<FonduSpriteRender>();
  rt.StepFrames(8, kFrame);
  EXPECT_FALSE(puff->ActiveSelf());
}

TEST(RotateObjectTest, TurnsTheNegativeWayAtSpeedDegreesPerSecond) {
  struct Case {
    bool onZ;
    float rotation;
  };
  // Four frames are half a second, so -250 means 500 degrees per second. Without onZ the angle is
  // still counted in deg, but the rotation read here stays 0.
  for (Case c : {Case{true, -250}, Case{false, 0}}) {
    plat::Runtime rt;
    plat::Object* wheel = rt.CreateObject("wheel");
    auto* rotate = wheel->AddComponentWith<RotateObject>([&](RotateObject& r) { r.onZ = c.onZ; });
    rt.StepFrames(4, kFrame);
    EXPECT_FLOAT_EQ(wheel->GetTransform().LocalRotation(), c.rotation) << "onZ " << c.onZ;
    EXPECT_FLOAT_EQ(rotate->deg, -250);
  }
}

TEST(ObjectAlwaysFacingCameraTest, TakesTheMainCameraOrientationEveryFrame) {
  plat::Runtime rt;
  plat::Object* camera = rt.CreateObject("camera");
  // The camera is found by this tag.
  camera->SetTag(plat::CameraComponent::kMainCameraTag);
  camera->AddComponent<plat::CameraComponent>();
  camera->GetTransform().SetRotation(30);
  plat::Object* board = rt.CreateObject("board");
  board->AddComponent<ObjectAlwaysFacingCamera>();
  rt.Step(kFrame);
  EXPECT_FLOAT_EQ(board->GetTransform().Rotation(), 30);
  // Turned after the board has already aligned once: the second check fails if the orientation is
  // taken only at the start.
  camera->GetTransform().SetRotation(-45);
  rt.Step(kFrame);
  EXPECT_FLOAT_EQ(board->GetTransform().Rotation(), -45);
}

}  // namespace
