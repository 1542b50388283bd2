#pragma once
// TextLayout: a string laid out in a box at a size: lines, word wrap, alignment, each
// character's geometry and the rectangles of its links. Depends on Font (metrics), RichText
// (link tags) and the renderer's Rect.
//
// Box coordinates: pixels, origin at the box's bottom-left corner, y up (as plat::Image).

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/render_math.h"
#include "platform/text/font.h"

namespace plat {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

struct TextStyle {
  float fontSize = 32.0f;      // pixels per em
  float boxWidth = 0.0f;       // 0: as wide as the longest line, no wrapping
  float boxHeight = 0.0f;      // 0: as tall as the text
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wordWrap = true;        // break lines at spaces (inside a word when it alone is too long)
  float lineSpacing = 1.0f;    // factor on the font's line height
};

// One shown character (spaces and line breaks included), in text order.
struct GlyphQuad {
  char32_t codepoint = 0;
  int index = 0;       // position in the shown text
  int line = 0;
  Rect quad;           // the inked bitmap; empty for blanks
  Rect cell;           // pen position .. pen + advance, descender .. ascender
  float originX = 0;   // pen position on the baseline
  float baseline = 0;
  float advance = 0;
  bool visible = false;  // has ink
};

struct TextLine {
  int first = 0;   // first character
  int count = 0;   // characters, trailing blanks included, the line break not
  float x = 0;     // left of the line after alignment
  float width = 0;  // without trailing blanks
  float baseline = 0;
};

struct LinkRegion {
  std::string id;
  std::vector<Rect> rects;  // one per line the link spans, top line first

  bool Contains(Vector2 point) const;
};

struct TextLayout {
  std::u32string text;  // the shown characters (tags removed)
  float fontSize = 0;
  float width = 0;      // the box
  float height = 0;
  bool overflow = false;  // the text does not fit the box
  std::vector<GlyphQuad> glyphs;
  std::vector<TextLine> lines;
  std::vector<LinkRegion> links;

  // The first link whose rectangles hold the point; null when none.
  const LinkRegion* LinkAt(Vector2 point) const;
  // Union of the inked quads; empty when nothing is inked.
  Rect InkBounds() const;

  static TextLayout Make(Font& font, std::string_view utf8, const TextStyle& style);
};

}  // namespace plat
