// What the interface draws: a canvas nested in another, switched off, hides what it holds (and
// takes no taps), while the root's other elements still draw.

#include "platform/ui/interface_renderer.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/render_target.h"
#include "platform/ui/raw_image.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace plat;

namespace {

class InterfaceRendererTest : public testsupport::UiFixture {};

TEST_F(InterfaceRendererTest, ASwitchedOffNestedCanvasHidesWhatItHolds) {
  auto blue = std::make_shared<RenderTarget>(2, 2);
  blue->Clear({0, 0, 255, 255});
  auto red = std::make_shared<RenderTarget>(2, 2);
  red->Clear({255, 0, 0, 255});
  auto* kept = Element<RawImage>("kept", root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
  kept->texture = blue;
  Object* bubble = &Element("bubble", root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 0})->GetObject();
  auto* nested = bubble->AddComponent<Canvas>();
  auto* text = Element<RawImage>("text", bubble, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
  text->texture = red;

  RenderTarget screen(1024, 768);
  screen.Clear({0, 0, 0, 255});
  EXPECT_EQ(InterfaceRenderer::Render(screen), 2);
  EXPECT_EQ(screen.GetPixel(250, 50), (Color32{255, 0, 0, 255}));

  nested->SetEnabled(false);
  screen.Clear({0, 0, 0, 255});
  EXPECT_EQ(InterfaceRenderer::Render(screen), 1);
  EXPECT_EQ(screen.GetPixel(50, 50), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(screen.GetPixel(250, 50), (Color32{0, 0, 0, 255}));
  EXPECT_FALSE(text->HitsScreenPoint({250, 50}));
}

}  // namespace
