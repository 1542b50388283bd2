/*
 * Sets a screen size, adds one of three screen-fitting components to a canvas or panel, runs one
 * frame and reads back what the component wrote. Two of the components pick an entry from a table
 * of ratio limits; the third computes a scale from the canvas scaler. The size is set before the
 * component is added and read after the step.
 */
#include <gtest/gtest.h>

#include "frame/full_screen_sprite.h"
#include "frame/update_canvas_scaler_from_screen_ratio.h"
#include "frame/update_rect_transform_from_screen_ratio.h"
#include "platform/runtime/transform.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

using ScreenRatioTest = testsupport::UiFixture;

// Entries are tried in order. 2.1 passes both limits and lands on the 0 entry, which takes what is
// left; exactly 1.5 is still served by the 1.5 entry, so limits are inclusive.
TEST_F(ScreenRatioTest, CanvasScalerTakesTheFirstEntryThatServesTheRatio) {
  const std::vector<UpdateCanvasScaleScreenRatioValues> entries = {{1.5f, 0}, {2.0f, 0.5f}, {0, 1}};
  struct Case {
    int width, height;
    float match;
  };
  // 2.1 and a portrait 1.5 (longer side over shorter) and 1.8.
  for (Case c : {Case{2100, 1000, 1}, Case{1000, 1500, 0}, Case{1800, 1000, 0.5f}}) {
    plat::Screen::Set(c.width, c.height);
    plat::Object* o = rt.CreateObject("canvas2");
    auto* scaler = o->AddComponent<plat::CanvasScaler>();
    // 0.25 is in no entry, so a component that wrote nothing would fail here.
    scaler->matchWidthOrHeight = 0.25f;
    o->AddComponentWith<UpdateCanvasScalerFromScreenRatio>(
        [&](UpdateCanvasScalerFromScreenRatio& u) { u._valuesForEachRatio = entries; });
    rt.Step(0.02);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
  }
}

// 2.1 exceeds the limits in both tables and neither has a 0 entry, so the values set beforehand
// must survive.
TEST_F(ScreenRatioTest, NoServingEntryLeavesScalerAndWidthAsAuthored) {
  plat::Screen::Set(2100, 1000);
  plat::Object* o = rt.CreateObject("canvas2");
  auto* scaler = o->AddComponent<plat::CanvasScaler>();
  scaler->matchWidthOrHeight = 0.25f;
  o->AddComponentWith<UpdateCanvasScalerFromScreenRatio>(
      [](UpdateCanvasScalerFromScreenRatio& u) { u._valuesForEachRatio = {{1.5f, 0}, {2.0f, 0.5f}}; });
  auto* rect = Element("panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 50}, {0, 0});
  rect->GetObject().AddComponentWith<UpdateRectTransformFromScreenRatio>(
      [](UpdateRectTransformFromScreenRatio& u) { u._valuesForEachRatio = {{1.5f, 900, 0}}; });
  rt.Step(0.02);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.25f);
  EXPECT_FLOAT_EQ(rect->Size().x, 300);
}

// 1000x1500 gives 0.67 and so 500. Taking longer over shorter side, as the scaler does, would give
// 1.5 and pick 700.
TEST_F(ScreenRatioTest, RectWidthFollowsWidthOverHeight) {
  struct Case {
    int width, height;
    float expected;
  };
  // A portrait screen has ratio below 1, served by the first entry.
  for (Case c : {Case{1000, 1500, 500}, Case{1600, 1000, 700}, Case{2400, 1000, 900}}) {
    plat::Screen::Set(c.width, c.height);
    auto* rect = Element("panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 50}, {0, 0});
    rect->GetObject().AddComponentWith<UpdateRectTransformFromScreenRatio>([](UpdateRectTransformFromScreenRatio& u) {
      u._valuesForEachRatio = {{1.4f, 500, 10}, {2.0f, 700, 10}, {0, 900, 10}};
    });
    rt.Step(0.02);
    EXPECT_FLOAT_EQ(rect->Size().x, c.expected) << c.width << "x" << c.height;
    EXPECT_FLOAT_EQ(rect->Size().y, 50) << "the height entry is not used";
  }
}

// At match 0.5 the divisor is (2 + 1.302) / 2 = 1.651, so x is about 1240.4. A logarithmic blend
// would give 1.614.
TEST_F(ScreenRatioTest, FullScreenSpriteScalesByTheStraightBlendOfTheScalerRatios) {
  plat::Screen::Set(2048, 1000);  // width ratio 2, height ratio 1000 / 768
  struct Case {
    float match;
  };
  for (Case c : {Case{0}, Case{0.5f}, Case{1}, Case{3}}) {
    scaler->matchWidthOrHeight = c.match;
    auto* rect = Element("background", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0});
    rect->GetObject().AddComponent<FullScreenSprite>();
    rt.Step(0.02);
    // Match 3 must act like 1.
    const float m = std::min(c.match, 1.0f);
    const float s = 2.0f + m * (1000.0f / 768.0f - 2.0f);
    const plat::Vector3 scale = rect->GetTransform().LocalScale();
    EXPECT_NEAR(scale.x, 2048 / s, 1e-3) << "match " << c.match;
    EXPECT_NEAR(scale.y, 1000 / s, 1e-3) << "match " << c.match;
    EXPECT_FLOAT_EQ(scale.z, 1);
  }
}

}  // namespace
