// The night on the game's screen, drawn as a child sees it: the darkness over the world, the
// animals' eyes glowing through it where they stand, the lamp button glowing and the guide over
// it, and the lamp lighting its pool with the night around it.

#include "game/night_eyes_overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "frame/audio/audio_manager.h"
#include "game/game_scene.h"
#include "game/game_scene_builder.h"
#include "game/sunny_controller.h"
#include "platform/render/camera_component.h"
#include "platform/render/render_system.h"
#include "platform/render/render_target.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/interface_renderer.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "tests/profiles/preferences_testing.h"

namespace {

int Luma(plat::Color32 c) { return (299 * c.r + 587 * c.g + 114 * c.b) / 1000; }

// The screen as drawn: the main camera's world, then the interface over it.
plat::Image DrawnScreen() {
  plat::RenderTarget target;
  target.Resize(plat::Screen::Width(), plat::Screen::Height());
  target.Clear(plat::Color32{0, 0, 0, 255});
  if (plat::CameraComponent* camera = plat::CameraComponent::Main()) plat::RenderSystem::Current()->Render(*camera, target);
  plat::InterfaceRenderer::Render(target);
  return target.ReadPixels(plat::RectInt{0, 0, target.Width(), target.Height()}, plat::PixelFormat::RGB8);
}

// A white world under the night's veil (a deep blue at 0.3 of the darkness) reads at most this.
constexpr int kVeiledWhite = 200;

class NightEyesOverlayTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    ASSERT_NE(Launch(), nullptr);
    plat::Paths::SetGeneratedPath(SAFARI_GENERATED_DIR);
    plat::Object::Create("AudioManager")->AddComponent<AudioManager>();
    game = GameSceneBuilder::Build({});
    ASSERT_NE(game, nullptr);
    Rt().StepFrames(2);
  }
  // The night as the sunset leaves it: the darkness at its last opacity, the lamp off, the
  // lamp button shown.
  void Nightfall() {
    game->_lightCanvas->GetObject().SetActive(true);
    game->_lightNuit->GetObject().SetActive(true);
    game->_lightNuit->color.a = 0.995f;
    game->_lightLampe->GetObject().SetActive(false);
    game->_btLampeGO->SetActive(true);
  }
  // A pair of eyes in the world, as a target shows them at night: a yellow sprite "yeux" of
  // 40 x 20 world units at (x, y).
  plat::SpriteRenderer* Eyes(float x, float y) {
    plat::Object* o = plat::Object::Create(NightEyesOverlay::kEyesName);
    auto* renderer = o->AddComponent<plat::SpriteRenderer>();
    renderer->SetSprite(plat::Graphic::WhiteSprite());
    renderer->SetColor({1.0f, 0.9f, 0.2f, 1.0f});
    o->GetTransform().SetLocalPosition({x, y, 0});
    o->GetTransform().SetLocalScale({40, 20, 1});
    return renderer;
  }
  // The brightest pixel of the drawn screen around the screen point.
  static int BrightestAround(const plat::Image& screen, plat::Vector2 at, int radius) {
    const float sx = static_cast<float>(screen.Width()) / static_cast<float>(plat::Screen::Width());
    const float sy = static_cast<float>(screen.Height()) / static_cast<float>(plat::Screen::Height());
    int best = 0;
    for (int y = static_cast<int>(at.y * sy) - radius; y <= static_cast<int>(at.y * sy) + radius; ++y)
      for (int x = static_cast<int>(at.x * sx) - radius; x <= static_cast<int>(at.x * sx) + radius; ++x)
        if (screen.Contains(x, y)) best = std::max(best, Luma(screen.GetPixel(x, y)));
    return best;
  }
  static plat::Vector2 CentreOf(const plat::Object& o) {
    const auto* rect = o.GetComponent<plat::RectTransform>();
    rect->Sync();
    const auto corners = rect->WorldCorners();
    return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
  }

  GameScene* game = nullptr;
};

TEST_F(NightEyesOverlayTest, TheEyesAndTheLampButtonGlowThroughTheDarkness) {
  Nightfall();
  plat::SpriteRenderer* eyes = Eyes(200, 60);
  Rt().StepFrames(2);
  plat::CameraComponent* camera = plat::CameraComponent::Main();
  ASSERT_NE(camera, nullptr);
  const plat::Vector2 eyesOnScreen = camera->WorldToScreenPoint({200, 60});
  const plat::Vector2 worldOnScreen = camera->WorldToScreenPoint({-300, -100});

  plat::Image screen = DrawnScreen();
  // The veil dims the world (whose own night pictures are dark); the eyes glow over it.
  const int world = BrightestAround(screen, worldOnScreen, 2);
  EXPECT_LE(world, kVeiledWhite) << "the world lies under the night's veil";
  EXPECT_GE(BrightestAround(screen, eyesOnScreen, 2), 150) << "the eyes glow where they stand";
  EXPECT_GE(BrightestAround(screen, CentreOf(*game->_btLampeGO), 20), 150) << "the lamp button shows";
  // and glows: just beyond its edge, above it (the corner's margin is below and left of it).
  const auto lampCorners = game->_btLampeGO->GetComponent<plat::RectTransform>()->WorldCorners();
  const float lampHalf = std::fabs(lampCorners[2].y - lampCorners[0].y) * 0.5f;
  const plat::Vector2 lampCentre = CentreOf(*game->_btLampeGO);
  EXPECT_GE(BrightestAround(screen, {lampCentre.x, lampCentre.y + lampHalf * 1.15f}, 1), 100) << "the lamp glows";
  EXPECT_GE(BrightestAround(screen, CentreOf(game->_sunnyController->GetObject()), 20), 150) << "the guide shows";

  // Eyes put away (the lamp lit, the animal found) glow no more.
  eyes->SetEnabled(false);
  Rt().StepFrames(2);
  screen = DrawnScreen();
  EXPECT_LE(BrightestAround(screen, eyesOnScreen, 2), world + 2) << "only the veiled world where the eyes were";
}

TEST_F(NightEyesOverlayTest, NoEyesAreDrawnOverTheWorldByDay) {
  game->_lightCanvas->GetObject().SetActive(true);
  game->_lightNuit->GetObject().SetActive(false);
  Eyes(200, 60);
  Rt().StepFrames(2);
  plat::Object* overlay = game->_lightCanvas->GetObject().FindChild("NightEyes");
  ASSERT_NE(overlay, nullptr);
  for (plat::Object* image : overlay->Children()) EXPECT_FALSE(image->ActiveSelf());
}

TEST_F(NightEyesOverlayTest, TheLampLightsItsPoolAndLeavesTheNightAround) {
  Nightfall();
  // Switched on: the darkness goes, the lamp's light comes.
  game->_lightNuit->GetObject().SetActive(false);
  game->_lightLampe->GetObject().SetActive(true);
  // A white world, to see what the light leaves of it.
  plat::Object* wall = plat::Object::Create("Wall");
  auto* renderer = wall->AddComponent<plat::SpriteRenderer>();
  renderer->SetSprite(plat::Graphic::WhiteSprite());
  wall->GetTransform().SetLocalScale({4000, 4000, 1});
  Rt().StepFrames(2);
  const plat::Image screen = DrawnScreen();
  const float w = static_cast<float>(plat::Screen::Width()), h = static_cast<float>(plat::Screen::Height());
  const int pool = BrightestAround(screen, {w * 0.5f, h * 0.5f}, 2);
  EXPECT_GE(pool, 200) << "the pool is lit";
  for (const plat::Vector2 corner : {plat::Vector2{w * 0.2f, h * 0.08f}, plat::Vector2{w * 0.8f, h * 0.92f}}) {
    const int around = BrightestAround(screen, corner, 2);
    EXPECT_LE(around, kVeiledWhite) << "the night's veil stays at " << corner.x << ", " << corner.y;
    EXPECT_GE(pool - around, 50) << "the pool is brighter than the night around it";
  }
}

}  // namespace
