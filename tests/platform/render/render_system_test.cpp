#include "platform/render/render_system.h"

#include <gtest/gtest.h>

#include "platform/input/touch_input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "tests/platform/render/scene_fixture.h"

namespace {

using namespace rendertest;
using plat::CameraComponent;
using plat::Color32;
using plat::Object;
using plat::RenderSystem;
using plat::RenderTarget;
using plat::Runtime;
using plat::SpriteRenderer;

const std::vector<std::pair<char, Color32>> kLegend = {
    {'.', kBlack}, {'R', kRed}, {'G', kGreen}, {'B', kBlue}, {'W', kWhite}, {' ', kClear},
    {'y', Color32{255, 255, 0, 255}},  // yellow tint over white
};

// Three overlapping one-pixel sprites on different objects; the colour left on the pixel is
// the one drawn last.
TEST(RenderSystemTest, SortsSpritesAcrossObjectsByLayerThenOrderThenSceneOrder) {
  struct Placed {
    Color32 colour;
    int layer, order;
    bool childOfFirst;  // a child of the first root comes before the next root in scene order
  };
  struct Case {
    const char* what;
    std::vector<Placed> sprites;
    Color32 top;
  };
  const std::vector<Case> cases = {
      {"higher layer wins over a higher order", {{kRed, 1, 0, false}, {kGreen, 0, 100, false}}, kRed},
      {"higher order wins in a layer", {{kGreen, 0, 2, false}, {kRed, 0, 1, false}}, kGreen},
      {"a tie keeps scene order", {{kRed, 0, 0, false}, {kGreen, 0, 0, false}}, kGreen},
      {"a child draws before a later root",
       {{kBlue, 0, 0, false}, {kGreen, 0, 0, false}, {kRed, 0, 0, true}}, kGreen},
      {"negative orders and layers", {{kRed, -1, 50, false}, {kBlue, 0, -50, false}}, kBlue},
  };
  for (const Case& c : cases) {
    Runtime rt;
    Object* cameraObject = MainCameraObject(1, 1);
    Object* first = nullptr;
    for (const Placed& p : c.sprites) {
      SpriteRenderer* s = AddSpriteObject("s", {0, 0, 0}, SolidTexture(1, 1, p.colour),
                                          p.childOfFirst ? first : nullptr);
      s->SetSortingLayer(p.layer);
      s->SetSortingOrder(p.order);
      if (!first) first = &s->GetObject();
    }
    RenderTarget target(1, 1);
    EXPECT_EQ(RenderSystem::Current()->Render(*cameraObject->GetComponent<CameraComponent>(), target),
              static_cast<int>(c.sprites.size()));
    EXPECT_EQ(ToString(target.GetPixel(0, 0)), ToString(c.top)) << c.what;
  }
}

// A frame of two sprites through the tagged main camera, pixel by pixel: a 2 x 2 red square
// and a 3 x 1 strip (white, green, red) under a yellow tint, flipped, a child of a rotated parent; a disabled
// third sprite and one on an inactive object are left out.
TEST(RenderSystemTest, CapturedFrameOfTheMainCameraMatchesPixelByPixel) {
  Runtime rt;
  Object* cameraObject = MainCameraObject(8, 6, {0, 0, 0, 1});
  AddSpriteObject("square", {1, 1, 0}, SolidTexture(2, 2, kRed));
  Object* parent = Object::Create("parent");
  parent->GetTransform().SetPosition({6, 1, 0});
  parent->GetTransform().SetLocalRotation(-90);  // the strip stands up
  SpriteRenderer* strip = AddSpriteObject("strip", {0, 0, 0}, MakeTexture({{kWhite, kGreen, kRed}}), parent);
  strip->GetTransform().SetLocalPosition({0, 0, 0});
  strip->SetFlipX(true);
  strip->SetColor({1, 1, 0, 1});
  strip->SetSortingOrder(1);
  AddSpriteObject("hidden", {0, 0, 0}, SolidTexture(8, 6, kWhite))->SetEnabled(false);
  AddSpriteObject("inactive", {0, 0, 0}, SolidTexture(8, 6, kWhite))->GetObject().SetActive(false);
  rt.Step(1.0 / 60);

  CameraComponent* main = CameraComponent::Main();
  ASSERT_EQ(main, cameraObject->GetComponent<CameraComponent>());
  RenderTarget target(8, 6);
  EXPECT_EQ(RenderSystem::Current()->Render(*main, target), 2);
  // The strip (pivot at its bottom-left) is mirrored to x -3..0, white nearest the pivot, and
  // the parent's quarter turn clockwise stands it on the pivot at (6, 1): white at the bottom.
  EXPECT_EQ(Picture(target, kLegend),
            "........\n"
            "........\n"
            "......R.\n"
            ".RR...G.\n"
            ".RR...y.\n"
            "........\n");
}

// Headless frames draw nothing and tell no end-of-camera listener; a render asked for does,
// after its pixels are in the target, and a render asked from inside a listener is refused.
TEST(RenderSystemTest, RendersOnlyOnDemandAndTellsTheEndOfCameraListenersAfterward) {
  Runtime rt;
  Object* cameraObject = MainCameraObject(4, 4, {0, 0, 1, 1});
  auto* camera = cameraObject->GetComponent<CameraComponent>();
  AddSpriteObject("s", {0, 0, 0}, SolidTexture(1, 1, kRed));
  RenderSystem* system = RenderSystem::Current();
  std::vector<std::string> heard;
  int nested = -1;
  const int id = system->AddEndOfCameraListener([&](CameraComponent& c, RenderTarget& t) {
    heard.push_back(c.Name() + " " + ToString(t.GetPixel(0, 0)) + " " + ToString(t.GetPixel(3, 3)));
    nested = system->Render(c, t);
  });
  rt.StepFrames(5);
  EXPECT_EQ(system->RenderCount(), 0u);
  EXPECT_TRUE(heard.empty());

  plat::LogCapture log;
  camera->SetTargetTexture(std::make_shared<RenderTarget>(4, 4));
  EXPECT_EQ(camera->Render(), 1);
  EXPECT_EQ(heard, (std::vector<std::string>{"Main Camera (255,0,0,255) (0,0,255,255)"}));
  EXPECT_EQ(nested, 0);
  EXPECT_TRUE(log.Contains("asked while a camera is rendering"));
  EXPECT_EQ(system->RenderCount(), 1u);

  system->RemoveEndOfCameraListener(id);
  camera->SetTargetTexture(nullptr);
  EXPECT_EQ(camera->Render(), 0);  // no target: logged, nothing drawn
  EXPECT_TRUE(log.Contains("has no target"));
  RenderTarget screen(4, 4);
  EXPECT_EQ(system->RenderAll(screen), 1);
  EXPECT_EQ(heard.size(), 1u);
}

TEST(RenderSystemTest, TouchInputFollowsTheMainCamera) {
  Runtime rt;
  Object* cameraObject = MainCameraObject(100, 50);
  rt.Step(1.0 / 60);
  plat::TouchInput* touch = plat::TouchInput::Current();
  ASSERT_TRUE(touch->WorldCamera().has_value());
  EXPECT_EQ(touch->ScreenToWorld({50, 25}), (plat::Vector2{50, 25}));
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  cameraObject->GetComponent<CameraComponent>()->SetOrthographicSize(50);  // 2 units a pixel
  rt.Step(1.0 / 60);
  EXPECT_EQ(touch->ScreenToWorld({100, 50}), (plat::Vector2{100, 50}));
  EXPECT_EQ(touch->ScreenToWorld({50, 25}), (plat::Vector2{0, 0}));
  cameraObject->SetTag("Untagged");
  rt.Step(1.0 / 60);
  EXPECT_FALSE(touch->WorldCamera().has_value());  // no main camera: screen pixels again
}

}  // namespace
