/*
 * Draws a finished layout into an image by fetching each glyph's coverage bitmap again and
 * blending it pixel by pixel in one colour. DrawString makes the layout first and hands it back,
 * so the caller can use its geometry without a second pass.
 */
#include "platform/text/text_painter.h"

#include <cmath>

#include "platform/render/pixel_ops.h"

namespace plat {

// `font` should be the one the layout was made with: quads come from the layout but bitmaps from
// this font, looked up by code point and the layout's size.
void TextPainter::Draw(Image& image, const TextLayout& layout, Font& font, Color color,
                       Vector2 origin) {
  if (image.Empty()) return;
  const Color32 c = ToColor32(color);
  if (c.a == 0) return;
  const int channels = image.Channels();
  for (const GlyphQuad& g : layout.glyphs) {
    if (!g.visible) continue;
    const GlyphInfo& info = font.Glyph(g.codepoint, layout.fontSize);
    if (info.width == 0 || info.coverage.empty()) continue;
    const long left = std::lround(origin.x + g.quad.x);
    const long bottom = std::lround(origin.y + g.quad.y);
    if (!std::isfinite(origin.x + g.quad.x) || !std::isfinite(origin.y + g.quad.y)) continue;
    for (int row = 0; row < info.height; ++row) {
      // Image rows count upwards: a glyph 10 high with bottom 5 puts coverage row 0 at y 14 and
      // row 9 at y 5.
      const long y = bottom + (info.height - 1 - row);  // coverage rows are top first
      if (y < 0 || y >= image.Height()) continue;
      const std::uint8_t* cov = info.coverage.data() + static_cast<std::size_t>(row) * info.width;
      std::uint8_t* dstRow = image.Row(static_cast<int>(y));
      for (int col = 0; col < info.width; ++col) {
        const long x = left + col;
        if (x < 0 || x >= image.Width() || cov[col] == 0) continue;
        // Coverage scales the colour's alpha, then that product scales the channels, because the
        // blend takes a premultiplied source.
        const std::uint32_t a = pixel::Mul255(cov[col], c.a);
        const pixel::Premul src{pixel::Mul255(c.r, a), pixel::Mul255(c.g, a),
                                pixel::Mul255(c.b, a), a};
        std::uint8_t* p = dstRow + x * channels;
        // An image without an alpha channel is blended as opaque, and no fourth byte is written,
        // as that would belong to the next pixel.
        const Color32 dst{p[0], p[1], p[2], channels == 4 ? p[3] : std::uint8_t{255}};
        const Color32 out = pixel::BlendOver(dst, src);
        p[0] = out.r;
        p[1] = out.g;
        p[2] = out.b;
        if (channels == 4) p[3] = out.a;
      }
    }
  }
}

TextLayout TextPainter::DrawString(Image& image, Font& font, std::string_view utf8,
                                   const TextStyle& style, Color color, Vector2 origin) {
  TextLayout layout = TextLayout::Make(font, utf8, style);
  Draw(image, layout, font, color, origin);
  return layout;
}

}  // namespace plat
