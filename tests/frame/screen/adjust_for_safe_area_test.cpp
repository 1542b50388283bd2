/*
 * Checks that an element anchored to a side edge moves inward when the safe area is cut on that
 * side, and returns to its authored place when the cut goes.
 */
#include "frame/screen/adjust_for_safe_area.h"

#include <gtest/gtest.h>

#include "tests/platform/ui/ui_fixture.h"

using plat::Vector2;

namespace {

class AdjustForSafeAreaTest : public testsupport::UiFixture {
 protected:
  // A 100-wide button anchored at the left edge (or the right one), 40 units in.
  plat::RectTransform* Button(bool leftEdge) {
    // The anchor is on the chosen edge, so the offset changes sign with it: 40 from the left, -40
    // from the right.
    const float a = leftEdge ? 0.0f : 1.0f;
    auto* rect = Element("button", root, {a, 0.5f}, {a, 0.5f}, {0.5f, 0.5f}, {100, 50},
                         {leftEdge ? 40.0f : -40.0f, 10.0f});
    rect->GetObject().AddComponent<AdjustForSafeArea>();
    return rect;
  }
};

TEST_F(AdjustForSafeAreaTest, WithoutNotchTheAuthoredPositionStays) {
  for (bool left : {true, false}) {
    plat::RectTransform* rect = Button(left);
    const Vector2 authored = rect->AnchoredPosition();
    rt.StepFrames(3, 0.02);
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().x, authored.x) << "left " << left;
    EXPECT_FLOAT_EQ(rect->AnchoredPosition().y, authored.y) << "left " << left;
  }
}

TEST_F(AdjustForSafeAreaTest, TurningTheDeviceMovesAnElementOnlyWhileTheNotchIsOnItsSide) {
  plat::RectTransform* left = Button(true);
  plat::RectTransform* right = Button(false);
  plat::Screen::SetSafeArea({60, 0, 964, 768});  // notch on the left
  rt.Step(0.02);
  // The pivot is the centre, so inset 60 plus half the width, 50, puts the button's left edge
  // exactly on the safe border. The authored 40 is replaced, not added.
  EXPECT_FLOAT_EQ(left->AnchoredPosition().x, 60 + 50);
  EXPECT_FLOAT_EQ(left->AnchoredPosition().y, 10);
  EXPECT_FLOAT_EQ(right->AnchoredPosition().x, -40) << "the right edge is clear";

  // The same two elements are reused, so this also covers the way back from an earlier move.
  plat::Screen::SetSafeArea({0, 0, 964, 768});  // turned over: the notch is on the right
  rt.Step(0.02);
  EXPECT_FLOAT_EQ(left->AnchoredPosition().x, 40) << "back to where it was authored";
  EXPECT_FLOAT_EQ(right->AnchoredPosition().x, -(60 + 50));
  EXPECT_FLOAT_EQ(right->AnchoredPosition().y, 10);
}

}  // namespace
