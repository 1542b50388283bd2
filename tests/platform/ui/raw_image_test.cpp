// The raw image showing a render target over its rectangle, following the target's content
// from frame to frame; and a switched-off canvas, which neither draws nor takes taps.

#include "platform/ui/raw_image.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/input/touch_input.h"
#include "platform/render/render_target.h"
#include "platform/ui/button.h"
#include "platform/ui/interface_renderer.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace plat;

namespace {

class RawImageTest : public testsupport::UiFixture {};

TEST_F(RawImageTest, ShowsTheTargetsLatestContentStretchedOverItsRectangle) {
  auto picture = std::make_shared<RenderTarget>(4, 2);
  picture->Clear({0, 0, 255, 255});
  auto* image = Element<RawImage>("screen", root, {0, 0}, {0, 0}, {0, 0}, {200, 100}, {0, 0});
  RenderTarget screen(1024, 768);
  screen.Clear({0, 0, 0, 255});
  EXPECT_EQ(InterfaceRenderer::Render(screen), 0);  // no target yet
  image->texture = picture;
  EXPECT_EQ(InterfaceRenderer::Render(screen), 1);
  EXPECT_EQ(screen.GetPixel(100, 50), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(screen.GetPixel(300, 50), (Color32{0, 0, 0, 255}));  // outside its 200 units
  // The player writes the next picture: the next frame shows it.
  picture->Clear({255, 0, 0, 255});
  rt.Step(0.02);
  EXPECT_EQ(InterfaceRenderer::Render(screen), 1);
  EXPECT_EQ(screen.GetPixel(100, 50), (Color32{255, 0, 0, 255}));
}

TEST_F(RawImageTest, ASwitchedOffCanvasTakesNoTaps) {
  auto* face = Element<RawImage>("button", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100}, {0, 0});
  auto* button = face->GetObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  TouchInput& touch = *TouchInput::Current();
  touch.Tap({512, 384});
  rt.Step(0.02);
  EXPECT_EQ(clicks, 1);
  canvas->SetEnabled(false);
  touch.Tap({512, 384});
  rt.Step(0.02);
  EXPECT_EQ(clicks, 1);
  canvas->SetEnabled(true);
  touch.Tap({512, 384});
  rt.Step(0.02);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
