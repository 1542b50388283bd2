/*
 * Exercises camera components attached to live objects: which one is picked as the main camera as
 * objects and components are switched off, on and destroyed, and where a snapshot gets its
 * position and pixel size. Each test builds its own Runtime before creating objects.
 */
#include "platform/render/camera_component.h"

#include <gtest/gtest.h>

#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"
#include "tests/platform/render/scene_fixture.h"

namespace {

using namespace rendertest;
using plat::CameraComponent;
using plat::Object;
using plat::Runtime;

TEST(CameraComponentTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  Runtime rt;
  EXPECT_EQ(CameraComponent::Main(), nullptr);  // no camera, no render system yet
  Object* untagged = Object::Create("untagged");
  AddPixelCamera(untagged, 4, 4);
  EXPECT_EQ(CameraComponent::Main(), nullptr);
  Object* first = MainCameraObject(4, 4);
  Object* second = MainCameraObject(4, 4);
  EXPECT_EQ(CameraComponent::Main(), first->GetComponent<CameraComponent>());
  // Disabling the component and deactivating its object (below) are separate switches, and either
  // one takes a camera out of the choice.
  first->GetComponent<CameraComponent>()->SetEnabled(false);
  EXPECT_EQ(CameraComponent::Main(), second->GetComponent<CameraComponent>());
  second->SetActive(false);
  EXPECT_EQ(CameraComponent::Main(), nullptr);
  first->GetComponent<CameraComponent>()->SetEnabled(true);
  EXPECT_EQ(CameraComponent::Main(), first->GetComponent<CameraComponent>());
  Object::Destroy(first);
  // The lookup is checked only after a step has followed Destroy. The second camera's object is
  // still inactive, so nothing is left to find.
  rt.Step(1.0 / 60);
  EXPECT_EQ(CameraComponent::Main(), nullptr);
}

// The surface a camera works on: its target's, else its own size, else the screen's.
TEST(CameraComponentTest, SnapshotTakesThePositionAndResolvesTheSurface) {
  Runtime rt;
  Object* o = Object::Create("camera");
  o->GetTransform().SetPosition({3, -2, -10});
  auto* camera = o->AddComponent<CameraComponent>();
  // Current() is dereferenced only once a camera has been added; before that there may be no
  // render system.
  plat::RenderSystem::Current()->SetScreenSize(640, 480);
  EXPECT_EQ(camera->Snapshot().position, (plat::Vector2{3, -2}));
  EXPECT_EQ(camera->Snapshot().pixelWidth, 640);
  camera->SetPixelSize(100, 50);
  EXPECT_EQ(camera->Snapshot().pixelWidth, 100);
  EXPECT_EQ(camera->Snapshot().pixelHeight, 50);
  // The 32 x 16 target wins although SetPixelSize(100, 50) is still in force.
  camera->SetTargetTexture(std::make_shared<plat::RenderTarget>(32, 16));
  EXPECT_EQ(camera->Snapshot().pixelWidth, 32);
  EXPECT_EQ(camera->Snapshot().pixelHeight, 16);
  // World unit per pixel follows: half height 5 over 16 pixels.
  EXPECT_EQ(camera->WorldToScreenPoint({3, -2}), (plat::Vector2{16, 8}));
}

}  // namespace
