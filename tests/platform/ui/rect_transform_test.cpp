#include <gtest/gtest.h>

#include <cmath>

#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace plat;

namespace {

class RectTransformTest : public testsupport::UiFixture {};

void ExpectCorner(Vector3 actual, float x, float y) {
  EXPECT_NEAR(actual.x, x, 1e-3f);
  EXPECT_NEAR(actual.y, y, 1e-3f);
}

}  // namespace

TEST_F(RectTransformTest, AnchorsAndPivotPlaceElementsAtTwoScreenSizes) {
  // Top-right badge: anchored and pivoted at the corner, 10 units in from both edges.
  auto* badge = Element("badge", root, {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10});
  // A panel stretched over the whole canvas with a 20 unit margin.
  auto* panel = Element("panel", root, {0, 0}, {1, 1}, {0.5f, 0.5f}, {-40, -40}, {0, 0});
  // Centred in the panel, pivot at its bottom-left.
  auto* icon = Element("icon", &panel->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {64, 64},
                       {0, 0});

  struct Case {
    int w, h;
    float s;  // the scale factor, matching height: h / 768
  };
  for (Case c : {Case{1024, 768, 1.0f}, Case{1920, 1080, 1080.0f / 768.0f}}) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Screen::Set(c.w, c.h);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), c.s);
    const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);
    auto b = badge->WorldCorners();
    ExpectCorner(b[2], W - 10 * c.s, H - 10 * c.s);    // top-right
    ExpectCorner(b[0], W - 110 * c.s, H - 60 * c.s);   // bottom-left
    auto p = panel->WorldCorners();
    ExpectCorner(p[0], 20 * c.s, 20 * c.s);
    ExpectCorner(p[2], W - 20 * c.s, H - 20 * c.s);
    EXPECT_NEAR(panel->Size().x, W / c.s - 40, 1e-3f);
    auto i = icon->WorldCorners();
    ExpectCorner(i[0], W / 2, H / 2);
    ExpectCorner(i[2], W / 2 + 64 * c.s, H / 2 + 64 * c.s);
    EXPECT_EQ(badge->AnchoredPosition(), (Vector2{-10, -10}));  // kept through the change
  }
}

TEST_F(RectTransformTest, ScalerBlendsWidthAndHeightRatiosLogarithmically) {
  scaler->matchWidthOrHeight = 0.5f;
  // 2048 x 768: width ratio 2, height ratio 1: the geometric mean.
  EXPECT_NEAR(scaler->ScaleFactorFor(2048, 768), std::sqrt(2.0f), 1e-5f);
  scaler->matchWidthOrHeight = 0;
  EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(2048, 768), 2.0f);
  scaler->matchWidthOrHeight = 7;  // clamped to 1
  EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(2048, 768), 1.0f);
  scaler->mode = ScaleMode::ConstantPixelSize;
  scaler->scaleFactor = 2;
  EXPECT_FLOAT_EQ(scaler->ScaleFactorFor(2048, 768), 2.0f);
}

TEST_F(RectTransformTest, MovingTheTransformMovesTheAnchoredPositionAndSizeKeepsAnchors) {
  auto* e = Element("e", root, {0, 0}, {0, 0}, {0.5f, 0.5f}, {100, 100}, {50, 50});
  Transform& t = e->GetTransform();
  EXPECT_EQ(t.LocalPosition(), (Vector3{-512 + 50, -384 + 50, 0}));
  t.SetLocalPosition(t.LocalPosition() + Vector3{30, 0, 0});  // a tween, say
  EXPECT_EQ(e->AnchoredPosition(), (Vector2{80, 50}));
  Screen::Set(2048, 1536);  // the same aspect: scale 2, the element keeps its place in units
  e->Sync();
  EXPECT_EQ(e->AnchoredPosition(), (Vector2{80, 50}));
  ExpectCorner(e->WorldCorners()[0], 60, 0);

  auto* bar = Element("bar", root, {0, 0}, {1, 0}, {0.5f, 0.5f}, {0, 10}, {0, 0});
  bar->SetSizeWithCurrentAnchors(0, 300);
  EXPECT_FLOAT_EQ(bar->Size().x, 300);
  EXPECT_FLOAT_EQ(bar->SizeDelta().x, 300 - 1024);
}

TEST_F(RectTransformTest, SafeAreaIsClippedToTheScreenAndResetBySize) {
  Screen::Set(2400, 1080);
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 2400, 1080}));
  Screen::SetSafeArea({-10, 0, 2300, 1200});
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 2290, 1080}));
  Screen::Set(1080, 2400);
  EXPECT_EQ(Screen::SafeArea(), (Rect{0, 0, 1080, 2400}));
}

TEST_F(RectTransformTest, AnElementShrunkToNothingContainsNoPoint) {
  auto* panel = Element("panel", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 200}, {0, 0});
  auto* icon = Element("icon", &panel->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, 50}, {0, 0});
  const auto c = icon->WorldCorners();
  const Vector2 middle{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
  const Vector2 far{middle.x + 300, middle.y};
  EXPECT_TRUE(icon->ContainsWorldPoint(middle));
  EXPECT_FALSE(icon->ContainsWorldPoint(far));
  // A zero scale on the element itself or on a parent: no point at all, near or far.
  for (Object* shrunk : {&icon->GetObject(), &panel->GetObject()}) {
    shrunk->GetTransform().SetLocalScale({0, 0, 0});
    EXPECT_FALSE(icon->ContainsWorldPoint(middle));
    EXPECT_FALSE(icon->ContainsWorldPoint(far));
    shrunk->GetTransform().SetLocalScale({1, 1, 1});
  }
  EXPECT_TRUE(icon->ContainsWorldPoint(middle));
}
