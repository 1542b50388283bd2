#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

#include "platform/render/render_system.h"
#include "platform/runtime/runtime.h"
#include "tests/platform/render/scene_fixture.h"

namespace {

using namespace rendertest;
using plat::Object;
using plat::Runtime;
using plat::SpriteRenderer;
using plat::Vector2;
using Journal = std::vector<std::string>;

TEST(SpriteRendererTest, DrawItemTakesTheWorldTransformAndTheRendererSettings) {
  Runtime rt;
  Object* parent = Object::Create("parent");
  parent->GetTransform().SetPosition({10, 0, 3});
  parent->GetTransform().SetLocalRotation(90);
  parent->GetTransform().SetLocalScale({2, 3, 1});
  SpriteRenderer* renderer = AddSpriteObject("child", {0, 0, 0}, SolidTexture(2, 2, kRed), parent);
  renderer->GetTransform().SetLocalPosition({1, 0, 0});
  renderer->GetTransform().SetLocalRotation(45);
  renderer->SetColor({1, 0.5f, 0.25f, 0.5f});
  renderer->SetFlipX(true);
  renderer->SetSortingLayer(2);
  renderer->SetSortingOrder(-7);
  renderer->SetLayer(5);

  const plat::DrawItem item = renderer->BuildDrawItem();
  EXPECT_NEAR(item.transform.position.x, 10, 1e-4);  // (1, 0) scaled by 2, turned a quarter
  EXPECT_NEAR(item.transform.position.y, 2, 1e-4);
  EXPECT_NEAR(item.transform.rotation, 135, 1e-4);
  EXPECT_EQ(item.transform.scale, (Vector2{2, 3}));
  EXPECT_EQ(item.sprite, renderer->GetSprite());
  EXPECT_EQ(item.tint.g, 0.5f);
  EXPECT_TRUE(item.flipX);
  EXPECT_FALSE(item.flipY);
  EXPECT_EQ(item.sortingLayer, 2);
  EXPECT_EQ(item.orderInLayer, -7);
  EXPECT_EQ(item.layer, 5);
  EXPECT_TRUE(item.enabled);

  // The item is not drawn while the renderer or its object is off.
  renderer->SetEnabled(false);
  EXPECT_FALSE(renderer->BuildDrawItem().enabled);
  renderer->SetEnabled(true);
  parent->SetActive(false);
  EXPECT_FALSE(renderer->BuildDrawItem().enabled);
}

// Moves one 2 x 2 sprite about a 10 x 10 view and records what its object hears each frame.
TEST(SpriteRendererTest, VisibilityIsHeardWhenTheSpriteMovesInAndOutOfView) {
  Journal journal;
  Runtime rt;
  MainCameraObject(10, 10);
  SpriteRenderer* sprite = AddSpriteObject("dino", {20, 20, 0}, SolidTexture(2, 2, kRed));
  sprite->GetObject().AddComponent<SeenJournal>(&journal);

  struct Step {
    plat::Vector3 position;
    Journal heard;  // during the frame after the move
  };
  const std::vector<Step> steps = {
      {{20, 20, 0}, {}},                  // far out: nothing, not even "invisible"
      {{4, 4, 0}, {"dino visible"}},      // in view
      {{5, 5, 0}, {}},                    // still in view: no repeat
      {{9, 9, 0}, {}},                    // partly in view counts as seen
      {{10, 4, 0}, {"dino invisible"}},   // only touching the right edge is not seen
      {{-1.5f, 4, 0}, {"dino visible"}},  // half a unit across the left edge
      {{4, -30, 0}, {"dino invisible"}},
  };
  for (const Step& step : steps) {
    sprite->GetTransform().SetPosition(step.position);
    journal.clear();
    rt.Step(1.0 / 60);
    EXPECT_EQ(journal, step.heard) << "at " << step.position.x << ", " << step.position.y;
  }
}

TEST(SpriteRendererTest, VisibilityEndsWithTheRendererTheCameraOrTheCullingMask) {
  Journal journal;
  Runtime rt;
  Object* cameraObject = MainCameraObject(10, 10);
  auto* camera = cameraObject->GetComponent<plat::CameraComponent>();
  SpriteRenderer* sprite = AddSpriteObject("dino", {4, 4, 0}, SolidTexture(2, 2, kRed));
  auto* listener = sprite->GetObject().AddComponent<SeenJournal>(&journal);
  rt.Step(1.0 / 60);
  ASSERT_EQ(journal, (Journal{"dino visible"}));
  EXPECT_TRUE(sprite->IsVisible());

  // Each change is heard at the next frame pass; the object stays active throughout.
  struct Change {
    const char* what;
    std::function<void()> apply;
    Journal heard;
  };
  const std::vector<Change> changes = {
      {"renderer disabled", [&] { sprite->SetEnabled(false); }, {"dino invisible"}},
      {"renderer enabled", [&] { sprite->SetEnabled(true); }, {"dino visible"}},
      {"camera disabled", [&] { camera->SetEnabled(false); }, {"dino invisible"}},
      {"camera enabled", [&] { camera->SetEnabled(true); }, {"dino visible"}},
      {"layer culled", [&] { sprite->SetLayer(3); camera->SetCullingMask(~(1u << 3)); }, {"dino invisible"}},
      {"mask restored", [&] { camera->SetCullingMask(~0u); }, {"dino visible"}},
      {"sprite removed", [&] { sprite->SetSprite(nullptr); }, {"dino invisible"}},
      {"sprite back", [&] { sprite->SetSprite(UnitSprite(SolidTexture(2, 2, kRed))); }, {"dino visible"}},
      {"listener disabled, sprite leaves", [&] { listener->SetEnabled(false); sprite->GetTransform().SetPosition({50, 0, 0}); }, {}},
      {"listener enabled, sprite back", [&] { listener->SetEnabled(true); sprite->GetTransform().SetPosition({4, 4, 0}); }, {"dino visible"}},
  };
  for (const Change& change : changes) {
    journal.clear();
    change.apply();
    rt.Step(1.0 / 60);
    EXPECT_EQ(journal, change.heard) << change.what;
  }

  // A camera drawing off-screen sees too: moving from the main view into its view is no change.
  Object* offscreen = Object::Create("offscreen");
  auto* second = AddPixelCamera(offscreen, 10, 10);
  second->SetTargetTexture(std::make_shared<plat::RenderTarget>(10, 10));
  offscreen->GetTransform().SetPosition({105, 5, -10});
  sprite->GetTransform().SetPosition({104, 4, 0});
  journal.clear();
  rt.Step(1.0 / 60);
  EXPECT_TRUE(journal.empty());
  EXPECT_TRUE(sprite->IsVisible());
  second->SetEnabled(false);
  rt.Step(1.0 / 60);
  EXPECT_EQ(journal, (Journal{"dino invisible"}));
  second->SetEnabled(true);
  rt.Step(1.0 / 60);
  journal.clear();

  // An object that goes inactive hears nothing; coming back in view, it hears "visible".
  sprite->GetObject().SetActive(false);
  rt.Step(1.0 / 60);
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(sprite->IsVisible());
  sprite->GetObject().SetActive(true);
  rt.Step(1.0 / 60);
  EXPECT_EQ(journal, (Journal{"dino visible"}));
}

TEST(SpriteRendererTest, AListenerMayDestroyObjectsWhileHearing) {
  Runtime rt;
  MainCameraObject(10, 10);
  Journal journal;
  struct Destroyer : plat::Component, plat::IVisibilityListener {
    Object* victim = nullptr;
    void OnBecameVisible() override { Object::Destroy(victim); }
  };
  SpriteRenderer* a = AddSpriteObject("a", {1, 1, 0}, SolidTexture(2, 2, kRed));
  SpriteRenderer* b = AddSpriteObject("b", {5, 5, 0}, SolidTexture(2, 2, kRed));
  a->GetObject().AddComponent<Destroyer>()->victim = &b->GetObject();
  b->GetObject().AddComponent<SeenJournal>(&journal);
  plat::ObjectRef bRef = b->GetObject().GetRef();
  rt.Step(1.0 / 60);  // a's notice marks b, whose own notice then reaches nobody
  EXPECT_TRUE(journal.empty());
  EXPECT_FALSE(bRef.IsAlive());
  rt.Step(1.0 / 60);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
