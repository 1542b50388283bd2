/*
 * Lays out short strings with the default font and checks the result: glyph geometry, wrapping,
 * overflow, alignment and link rectangles. Sizes come mostly from the font itself, by laying out a
 * reference word first, so the expectations do not depend on which font is installed. Glyph quads
 * are indexed like the characters of the layout's text, and several tests rely on that to pick a
 * letter. The painter test then draws a layout into an image and compares the pixels with the ink
 * bounds the layout reports. Heights grow upwards throughout: a later line has a smaller baseline.
 */
#include "platform/text/text_layout.h"

#include <gtest/gtest.h>

#include "platform/runtime/log.h"
#include "platform/text/text_painter.h"

namespace {

using plat::TextAlign;
using plat::TextLayout;
using plat::TextStyle;
using plat::TextVerticalAlign;

class TextLayoutTest : public ::testing::Test {
 protected:
  // A skip raised here also keeps the test body from running, so the tests can dereference _font
  // without checking it.
  void SetUp() override {
    _font = plat::Font::Default();
    if (!_font) GTEST_SKIP() << "no font installed";
  }
  // The shown characters of a line, as UTF-8.
  std::string LineText(const TextLayout& layout, int line) {
    const plat::TextLine& l = layout.lines[line];
    std::string out;
    // The cast keeps one byte per code point, so this only gives correct text for ASCII lines,
    // which is what the tests use.
    for (char32_t c : layout.text.substr(l.first, l.count)) out += static_cast<char>(c);
    return out;
  }
  std::shared_ptr<plat::Font> _font;
};

TEST_F(TextLayoutTest, GlyphGeometryAdvancesAlongTheLine) {
  const TextLayout layout = TextLayout::Make(*_font, "Stegosaurus AVA", {.fontSize = 40});
  // Eleven letters, one space and three letters. The assertion stops the test here because fixed
  // indexes are used below.
  ASSERT_EQ(layout.glyphs.size(), 15u);
  ASSERT_EQ(layout.lines.size(), 1u);
  for (std::size_t i = 1; i < layout.glyphs.size(); ++i) {
    const plat::GlyphQuad& prev = layout.glyphs[i - 1];
    const plat::GlyphQuad& g = layout.glyphs[i];
    EXPECT_GT(g.originX, prev.originX) << "glyph " << i;
    // The right edges must grow as well as the origins, also across "AVA", a group of letters that
    // many fonts pull together.
    EXPECT_GT(g.cell.XMax(), prev.cell.XMax()) << "glyph " << i;
    EXPECT_EQ(g.baseline, prev.baseline);
    EXPECT_EQ(g.index, static_cast<int>(i));
  }
  // Index 11 is the space after the eleven letters of "Stegosaurus": it has nothing to draw but
  // still moves the pen.
  const plat::GlyphQuad& space = layout.glyphs[11];
  EXPECT_FALSE(space.visible);
  EXPECT_GT(space.advance, 0);
  // Every inked quad sits inside the box, and the box is as wide as the line.
  for (const plat::GlyphQuad& g : layout.glyphs) {
    if (!g.visible) continue;
    // Ink may stick out by one unit at the sides, since a glyph's outline can reach beyond its
    // advance; no such slack is given vertically.
    EXPECT_GE(g.quad.x, -1);
    EXPECT_LE(g.quad.XMax(), layout.width + 1);
    EXPECT_GE(g.quad.y, 0);
    EXPECT_LE(g.quad.YMax(), layout.height);
  }
  EXPECT_NEAR(layout.width, layout.lines[0].width, 1e-3);
  // A larger size gives a proportionally wider line.
  const TextLayout big = TextLayout::Make(*_font, "Stegosaurus AVA", {.fontSize = 80});
  // Only roughly 2, because advances may be rounded differently at each size: a ratio from 1.9 to
  // 2.1 passes.
  EXPECT_NEAR(big.width / layout.width, 2.0, 0.1);
}

TEST_F(TextLayoutTest, WordWrapKeepsLinesInsideTheBox) {
  // Box widths are multiples of this word's width: at 1.5 times, one word fits and two do not,
  // whatever the font.
  const float wordWidth = TextLayout::Make(*_font, "triceratops", {.fontSize = 30}).width;
  struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
  };
  // Spaces at a break stay at the end of the line before it, so the next line starts with a
  // letter. A newline belongs to neither line's shown characters, and a lone one gives two empty
  // lines. Empty text still gives one line.
  const std::vector<Case> cases = {
      {"triceratops triceratops", wordWidth * 1.5f, {"triceratops ", "triceratops"}},
      {"triceratops  triceratops", wordWidth * 1.2f, {"triceratops  ", "triceratops"}},
      {"a b c", wordWidth * 5, {"a b c"}},
      {"one\ntwo", wordWidth * 5, {"one", "two"}},
      {"\n", wordWidth, {"", ""}},
      {"", wordWidth, {""}},
  };
  for (const Case& c : cases) {
    const TextLayout layout =
        TextLayout::Make(*_font, c.text, {.fontSize = 30, .boxWidth = c.width});
    // Must stop on a mismatch, because the loop below indexes both lists with the same counter.
    ASSERT_EQ(layout.lines.size(), c.lines.size()) << c.text;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      EXPECT_EQ(LineText(layout, static_cast<int>(i)), c.lines[i]) << c.text;
      EXPECT_LE(layout.lines[i].width, c.width + 0.01f) << c.text;
      if (i > 0) {
        EXPECT_LT(layout.lines[i].baseline, layout.lines[i - 1].baseline);
      }
    }
    // One glyph entry per character, including those with no ink, keeps glyph and text indexes
    // interchangeable.
    EXPECT_EQ(layout.glyphs.size(), layout.text.size());
  }
}

TEST_F(TextLayoutTest, LongWordBreaksInsideAndNoWrapOverflows) {
  // Just wide enough for five letters, so an 18-letter word has to be cut inside, as it has no
  // space to break at.
  const float width = TextLayout::Make(*_font, "pachy", {.fontSize = 30}).width + 1;
  const TextLayout wrapped =
      TextLayout::Make(*_font, "pachycephalosaurus", {.fontSize = 30, .boxWidth = width});
  ASSERT_GE(wrapped.lines.size(), 3u);
  int total = 0;
  for (const plat::TextLine& line : wrapped.lines) {
    // Each line must take at least one character, or breaking would make no progress.
    EXPECT_GT(line.count, 0);
    EXPECT_LE(line.width, width + 0.01f);
    total += line.count;
  }
  // The counts add up to the whole word: no letter is lost or repeated at a break.
  EXPECT_EQ(total, 18);
  EXPECT_FALSE(wrapped.overflow);

  // The same text and box without wrapping stays on one line, and the excess width is reported as
  // overflow instead.
  const TextLayout single = TextLayout::Make(
      *_font, "pachycephalosaurus", {.fontSize = 30, .boxWidth = width, .wordWrap = false});
  EXPECT_EQ(single.lines.size(), 1u);
  EXPECT_TRUE(single.overflow);

  const TextLayout tall = TextLayout::Make(
      *_font, "pachycephalosaurus", {.fontSize = 30, .boxWidth = width, .boxHeight = 40});
  EXPECT_TRUE(tall.overflow) << "three lines do not fit 40 pixels";
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesInTheBox) {
  const float w = 600, h = 300;
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    for (TextVerticalAlign va :
         {TextVerticalAlign::Top, TextVerticalAlign::Middle, TextVerticalAlign::Bottom}) {
      const TextLayout layout = TextLayout::Make(
          *_font, "Rex\nVelociraptor",
          {.fontSize = 36, .boxWidth = w, .boxHeight = h, .align = align, .verticalAlign = va});
      ASSERT_EQ(layout.lines.size(), 2u);
      EXPECT_EQ(layout.width, w);
      EXPECT_EQ(layout.height, h);
      for (const plat::TextLine& line : layout.lines) {
        const float expected = align == TextAlign::Left     ? 0.0f
                               : align == TextAlign::Center ? (w - line.width) / 2
                                                            : w - line.width;
        EXPECT_NEAR(line.x, expected, 1e-3);
      }
      const plat::FontMetrics m = _font->Metrics(36);
      // The text block runs from the first line's ascender to the last line's descender. The
      // descender is added, so it counts as negative below the baseline.
      const float top = layout.lines[0].baseline + m.ascender;
      const float bottom = layout.lines[1].baseline + m.descender;
      const float expectedGap = va == TextVerticalAlign::Top      ? 0.0f
                                : va == TextVerticalAlign::Bottom ? h - (top - bottom)
                                                                  : (h - (top - bottom)) / 2;
      // With a block 80 high in the 300 box, the gap above is 0, 110 or 220 for top, middle and
      // bottom.
      EXPECT_NEAR(h - top, expectedGap, 1e-3) << "space above the text";
    }
  }
}

TEST_F(TextLayoutTest, LinkRectanglesCoverTheirCharacters) {
  const TextLayout layout = TextLayout::Make(
      *_font, "Tap <link=\"rate\">here now</link> please", {.fontSize = 32});
  EXPECT_EQ(layout.text, U"Tap here now please");
  ASSERT_EQ(layout.links.size(), 1u);
  const plat::LinkRegion& link = layout.links[0];
  EXPECT_EQ(link.id, "rate");
  ASSERT_EQ(link.rects.size(), 1u);
  const plat::Rect& r = link.rects[0];
  // "Tap " takes indexes 0 to 3, so the link covers 4 to 11 and index 12 is the space that follows
  // it. The tags themselves take no index.
  EXPECT_FLOAT_EQ(r.x, layout.glyphs[4].cell.x);          // 'h'
  EXPECT_FLOAT_EQ(r.XMax(), layout.glyphs[12].cell.x);    // up to the space after "now"
  const plat::Vector2 inside = layout.glyphs[6].cell.Center();
  const plat::Vector2 before = layout.glyphs[1].cell.Center();
  const plat::Vector2 after = layout.glyphs[14].cell.Center();
  // Asserted rather than expected, since the result is dereferenced next.
  ASSERT_NE(layout.LinkAt(inside), nullptr);
  EXPECT_EQ(layout.LinkAt(inside)->id, "rate");
  EXPECT_EQ(layout.LinkAt(before), nullptr);
  EXPECT_EQ(layout.LinkAt(after), nullptr);

  // Wrapped across two lines, the link gets one rectangle per line.
  const float width = TextLayout::Make(*_font, "Tap here", {.fontSize = 32}).width + 2;
  const TextLayout wrapped = TextLayout::Make(
      *_font, "Tap <link=\"rate\">here now</link> please", {.fontSize = 32, .boxWidth = width});
  ASSERT_EQ(wrapped.links.size(), 1u);
  ASSERT_EQ(wrapped.links[0].rects.size(), 2u);
  // "now" falls to the second line, so the first rectangle, around "here", lies higher.
  EXPECT_GT(wrapped.links[0].rects[0].y, wrapped.links[0].rects[1].y);
  EXPECT_NE(wrapped.LinkAt(wrapped.glyphs[9].cell.Center()), nullptr);  // 'n' of now
}

TEST_F(TextLayoutTest, PainterInksOnlyInsideTheGlyphQuads) {
  for (plat::PixelFormat format : {plat::PixelFormat::RGBA8, plat::PixelFormat::RGB8}) {
    plat::Image image(200, 80, format);
    image.Fill({255, 255, 255, 255});
    const plat::Vector2 origin{10, 5};
    const TextLayout layout = plat::TextPainter::DrawString(
        image, *_font, "Rex", {.fontSize = 48}, {1, 0, 0, 1}, origin);
    const plat::Rect ink = layout.InkBounds();
    int red = 0, stray = 0;
    for (int y = 0; y < image.Height(); ++y) {
      for (int x = 0; x < image.Width(); ++x) {
        const plat::Color32 p = image.GetPixel(x, y);
        if (p == plat::Color32{255, 255, 255, 255}) continue;
        // Red blended over white leaves the red channel at 255 and lowers green and blue equally,
        // so edge pixels are shades of pink.
        EXPECT_EQ(p.r, 255);
        EXPECT_EQ(p.g, p.b);
        // Pixels are tested at their centres, and the layout's bounds are moved by the drawing
        // origin. One pixel of margin allows for smoothed edges.
        const bool inside = x + 0.5f >= origin.x + ink.x - 1 && x + 0.5f <= origin.x + ink.XMax() + 1 &&
                            y + 0.5f >= origin.y + ink.y - 1 && y + 0.5f <= origin.y + ink.YMax() + 1;
        if (p == plat::Color32{255, 0, 0, 255}) ++red;
        if (!inside) ++stray;
      }
    }
    EXPECT_GT(red, 50) << "solid strokes are fully red";
    EXPECT_EQ(stray, 0);
  }
  // Text hanging over the edges is clipped, not a crash.
  plat::Image small(8, 8);
  plat::TextPainter::DrawString(small, *_font, "WWW", {.fontSize = 40}, {0, 0, 0, 1}, {-10, -10});
}

TEST(FontTest, MissingFileIsLoggedAndGivesNoFont) {
  plat::LogCapture log;
  EXPECT_EQ(plat::Font::Load("/nonexistent/font.ttf"), nullptr);
  EXPECT_TRUE(log.Contains("cannot load"));
}

}  // namespace
