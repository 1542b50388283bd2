/*
 * Checks three components that fit the interface to the shape of the screen: one sets the scaler's
 * match, one a panel's width, one stretches a background over everything. The first two walk a
 * list in order and take the first entry whose ratio is not below the screen's; an entry with
 * ratio 0 serves any screen and so belongs last. Each case sets the screen size before it adds the
 * component, then steps one frame and reads the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frame/screen/full_screen_sprite.h"
#include "frame/screen/update_canvas_scaler_from_screen_ratio.h"
#include "frame/screen/update_rect_transform_from_screen_ratio.h"
#include "platform/runtime/transform.h"
#include "tests/platform/ui/ui_fixture.h"

namespace {

using ScreenRatioTest = testsupport::UiFixture;

TEST_F(ScreenRatioTest, CanvasScalerTakesTheFirstEntryThatServesTheRatio) {
  // Traced: 2.1 exceeds 1.5 and 2.0 and falls to the 0 entry, match 1. A ratio of exactly 1.5 is
  // still served by the first entry, match 0. 1.8 passes over 1.5 and takes 2.0, match 0.5.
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
    // A value that no entry has, so a scaler left untouched would show.
    scaler->matchWidthOrHeight = 0.25f;
    o->AddComponentWith<UpdateCanvasScalerFromScreenRatio>(
        [&](UpdateCanvasScalerFromScreenRatio& u) { u._valuesForEachRatio = entries; });
    rt.Step(0.02);
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, c.match) << c.width << "x" << c.height;
  }
}

TEST_F(ScreenRatioTest, NoServingEntryLeavesScalerAndWidthAsAuthored) {
  plat::Screen::Set(2100, 1000);
  plat::Object* o = rt.CreateObject("canvas2");
  auto* scaler = o->AddComponent<plat::CanvasScaler>();
  scaler->matchWidthOrHeight = 0.25f;
  // The screen is 2.1, above both entries, and there is no 0 entry to catch it. The panel's only
  // entry, 1.5, is too low as well.
  o->AddComponentWith<UpdateCanvasScalerFromScreenRatio>(
      [](UpdateCanvasScalerFromScreenRatio& u) { u._valuesForEachRatio = {{1.5f, 0}, {2.0f, 0.5f}}; });
  auto* rect = Element("panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300, 50}, {0, 0});
  rect->GetObject().AddComponentWith<UpdateRectTransformFromScreenRatio>(
      [](UpdateRectTransformFromScreenRatio& u) { u._valuesForEachRatio = {{1.5f, 900, 0}}; });
  rt.Step(0.02);
  EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 0.25f);
  EXPECT_FLOAT_EQ(rect->Size().x, 300);
}

TEST_F(ScreenRatioTest, RectWidthFollowsWidthOverHeight) {
  struct Case {
    int width, height;
    float expected;
  };
  // A portrait screen has ratio below 1, served by the first entry.
  for (Case c : {Case{1000, 1500, 500}, Case{1600, 1000, 700}, Case{2400, 1000, 900}}) {
    // Here the ratio is plain width over height, not longer over shorter: 1000 / 1500 is 0.67 and
    // takes 1.4, 1.6 takes 2.0, and 2.4 falls to the 0 entry.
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

TEST_F(ScreenRatioTest, FullScreenSpriteCoversTheScreenWhateverTheScalerMatch) {
  struct Case {
    int width, height;
    float match;
  };
  // The reference is 1024 x 768; a match above 1 counts as 1.
  for (Case c : {Case{2048, 1000, 0}, Case{2048, 1000, 0.5f}, Case{2048, 1000, 1}, Case{2048, 1000, 3},
                 Case{1080, 2400, 0.25f}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " match " + std::to_string(c.match));
    plat::Screen::Set(c.width, c.height);
    scaler->matchWidthOrHeight = c.match;
    // Authored as 1 x 1, so covering the screen is wholly the component's work.
    auto* rect = Element("background", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {1, 1}, {0, 0});
    rect->GetObject().AddComponent<FullScreenSprite>();
    rt.Step(0.02);
    // The canvas root maps its units to screen pixels, so the corners are screen positions.
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    // The extremes of the four corners give the covered area, whatever order the corners come in.
    for (const plat::Vector3& corner : rect->WorldCorners()) {
      left = std::min(left, corner.x);
      right = std::max(right, corner.x);
      bottom = std::min(bottom, corner.y);
      top = std::max(top, corner.y);
    }
    EXPECT_NEAR(left, 0, 0.05f);
    EXPECT_NEAR(bottom, 0, 0.05f);
    EXPECT_NEAR(right, static_cast<float>(c.width), 0.05f);
    EXPECT_NEAR(top, static_cast<float>(c.height), 0.05f);
    EXPECT_FLOAT_EQ(rect->GetTransform().LocalScale().z, 1);
    // Removed at once, so the next case starts without this background under the shared root.
    rt.DestroyImmediate(&rect->GetObject());
  }
}

}  // namespace
