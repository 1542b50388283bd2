/*
 * Checks easing curves at their ends, middle and joins, and the lookup of curves by name.
 */
#include <gtest/gtest.h>

#include "platform/tween/ease.h"

using namespace plat;

TEST(Ease, EveryCurveStartsAtZeroEndsAtOneAndPassesItsMidpoint) {
  struct Case {
    EaseType type;
    float mid;
  };
  const Case cases[] = {
      {EaseType::Linear, 0.5f},
      {EaseType::EaseInQuad, 0.25f},
      {EaseType::EaseOutQuad, 0.75f},
      {EaseType::EaseOutElastic, 1.015625f},  // 1 + 2^-5 * sin(5 pi / 6): overshoots
      {EaseType::EaseOutBounce, 0.765625f},   // on the second arc
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Ease::Name(c.type));
    // Exact comparison: a tween must land on its end value without rounding error.
    EXPECT_EQ(Ease::Evaluate(c.type, 0.0f), 0.0f);
    EXPECT_EQ(Ease::Evaluate(c.type, 1.0f), 1.0f);
    EXPECT_NEAR(Ease::Evaluate(c.type, 0.5f), c.mid, 1e-5f);
    // Out of range progress is clamped.
    EXPECT_EQ(Ease::Evaluate(c.type, -0.5f), 0.0f);
    EXPECT_EQ(Ease::Evaluate(c.type, 2.0f), 1.0f);
  }
}

TEST(Ease, BounceIsContinuousAcrossItsArcs) {
  // The curve is built from four arcs meeting at these three points. The samples lie 0.0002 apart,
  // so a steep slope stays within the tolerance while a jump would not.
  for (float edge : {1.0f / 2.75f, 2.0f / 2.75f, 2.5f / 2.75f}) {
    EXPECT_NEAR(Ease::Evaluate(EaseType::EaseOutBounce, edge - 1e-4f),
                Ease::Evaluate(EaseType::EaseOutBounce, edge + 1e-4f), 2e-3f);
  }
}

TEST(Ease, NamesParseWithoutRegardToCase) {
  EaseType e = EaseType::Linear;
  EXPECT_TRUE(Ease::Parse("easeOutElastic", e));
  EXPECT_EQ(e, EaseType::EaseOutElastic);
  EXPECT_TRUE(Ease::Parse("EASEINQUAD", e));
  EXPECT_EQ(e, EaseType::EaseInQuad);
  EXPECT_FALSE(Ease::Parse("easeOutExpo", e));
  // A failed parse leaves the output as it was, here the value from the previous call.
  EXPECT_EQ(e, EaseType::EaseInQuad);
}
