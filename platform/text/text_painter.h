#pragma once
// TextPainter: draws laid-out text into an Image in one colour, blended by glyph coverage.
// Depends on TextLayout and Font (the glyph bitmaps) and the renderer's pixel blend.

#include <string_view>

#include "platform/image/image.h"
#include "platform/text/text_layout.h"

namespace plat {

class TextPainter {
 public:
  // Draws with the layout box's bottom-left corner at `origin` (image pixels, row 0 = bottom).
  // Glyphs are placed on whole pixels; what falls outside the image is clipped.
  static void Draw(Image& image, const TextLayout& layout, Font& font, Color color,
                   Vector2 origin = {});
  // Lays the string out and draws it; returns the layout.
  static TextLayout DrawString(Image& image, Font& font, std::string_view utf8,
                               const TextStyle& style, Color color, Vector2 origin = {});
};

}  // namespace plat
