/*
 * Draws small scenes into in-memory targets and compares the pixels with pictures and colours
 * worked out by hand. A test builds draw items with the fixture helpers, passes them with a camera
 * to a renderer, then reads the target back as text, single pixels or an image. Target rows count
 * from the bottom, whereas text pictures print the top row first. No renderer or target is shared
 * between tests; within the last one, a single renderer and target live across frames because
 * partial redraws rely on what was drawn before.
 */
#include "platform/render/renderer.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/image/png_codec.h"
#include "platform/render/pixel_ops.h"
#include "platform/runtime/log.h"
#include "tests/platform/render/render_fixture.h"

namespace {

using namespace rendertest;
using plat::Color32;
using plat::DrawItem;

// Picture matches exact colours, so each blend needs its own letter. Half blue has alpha 128: over
// opaque red, 255 * 127 / 255 = 127 of the red stays and 128 of blue comes in.
const std::vector<std::pair<char, Color32>> kLegend = {
    {'.', kBlack}, {'R', kRed}, {'G', kGreen}, {'B', kBlue}, {'W', kWhite},
    {'p', Color32{127, 0, 128, 255}},  // half blue over red
    {'c', Color32{0, 127, 128, 255}},  // half blue over green
    {'b', Color32{0, 0, 128, 255}},    // half blue over black
};

TEST(RendererTest, SortingLayerThenOrderThenSubmissionWithAlphaOver) {
  plat::RenderTarget target(8, 8);
  const plat::Camera camera = PixelCamera(8);
  Color32 halfBlue{0, 0, 255, 128};
  // Submitted in an order that differs from the draw order on purpose.
  std::vector<DrawItem> items = {
      Item(UnitSprite(SolidTexture(4, 4, kRed)), {1, 1}, 0, 5),
      Item(UnitSprite(SolidTexture(4, 4, halfBlue)), {3, 3}, 0, 5),  // same order: after red
      Item(UnitSprite(SolidTexture(4, 4, kGreen)), {2, 2}, -1, 100),  // lower layer: first
      Item(UnitSprite(SolidTexture(2, 2, kWhite)), {0, 6}, 1, -50),   // higher layer: last
      Item(UnitSprite(SolidTexture(3, 3, halfBlue)), {0, 5}, 0, 9),   // under the white
  };
  plat::Renderer renderer;
  EXPECT_EQ(renderer.Render(camera, items, target), 5);
  // Pixel (4, 4) lies in green, red and the large half-blue square; red hides green, so it reads
  // p. Pixel (5, 4) is outside red, so blue falls on green and it reads c.
  EXPECT_EQ(Picture(target, kLegend),
            "WWb.....\n"
            "WWbbbbb.\n"
            "bbccccb.\n"
            ".RRppcb.\n"
            ".RRppcb.\n"
            ".RRRRG..\n"
            ".RRRR...\n"
            "........\n");

  // The result holds indices into items. Layer -1 puts 2 first despite its order of 100; in layer
  // 0, items 0 and 1 tie at order 5 and keep their submission order, then comes 4 with order 9;
  // layer 1 puts 3 last despite its order of -50.
  const std::vector<std::uint32_t> order = plat::Renderer::DrawOrder(items);
  EXPECT_EQ(order, (std::vector<std::uint32_t>{2, 0, 1, 4, 3}));
}

TEST(RendererTest, StraightAlphaSourceOverTable) {
  struct Case {
    Color32 dst, src, expected;
  };
  // In the last case the destination keeps 128 * 127 / 255 = 63.75 of its alpha, so the total is
  // 191.75, stored as 192. Colours are divided by that total: red 255 * 63.75 / 191.75 = 85, blue
  // 255 * 128 / 191.75 = 170.
  const Case cases[] = {
      {kRed, {0, 0, 255, 0}, kRed},                    // transparent source keeps dst
      {kRed, kBlue, kBlue},                            // opaque source replaces
      {kRed, {0, 0, 255, 128}, {127, 0, 128, 255}},    // half over opaque
      {kClear, {0, 0, 255, 128}, {0, 0, 255, 128}},    // over nothing: source unchanged
      {{255, 0, 0, 128}, {0, 0, 255, 128}, {85, 0, 170, 192}},  // both half transparent
  };
  for (const Case& c : cases) {
    plat::RenderTarget target(1, 1);
    target.Clear(c.dst);
    plat::Camera camera = PixelCamera(1);
    // A clearing camera would wipe dst before the blend could use it.
    camera.clearMode = plat::ClearMode::Nothing;
    const DrawItem item = Item(UnitSprite(SolidTexture(1, 1, c.src)), {0, 0});
    plat::Renderer().Render(camera, std::span(&item, 1), target);
    EXPECT_EQ(ToString(target.GetPixel(0, 0)), ToString(c.expected))
        << "dst " << ToString(c.dst) << " src " << ToString(c.src);
  }
}

TEST(RendererTest, TintMultipliesOrPaintsFlat) {
  struct Case {
    Color32 texel;
    plat::Color tint;
    plat::TintMode mode;
    Color32 expected;
  };
  // Multiply scales each texel channel by the tint's: 200 * 0.5 = 100, 50 * 0 = 0. White at tint
  // alpha 0.5 gets alpha 127.5, rounded to 128, and so leaves grey 128 on black; the result stays
  // opaque because the background is. Flat takes only the alpha from the texel.
  const Case cases[] = {
      // Identity colours of the photo detection come out exact on white sprites.
      {kWhite, {1, 15 / 255.0f, 1, 1}, plat::TintMode::Multiply, {255, 15, 255, 255}},
      {kWhite, {1, 1, 241 / 255.0f, 1}, plat::TintMode::Multiply, {255, 255, 241, 255}},
      {{200, 100, 50, 255}, {0.5f, 1, 0, 1}, plat::TintMode::Multiply, {100, 100, 0, 255}},
      // Tint alpha fades the sprite over the black background.
      {kWhite, {1, 1, 1, 0.5f}, plat::TintMode::Multiply, {128, 128, 128, 255}},
      {kWhite, {1, 1, 1, 0}, plat::TintMode::Multiply, kBlack},
      // Flat: the tint's colour whatever the texel's, over its coverage.
      {{10, 20, 30, 255}, {1, 0, 1, 1}, plat::TintMode::Flat, {255, 0, 255, 255}},
      {{10, 20, 30, 0}, {1, 0, 1, 1}, plat::TintMode::Flat, kBlack},
  };
  for (const Case& c : cases) {
    plat::RenderTarget target(1, 1);
    DrawItem item = Item(UnitSprite(SolidTexture(1, 1, c.texel)), {0, 0});
    item.tint = c.tint;
    item.tintMode = c.mode;
    plat::Renderer().Render(PixelCamera(1), std::span(&item, 1), target);
    EXPECT_EQ(ToString(target.GetPixel(0, 0)), ToString(c.expected)) << ToString(c.texel);
  }
}

TEST(RendererTest, FlipsAndRotationsTurnThePicture) {
  // 2x2 picture, pivot at its centre, drawn at the centre of a 4x4 target.
  const auto sprite = UnitSprite(MakeTexture({{kRed, kGreen}, {kBlue, kWhite}}), {0.5f, 0.5f});
  struct Case {
    const char* name;
    float rotation;
    plat::Vector2 scale;
    bool flipX, flipY;
    const char* expected;  // the middle 2x2, top row first
  };
  // A quarter turn counter-clockwise carries the right column, G above W, to the top row as GW.
  // The turns by -90 and 270 end in the same pose, so they must give the same picture.
  const Case cases[] = {
      {"none", 0, {1, 1}, false, false, "RG\nBW\n"},
      {"flipX", 0, {1, 1}, true, false, "GR\nWB\n"},
      {"flipY", 0, {1, 1}, false, true, "BW\nRG\n"},
      {"negative x scale", 0, {-1, 1}, false, false, "GR\nWB\n"},
      {"flipX undoes negative scale", 0, {-1, 1}, true, false, "RG\nBW\n"},
      {"90 counter-clockwise", 90, {1, 1}, false, false, "GW\nRB\n"},
      {"180", 180, {1, 1}, false, false, "WB\nGR\n"},
      {"-90", -90, {1, 1}, false, false, "BR\nWG\n"},
      {"270", 270, {1, 1}, false, false, "BR\nWG\n"},
  };
  for (const Case& c : cases) {
    plat::RenderTarget target(4, 4);
    // The pivot sits on the corner shared by the four middle pixels, so flips and quarter turns
    // about it permute those four and reach no others.
    DrawItem item = Item(sprite, {2, 2});
    item.transform.rotation = c.rotation;
    item.transform.scale = c.scale;
    item.flipX = c.flipX;
    item.flipY = c.flipY;
    plat::Renderer().Render(PixelCamera(4), std::span(&item, 1), target);
    const std::string picture = Picture(target, kLegend);
    // Each row takes five characters with its newline, so the middle rows start at 5 and 10, and
    // their middle columns at 6 and 11.
    const std::string middle = picture.substr(6, 2) + "\n" + picture.substr(11, 2) + "\n";
    EXPECT_EQ(middle, c.expected) << c.name << "\n" << picture;
    EXPECT_EQ(picture.substr(0, 5), "....\n") << c.name << ": nothing drawn outside";
  }
}

TEST(RendererTest, RotatedSpriteCoversItsTurnedShape) {
  // A 6x2 bar turned 90 degrees about its centre becomes a 2x6 bar.
  plat::RenderTarget target(8, 8);
  // Unturned, the bar would cover columns 1 to 6 of rows 3 and 4. Drawing limited to that
  // rectangle would fill only the four pixels both shapes share, so the bounds have to follow the
  // turned corners.
  DrawItem item = Item(UnitSprite(SolidTexture(6, 2, kWhite), {0.5f, 0.5f}), {4, 4});
  item.transform.rotation = 90;
  plat::Renderer().Render(PixelCamera(8), std::span(&item, 1), target);
  EXPECT_EQ(Picture(target, kLegend),
            "........\n"
            "...WW...\n"
            "...WW...\n"
            "...WW...\n"
            "...WW...\n"
            "...WW...\n"
            "...WW...\n"
            "........\n");
}

TEST(RendererTest, ScaleAndPixelsPerUnitSizeTheSprite) {
  plat::RenderTarget target(8, 8);
  // 4x4 texels at 2 pixels per unit are 2x2 units; scale 1.5 makes them 3x3.
  auto sprite = plat::Sprite::FromTexture(SolidTexture(4, 4, kGreen), {0, 0}, 2.0f);
  // The pivot stays at (1, 1) under scaling, so the square grows right and up from there, over
  // columns and rows 1 to 3.
  DrawItem item = Item(sprite, {1, 1});
  item.transform.scale = {1.5f, 1.5f};
  plat::Renderer().Render(PixelCamera(8), std::span(&item, 1), target);
  EXPECT_EQ(Picture(target, kLegend),
            "........\n"
            "........\n"
            "........\n"
            "........\n"
            ".GGG....\n"
            ".GGG....\n"
            ".GGG....\n"
            "........\n");
}

TEST(RendererTest, CameraCullsDisabledItemsOtherLayersAndOffscreenItems) {
  plat::RenderTarget target(4, 4);
  plat::Camera camera = PixelCamera(4);
  camera.cullingMask = 1u << 0 | 1u << 3;
  std::vector<DrawItem> items = {
      Item(UnitSprite(SolidTexture(1, 1, kRed)), {0, 0}),
      Item(UnitSprite(SolidTexture(1, 1, kGreen)), {1, 0}),
      Item(UnitSprite(SolidTexture(1, 1, kBlue)), {2, 0}),
      Item(UnitSprite(SolidTexture(1, 1, kWhite)), {9, 9}),  // outside the view
      Item(nullptr, {3, 3}),                                 // no sprite
  };
  // Mask bits 0 and 3 admit layers 0 and 3. Item 0 drops out by its layer, 1 by being disabled, 3
  // by its position and 4 for want of a sprite, which leaves only the blue item on layer 3 to be
  // counted.
  items[1].enabled = false;
  items[2].layer = 3;
  items[0].layer = 5;
  plat::Renderer renderer;
  EXPECT_EQ(renderer.Render(camera, items, target), 1);
  EXPECT_EQ(Picture(target, kLegend), "....\n....\n....\n..B.\n");
  EXPECT_FALSE(plat::Renderer::IsVisible(items[0], camera));
  EXPECT_FALSE(plat::Renderer::IsVisible(items[1], camera));
  EXPECT_TRUE(plat::Renderer::IsVisible(items[2], camera));
  EXPECT_FALSE(plat::Renderer::IsVisible(items[3], camera));
}

TEST(RendererTest, ClearModesAndViewportRectangle) {
  struct Case {
    plat::ClearMode mode;
    const char* expected;
  };
  // DepthOnly and Nothing both keep the old colours, so the red from before the render survives in
  // the right half as well.
  const Case cases[] = {
      // Only the camera's right half is cleared and drawn into.
      {plat::ClearMode::SolidColor, "RRWW\nRRWW\nRRWW\nRRWG\n"},
      {plat::ClearMode::DepthOnly, "RRRR\nRRRR\nRRRR\nRRRG\n"},
      {plat::ClearMode::Nothing, "RRRR\nRRRR\nRRRR\nRRRG\n"},
  };
  for (const Case& c : cases) {
    plat::RenderTarget target(4, 4);
    target.Clear(kRed);
    plat::Camera camera = PixelCamera(4, {1, 1, 1, 1});
    // The viewport is given in fractions of the target: it starts at pixel 0.5 * 4 = 2 and is two
    // pixels wide.
    camera.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    // The half-width view sees world x 1..3 on pixels 2..4: world x 2..3 lands on pixel 3.
    camera.orthographicSize = 2;
    camera.position = {2.0f, 2.0f};
    const DrawItem item = Item(UnitSprite(SolidTexture(1, 1, kGreen)), {2, 0});
    camera.clearMode = c.mode;
    plat::Renderer().Render(camera, std::span(&item, 1), target);
    EXPECT_EQ(Picture(target, kLegend), c.expected);
  }
}

TEST(RendererTest, BilinearStaysInsideTheSpriteRectangle) {
  // Left two texels of a sheet are the sprite (black, white); the red texel beside them
  // belongs to another sprite and must never bleed in.
  auto sheet = MakeTexture({{kBlack, kWhite, kRed}}, plat::FilterMode::Bilinear);
  auto sprite = std::make_shared<plat::Sprite>(sheet, plat::RectInt{0, 0, 2, 1},
                                               plat::Vector2{0, 0}, 0.25f);  // 8 px wide
  plat::RenderTarget target(8, 8);
  DrawItem item = Item(sprite, {0, 0});
  plat::Renderer().Render(PixelCamera(8), std::span(&item, 1), target);
  int last = -1;
  for (int x = 0; x < 8; ++x) {
    // Any mix of black and white keeps the three channels equal, so a trace of the red neighbour
    // would show as r above g and b.
    const Color32 p = target.GetPixel(x, 0);
    EXPECT_EQ(p.r, p.g) << "x " << x << " " << ToString(p);
    EXPECT_EQ(p.g, p.b) << "x " << x << " " << ToString(p);
    EXPECT_GE(p.r, last) << "brightness grows left to right";
    last = p.r;
  }
  // Pixel 7 has its centre at 7.5 / 4 = 1.875 texels, beyond the white texel's centre at 1.5.
  // Without clamping to the sprite's rectangle it would take 0.375 of its colour from the red
  // texel.
  EXPECT_EQ(ToString(target.GetPixel(0, 0)), ToString(kBlack));
  EXPECT_EQ(ToString(target.GetPixel(7, 0)), ToString(kWhite));
}

TEST(RendererTest, ReadBackKeepsBottomRowFirst) {
  plat::RenderTarget target(4, 3);
  plat::Camera camera = PixelCamera(4);
  // The size is half the view's height, so 1.5 spans the three rows at one unit a pixel, and the
  // centre (2, 1.5) puts world (0, 0) at the bottom-left corner.
  camera.orthographicSize = 1.5f;
  camera.position = {2.0f, 1.5f};
  // Red along the bottom row, blue in the top-right corner.
  std::vector<DrawItem> items = {Item(UnitSprite(SolidTexture(4, 1, kRed)), {0, 0}),
                                 Item(UnitSprite(SolidTexture(1, 1, kBlue)), {3, 2})};
  plat::Renderer().Render(camera, items, target);

  const plat::Image rgb = target.ReadPixels({1, 0, 3, 3}, plat::PixelFormat::RGB8);
  ASSERT_EQ(rgb.Width(), 3);
  ASSERT_EQ(rgb.Height(), 3);
  EXPECT_EQ(rgb.Format(), plat::PixelFormat::RGB8);
  // Row gives raw bytes, three to a pixel here, so index 0 is the first pixel's red and index 2
  // its blue.
  EXPECT_EQ(rgb.Row(0)[0], 255);  // row 0 = bottom = red
  EXPECT_EQ(rgb.Row(0)[2], 0);
  EXPECT_EQ(ToString(rgb.GetPixel(2, 2)), ToString(kBlue));  // top right
  EXPECT_EQ(ToString(rgb.GetPixel(0, 2)), ToString(kBlack));

  const plat::Image rgba = target.ReadPixels({0, 0, 4, 3}, plat::PixelFormat::RGBA8);
  ASSERT_EQ(rgba.Format(), plat::PixelFormat::RGBA8);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(rgba.GetPixel(x, y), target.GetPixel(x, y)) << x << "," << y;
    }
  }
}

TEST(RendererTest, ReadBackOutsideTheTargetIsRefused) {
  plat::RenderTarget target(4, 4);
  // The first rectangle starts left of the target, the second ends at column 3 + 2 = 5 of 4, and
  // the third has no width.
  for (const plat::RectInt& rect : {plat::RectInt{-1, 0, 2, 2}, plat::RectInt{3, 3, 2, 1},
                                    plat::RectInt{0, 0, 0, 4}}) {
    // A capture per rectangle makes each refusal log its own message; one shared capture would
    // pass after the first.
    plat::LogCapture log;
    EXPECT_TRUE(target.ReadPixels(rect).Empty());
    EXPECT_TRUE(log.Contains("read-back rectangle"));
  }
}

TEST(RendererTest, RenderedTargetSurvivesPngRoundTrip) {
  plat::RenderTarget target(16, 16);
  // The clear background, the texel with alpha 100 and the opaque sprite give the image several
  // alpha values, so a codec that dropped or premultiplied alpha would fail the comparison.
  plat::Camera camera = PixelCamera(16, {0, 0, 0, 0});
  std::vector<DrawItem> items = {
      Item(UnitSprite(MakeTexture({{kRed, kGreen}, {kBlue, Color32{9, 8, 7, 100}}})), {3, 4}),
      Item(UnitSprite(SolidTexture(5, 3, Color32{200, 10, 60, 255})), {8, 1})};
  items[1].transform.rotation = 30;
  plat::Renderer().Render(camera, items, target);
  const plat::Image drawn = target.ToImage();
  const std::vector<std::uint8_t> png = plat::PngCodec::Encode(drawn);
  ASSERT_FALSE(png.empty());
  EXPECT_EQ(plat::PngCodec::Decode(png), drawn);
}

TEST(RendererTest, DegenerateItemsDrawNothingAndDoNotCrash) {
  plat::RenderTarget target(4, 4);
  std::vector<DrawItem> items = {Item(UnitSprite(SolidTexture(2, 2, kRed)), {1, 1}),
                                 Item(UnitSprite(SolidTexture(2, 2, kRed)), {1, 1})};
  items[0].transform.scale = {0, 1};
  // Converting NaN to an integer is undefined in C++, so such an item has to drop out before pixel
  // bounds are taken from its position.
  items[1].transform.position = {std::nanf(""), 0};
  plat::Renderer().Render(PixelCamera(4), items, target);
  EXPECT_EQ(Picture(target, kLegend), "....\n....\n....\n....\n");

  plat::RenderTarget empty;
  EXPECT_EQ(plat::Renderer().Render(PixelCamera(4), items, empty), 0);
}

TEST(RendererTest, RenderChangedRedrawsWhereTheFrameDiffersWithTheFullRendersPixels) {
  // The translucent texel and bilinear filter expose partial-redraw errors: blending over stale
  // pixels would darken or tint them twice, and sampling from a part's own corner would shift the
  // gradient.
  const auto soft = UnitSprite(MakeTexture({{kRed, Color32{0, 0, 255, 128}}, {kGreen, kWhite}},
                                           plat::FilterMode::Bilinear),
                               {0.5f, 0.5f});
  std::vector<DrawItem> items = {Item(UnitSprite(SolidTexture(20, 10, kBlue)), {4, 4}, 0, 0),
                                 Item(soft, {30, 30}, 0, 1), Item(soft, {12, 9}, 0, 2)};
  items[1].transform.scale = {9, 9};
  items[2].transform.scale = {6, 6};
  items[2].transform.rotation = 30;
  plat::Camera camera = PixelCamera(64, {0.2f, 0.2f, 0.2f, 1});
  const plat::RectInt whole{0, 0, 64, 64};
  struct Step {
    const char* name;
    // Changes act on the shared items and camera and add up, so the order of the steps matters.
    std::function<void()> change;
    bool redrawsAll, redrawsNothing;
  };
  // When the order swaps, the sprites no longer overlap and no colour changes, yet a redrawn part
  // is still expected. A camera move shifts every item at once, hence the whole target.
  const std::vector<Step> steps = {
      {"first frame", [] {}, true, false},
      {"nothing moved", [] {}, false, true},
      {"one moves", [&] { items[2].transform.position = {40, 12}; }, false, false},
      {"a tint", [&] { items[1].tint = {1, 0.5f, 0.5f, 0.7f}; }, false, false},
      {"the order swaps", [&] { items[0].orderInLayer = 5; }, false, false},
      {"one hidden", [&] { items[1].enabled = false; }, false, false},
      {"one shown again", [&] { items[1].enabled = true; }, false, false},
      {"the camera moves", [&] { camera.position.x += 3; }, true, false},
  };
  plat::Renderer incremental;
  plat::RenderTarget kept(64, 64);
  for (const Step& step : steps) {
    step.change();
    incremental.RenderChanged(camera, items, kept);
    plat::RenderTarget fresh(64, 64);
    plat::Renderer().Render(camera, items, fresh);
    EXPECT_TRUE(kept.ToImage() == fresh.ToImage()) << step.name;
    const std::vector<plat::RectInt>& rects = incremental.ChangedRects();
    if (step.redrawsAll) {
      EXPECT_EQ(rects, std::vector<plat::RectInt>{whole}) << step.name;
    }
    if (step.redrawsNothing) {
      EXPECT_TRUE(rects.empty()) << step.name;
    }
    if (!step.redrawsAll && !step.redrawsNothing) {
      EXPECT_FALSE(rects.empty()) << step.name;
      EXPECT_TRUE(rects.size() > 1 || !(rects[0] == whole)) << step.name << ": only a part";
    }
    // Disjoint parts mean that no pixel is redrawn twice in one frame.
    for (std::size_t i = 0; i < rects.size(); ++i) {
      for (std::size_t j = i + 1; j < rects.size(); ++j)
        EXPECT_TRUE(rects[i].Intersect(rects[j]).IsEmpty()) << step.name << ": parts overlap";
    }
  }

  // A frame where nothing moved touches no pixel, until the renderer forgets what it drew.
  kept.Row(63)[63] = Color32{255, 0, 255, 255};
  // The stray pixel survives because the items and camera equal those of the last step; the
  // target's own pixels are not checked for outside edits.
  incremental.RenderChanged(camera, items, kept);
  EXPECT_EQ(ToString(kept.GetPixel(63, 63)), ToString(Color32{255, 0, 255, 255}));
  // With no earlier frame to compare against, everything is redrawn, and the corner returns to the
  // background: 0.2 * 255 = 51.
  incremental.ForgetLastFrame();
  incremental.RenderChanged(camera, items, kept);
  EXPECT_EQ(ToString(kept.GetPixel(63, 63)), ToString(Color32{51, 51, 51, 255}));
}

}  // namespace
