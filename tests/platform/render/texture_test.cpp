/*
 * Checks how a texture turns straight colours into stored texels multiplied by their alpha, and
 * back. The rule kept is that a low alpha may change the straight colour, but premultiplying the
 * value read back gives the same stored texel again.
 */
#include "platform/render/texture.h"

#include <gtest/gtest.h>

namespace plat {
namespace {

TEST(TextureTest, KeepsPremultipliedTexelsAndReadsStraightValuesBack) {
  struct Case {
    Color32 in;
    Color32 premultiplied;
    Color32 straight;  // what GetPixel and ToImage read
  };
  // 200 at alpha 3 comes to 200 * 3 / 255 = 2.35 and is stored as 2; reading back gives 2 * 255 /
  // 3 = 170.
  const Case cases[] = {
      {{200, 100, 7, 255}, {200, 100, 7, 255}, {200, 100, 7, 255}},  // opaque: exact
      {{200, 100, 7, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},                // transparent: black
      {{255, 128, 0, 128}, {128, 64, 0, 128}, {255, 128, 0, 128}},
      {{10, 200, 99, 3}, {0, 2, 1, 3}, {0, 170, 85, 3}},             // the colour of 3/255 coverage
  };
  for (const Case& c : cases) {
    Image image(2, 1);
    image.SetPixel(1, 0, c.in);
    const Texture texture(image);
    EXPECT_EQ(texture.PremultipliedRow(0)[1], c.premultiplied);
    EXPECT_EQ(texture.GetPixel(1, 0), c.straight);
    EXPECT_EQ(texture.ToImage().GetPixel(1, 0), c.straight);
    // A texture made from the read-back samples the same texels.
    EXPECT_EQ(Texture(texture.ToImage()).PremultipliedRow(0)[1], c.premultiplied);
  }
}

TEST(TextureTest, EveryPartlyCoveredTexelSurvivesTheReadBack) {
  // The column is the red value and the row the alpha, so all 256 * 256 pairs are tried.
  Image image(256, 256);
  for (int a = 0; a < 256; ++a) {
    for (int v = 0; v < 256; ++v) image.SetPixel(v, a, {static_cast<std::uint8_t>(v), 255, 0, static_cast<std::uint8_t>(a)});
  }
  const Texture texture(image);
  const Texture again(texture.ToImage());
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      ASSERT_EQ(again.PremultipliedRow(y)[x], texture.PremultipliedRow(y)[x]) << x << ", " << y;
    }
  }
  EXPECT_EQ(texture.GetPixel(-1, 0), (Color32{}));
  EXPECT_EQ(texture.GetPixel(0, 256), (Color32{}));
}

}  // namespace
}  // namespace plat
