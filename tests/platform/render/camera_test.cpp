/*
 * Checks the plain camera's conversions between world, screen and viewport coordinates, and the 2D
 * affine maps beneath them. Hand-computed points fix the conventions first, then round trips and a
 * comparison with the view's matrix cover awkward sizes, positions and viewports. The last tests
 * cover a surface with no size and a transform that cannot be inverted.
 */
#include "platform/render/camera.h"

#include <gtest/gtest.h>

#include "platform/render/affine2.h"

namespace {

using plat::Camera;
using plat::Vector2;

TEST(CameraTest, KnownPointsOnTheScreen) {
  Camera camera;
  camera.position = {10, -2};
  // This is half the visible height. Five units up and down from y = -2 gives -7..3, and aspect 2
  // gives x 0..20 around 10.
  camera.orthographicSize = 5;
  camera.pixelWidth = 200;
  camera.pixelHeight = 100;
  // Aspect 2: the view is 20 x 10 units, centred on the camera.
  const plat::Rect world = camera.View().World();
  EXPECT_FLOAT_EQ(world.x, 0);
  EXPECT_FLOAT_EQ(world.y, -7);
  EXPECT_FLOAT_EQ(world.width, 20);
  EXPECT_FLOAT_EQ(world.height, 10);
  const Vector2 centre = camera.WorldToScreenPoint({10, -2});
  EXPECT_FLOAT_EQ(centre.x, 100);
  EXPECT_FLOAT_EQ(centre.y, 50);
  const Vector2 corner = camera.WorldToScreenPoint({20, 3});
  EXPECT_FLOAT_EQ(corner.x, 200);
  EXPECT_FLOAT_EQ(corner.y, 100);
  // Viewport coordinates are fractions of the view from its bottom-left: (5 - 0) / 20 = 0.25 and
  // (-7 + 7) / 10 = 0.
  const Vector2 vp = camera.WorldToViewportPoint({5, -7});
  EXPECT_FLOAT_EQ(vp.x, 0.25f);
  EXPECT_FLOAT_EQ(vp.y, 0.0f);
}

TEST(CameraTest, ConversionsRoundTrip) {
  struct Case {
    Vector2 position;
    float size;
    int w, h;
    plat::Rect viewport;
  };
  const Case cases[] = {
      {{0, 0}, 5, 1280, 720, {0, 0, 1, 1}},
      {{-3072, 320}, 384, 2048, 1536, {0, 0, 1, 1}},
      {{1.5f, -7}, 0.25f, 427, 240, {0, 0, 1, 1}},
      {{4, 4}, 10, 1920, 1080, {0.25f, 0.1f, 0.5f, 0.8f}},
  };
  const Vector2 points[] = {{0, 0}, {12.5f, -3}, {-100, 250}, {3000, 1}};
  for (const Case& c : cases) {
    Camera camera;
    camera.position = c.position;
    camera.orthographicSize = c.size;
    camera.viewport = c.viewport;
    camera.pixelWidth = c.w;
    camera.pixelHeight = c.h;
    for (const Vector2& p : points) {
      const Vector2 s = camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p));
      const Vector2 v = camera.ViewportToWorldPoint(camera.WorldToViewportPoint(p));
      // Float error grows with the coordinates, so the tolerance does too: 0.001 at the origin,
      // about 3 at (3000, 1).
      const float tol = 1e-3f * (1 + std::fabs(p.x) + std::fabs(p.y));
      EXPECT_NEAR(s.x, p.x, tol) << c.w << "x" << c.h;
      EXPECT_NEAR(s.y, p.y, tol);
      EXPECT_NEAR(v.x, p.x, tol);
      EXPECT_NEAR(v.y, p.y, tol);
      // The matrix the renderer uses agrees with the point conversion.
      const Vector2 m = camera.View().WorldToScreenMatrix().Apply(p);
      // Both paths must agree, or sprites would be drawn away from where point conversions place
      // them.
      const Vector2 q = camera.WorldToScreenPoint(p);
      EXPECT_NEAR(m.x, q.x, tol);
      EXPECT_NEAR(m.y, q.y, tol);
    }
    // Screen to world and back, from the other side.
    const Vector2 tap{c.w * 0.3f, c.h * 0.6f};
    const Vector2 back = camera.WorldToScreenPoint(camera.ScreenToWorldPoint(tap));
    EXPECT_NEAR(back.x, tap.x, 1e-2f);
    EXPECT_NEAR(back.y, tap.y, 1e-2f);
  }
}

TEST(CameraTest, ViewportRectangleOffsetsScreenPoints) {
  Camera camera;
  camera.orthographicSize = 1;
  camera.viewport = {0.5f, 0, 0.5f, 1};
  camera.pixelWidth = 400;
  camera.pixelHeight = 200;
  // The camera owns pixels x 200..400; its aspect is 1, so it sees -1..1 on both axes.
  EXPECT_FLOAT_EQ(camera.View().World().width, 2);
  EXPECT_FLOAT_EQ(camera.WorldToScreenPoint({-1, -1}).x, 200);
  EXPECT_FLOAT_EQ(camera.WorldToScreenPoint({0, 0}).x, 300);
  EXPECT_FLOAT_EQ(camera.WorldToViewportPoint({0, 0}).x, 0.5f);
  // Half of 400 pixels is 200, so the rectangle starts at x = 200 and is 200 wide.
  EXPECT_EQ(camera.View().PixelRect(400, 200), (plat::RectInt{200, 0, 200, 200}));
}

TEST(CameraTest, ZeroSizedSurfaceGivesFiniteAnswers) {
  // Aspect and units per pixel would divide by zero here; the answers need only be finite, not
  // meaningful.
  Camera camera;  // no pixel size yet
  const Vector2 w = camera.ScreenToWorldPoint({10, 10});
  EXPECT_TRUE(std::isfinite(w.x) && std::isfinite(w.y));
  const Vector2 s = camera.WorldToScreenPoint({1, 1});
  EXPECT_TRUE(std::isfinite(s.x) && std::isfinite(s.y));
}

TEST(Affine2Test, InverseUndoesTheMapAndQuarterTurnsAreExact) {
  const plat::Affine2 m = plat::Affine2::FromTRS({3, -4}, 37, {2, -0.5f});
  plat::Affine2 inv;
  ASSERT_TRUE(m.Inverse(inv));
  const Vector2 p = inv.Apply(m.Apply({1.25f, 7}));
  EXPECT_NEAR(p.x, 1.25f, 1e-4f);
  EXPECT_NEAR(p.y, 7, 1e-4f);
  const plat::Affine2 quarter = plat::Affine2::RotationDegrees(90);
  // Compared without tolerance: a float cosine of 90 degrees is not quite zero, so a plain sin/cos
  // matrix would fail.
  EXPECT_EQ(quarter.Apply({1, 0}), (Vector2{0, 1}));
  EXPECT_EQ(plat::Affine2::RotationDegrees(-270).Apply({1, 0}), (Vector2{0, 1}));
  // A zero x scale flattens the plane onto a line, so no inverse exists and Inverse must report
  // it.
  EXPECT_FALSE(plat::Affine2::Scale({0, 1}).Inverse(inv));
}

}  // namespace
