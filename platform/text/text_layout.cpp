/*
 * Turns tagged text into positioned glyphs, lines and link rectangles. Make parses the tags,
 * measures every character, breaks the text into spans, sizes the box, then places the characters
 * line by line and finally gathers link cells. Each stage reads the previous one's result, and
 * glyphs, text and link runs share the same character indices. LinkAt and InkBounds only read the
 * finished layout.
 */
#include "platform/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/text/rich_text.h"

namespace plat {
namespace {

bool IsBlank(char32_t c) { return c == U' ' || c == U'\t' || c == 0x00A0 || c == 0x3000; }

// An empty operand is skipped rather than merged, so an unset rectangle does not stretch the
// result to its own corner.
Rect Union(const Rect& a, const Rect& b) {
  if (a.IsEmpty()) return b;
  if (b.IsEmpty()) return a;
  const float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const float x1 = std::max(a.XMax(), b.XMax()), y1 = std::max(a.YMax(), b.YMax());
  return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool LinkRegion::Contains(Vector2 point) const {
  for (const Rect& r : rects) {
    if (r.Contains(point)) return true;
  }
  return false;
}

// The pointer refers into `links`, so it lasts only as long as this layout and its vector stay
// unchanged.
const LinkRegion* TextLayout::LinkAt(Vector2 point) const {
  for (const LinkRegion& link : links) {
    if (link.Contains(point)) return &link;
  }
  return nullptr;
}

Rect TextLayout::InkBounds() const {
  Rect out;
  for (const GlyphQuad& g : glyphs) {
    if (g.visible) out = Union(out, g.quad);
  }
  return out;
}

TextLayout TextLayout::Make(Font& font, std::string_view utf8, const TextStyle& style) {
  const RichText rich = RichText::Parse(utf8);
  TextLayout out;
  out.text = rich.text;
  out.fontSize = style.fontSize;
  const std::u32string& text = out.text;
  const int n = static_cast<int>(text.size());
  const FontMetrics metrics = font.Metrics(style.fontSize);
  // A zero, negative, infinite or NaN spacing falls back to 1, which keeps the baselines going
  // downwards at finite steps.
  const float lineSpacing = std::isfinite(style.lineSpacing) && style.lineSpacing > 0
                                ? style.lineSpacing : 1.0f;
  const float lineHeight = metrics.lineHeight * lineSpacing;
  const float boxWidth = std::isfinite(style.boxWidth) ? std::max(style.boxWidth, 0.0f) : 0.0f;
  const float boxHeight = std::isfinite(style.boxHeight) ? std::max(style.boxHeight, 0.0f) : 0.0f;
  const bool wrap = style.wordWrap && boxWidth > 0;

  // Advance of each character and kerning with the one before it.
  std::vector<float> advance(n, 0.0f), kern(n, 0.0f);
  for (int i = 0; i < n; ++i) {
    // A line break keeps advance 0, and the character after it gets no kerning, since the two
    // never stand side by side.
    if (text[i] == U'\n') continue;
    advance[i] = font.Glyph(text[i], style.fontSize).advance;
    if (i > 0 && text[i - 1] != U'\n') kern[i] = font.Kerning(text[i - 1], text[i], style.fontSize);
  }
  // Kerning of the first character is left out: its left neighbour is on another line or does not
  // exist.
  auto widthOf = [&](int first, int end) {
    float w = 0;
    for (int j = first; j < end; ++j) w += advance[j] + (j > first ? kern[j] : 0.0f);
    return w;
  };

  // Greedy line breaking. A line is [first, end); a break character is not part of it.
  struct Span {
    int first, end;
  };
  std::vector<Span> spans;
  int start = 0, wordStart = -1;
  float pen = 0;
  for (int i = 0; i < n; ++i) {
    const char32_t c = text[i];
    if (c == U'\n') {
      spans.push_back({start, i});
      start = i + 1;
      pen = 0;
      wordStart = -1;
      continue;
    }
    const float step = advance[i] + (i > start ? kern[i] : 0.0f);
    // Blanks never trigger a break, so they may hang past the box edge. The 0.01 absorbs rounding
    // in the summed widths. With a box of 10 and characters 3 wide, "ab cd" reaches 9 after the
    // space; "c" would make 12, so the line is cut at index 3.
    if (wrap && !IsBlank(c) && i > start && pen + step > boxWidth + 0.01f) {
      const int cut = wordStart > start ? wordStart : i;  // a lone long word breaks here
      spans.push_back({start, cut});
      start = cut;
      wordStart = -1;
      // Characters from the cut up to i move to the new line, so the pen restarts at their width,
      // without the first one's kerning.
      pen = widthOf(start, i);
    }
    pen += i > start ? advance[i] + kern[i] : advance[i];
    if (IsBlank(c)) wordStart = i + 1;
  }
  // Pushed even when it is empty, so an empty string has one line and a text ending in a break has
  // an empty last line.
  spans.push_back({start, n});

  // Line widths without trailing blanks, then the box.
  float widest = 0;
  for (const Span& s : spans) {
    int end = s.end;
    while (end > s.first && IsBlank(text[end - 1])) --end;
    TextLine line;
    // The count keeps trailing blanks so that they still get glyph entries; only the width leaves
    // them out, which keeps centred and right-aligned text from shifting.
    line.first = s.first;
    line.count = s.end - s.first;
    line.width = widthOf(s.first, end);
    widest = std::max(widest, line.width);
    out.lines.push_back(line);
  }
  const int lineCount = static_cast<int>(out.lines.size());
  // One ascender-to-descender extent plus a line step for each further line. Ascender 8, descender
  // -2 and step 12 give 10 + 12 = 22 for two lines.
  const float contentHeight =
      (metrics.ascender - metrics.descender) + (lineCount - 1) * lineHeight;
  out.width = boxWidth > 0 ? boxWidth : widest;
  out.height = boxHeight > 0 ? boxHeight : contentHeight;
  out.overflow = (boxHeight > 0 && contentHeight > boxHeight + 0.01f) ||
                 (boxWidth > 0 && widest > boxWidth + 0.01f);

  // Top alignment hangs the first ascender from the top of the box. With the content of 22 above
  // in a box of 40, the first baseline is 32 for top, 40 - 9 - 8 = 23 for middle and 22 - 8 = 14
  // for bottom.
  float firstBaseline = out.height - metrics.ascender;
  if (style.verticalAlign == TextVerticalAlign::Middle) {
    firstBaseline = out.height - (out.height - contentHeight) * 0.5f - metrics.ascender;
  } else if (style.verticalAlign == TextVerticalAlign::Bottom) {
    firstBaseline = contentHeight - metrics.ascender;
  }

  // Place every character.
  out.glyphs.resize(n);
  for (int li = 0; li < lineCount; ++li) {
    TextLine& line = out.lines[li];
    line.baseline = firstBaseline - li * lineHeight;
    if (style.align == TextAlign::Center) line.x = (out.width - line.width) * 0.5f;
    if (style.align == TextAlign::Right) line.x = out.width - line.width;
    float x = line.x;
    const int end = line.first + line.count;
    // The loop looks one past the line so that a line break gets a zero-width entry at the end of
    // its line. After a word wrap that position belongs to the next line.
    for (int i = line.first; i <= end && i < n; ++i) {
      if (i == end && text[i] != U'\n') break;  // the next line's first character
      GlyphQuad& g = out.glyphs[i];
      g.codepoint = text[i];
      g.index = i;
      g.line = li;
      g.baseline = line.baseline;
      if (text[i] == U'\n') {
        g.originX = x;
        g.cell = {x, line.baseline + metrics.descender, 0, metrics.ascender - metrics.descender};
        continue;
      }
      // Kerning moves the pen before the cell is set, so it shifts this glyph instead of widening
      // the previous cell.
      if (i > line.first) x += kern[i];
      const GlyphInfo& info = font.Glyph(text[i], style.fontSize);
      g.originX = x;
      g.advance = advance[i];
      g.cell = {x, line.baseline + metrics.descender, advance[i],
                metrics.ascender - metrics.descender};
      g.visible = info.width > 0 && info.height > 0;
      if (g.visible) {
        g.quad = {x + info.bearingX, line.baseline + info.bearingY - info.height,
                  static_cast<float>(info.width), static_cast<float>(info.height)};
      } else {
        g.quad = {x, line.baseline, 0, 0};
      }
      x += advance[i];
    }
  }

  // Link rectangles: the union of the cells of the link's characters, per line.
  for (const LinkRun& run : rich.links) {
    LinkRegion region;
    region.id = run.id;
    int currentLine = -1;
    for (int i = run.first; i < run.first + run.count && i < n; ++i) {
      const GlyphQuad& g = out.glyphs[i];
      // Line breaks and zero-width characters add no rectangle; a link made only of these keeps
      // its entry with no rectangles.
      if (text[i] == U'\n' || g.cell.width <= 0) continue;
      if (g.line != currentLine) {
        region.rects.push_back(g.cell);
        currentLine = g.line;
      } else {
        region.rects.back() = Union(region.rects.back(), g.cell);
      }
    }
    out.links.push_back(std::move(region));
  }
  return out;
}

}  // namespace plat
