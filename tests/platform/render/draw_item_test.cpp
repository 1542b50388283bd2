#include "platform/render/draw_item.h"

#include <gtest/gtest.h>

#include "tests/platform/render/render_fixture.h"

namespace {

using namespace rendertest;

TEST(DrawItemTest, WorldBoundsFollowTransformAndFlip) {
  // 200 x 100 texels at 100 per unit, pivot at the bottom-left: 2 x 1 units.
  auto sprite = plat::Sprite::FromTexture(SolidTexture(200, 100, kRed), {0, 0}, 100);
  struct Case {
    const char* name;
    plat::Transform2D transform;
    bool flipX;
    plat::Rect expected;
  };
  const Case cases[] = {
      {"placed", {{3, 4}, 0, {1, 1}}, false, {3, 4, 2, 1}},
      {"scaled", {{0, 0}, 0, {2, 3}}, false, {0, 0, 4, 3}},
      {"flipped about the pivot", {{0, 0}, 0, {1, 1}}, true, {-2, 0, 2, 1}},
      {"quarter turn", {{0, 0}, 90, {1, 1}}, false, {-1, 0, 1, 2}},
  };
  for (const Case& c : cases) {
    plat::DrawItem item;
    item.sprite = sprite;
    item.transform = c.transform;
    item.flipX = c.flipX;
    const plat::Rect b = item.WorldBounds();
    EXPECT_NEAR(b.x, c.expected.x, 1e-5) << c.name;
    EXPECT_NEAR(b.y, c.expected.y, 1e-5) << c.name;
    EXPECT_NEAR(b.width, c.expected.width, 1e-5) << c.name;
    EXPECT_NEAR(b.height, c.expected.height, 1e-5) << c.name;
  }
}

TEST(DrawItemTest, TexelAtMapsWorldPointsIntoTheSheet) {
  // The sprite is the 10 x 10 square at (20, 30) of a sheet, pivot at its centre.
  auto sheet = SolidTexture(64, 64, kWhite);
  auto sprite = std::make_shared<plat::Sprite>(sheet, plat::RectInt{20, 30, 10, 10},
                                               plat::Vector2{5, 5}, 10.0f);
  plat::DrawItem item;
  item.sprite = sprite;
  item.transform.position = {100, 0};
  item.transform.scale = {-2, 2};  // placed mirrored
  auto texel = item.TexelAt({100, 0});
  ASSERT_TRUE(texel);
  EXPECT_NEAR(texel->x, 25, 1e-4);
  EXPECT_NEAR(texel->y, 35, 1e-4);
  // World +x on a mirrored sprite runs towards the texture's left.
  texel = item.TexelAt({100.5f, 0.5f});
  ASSERT_TRUE(texel);
  EXPECT_NEAR(texel->x, 22.5f, 1e-4);
  EXPECT_NEAR(texel->y, 37.5f, 1e-4);
  EXPECT_FALSE(item.TexelAt({101.1f, 0}));  // beyond the sprite's rectangle
  item.transform.scale = {0, 2};
  EXPECT_FALSE(item.TexelAt({100, 0}));
}

}  // namespace
