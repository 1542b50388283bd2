#pragma once
// Font: one typeface loaded with FreeType, giving glyph metrics, kerning and coverage
// bitmaps at any pixel size. Depends on FreeType (kept out of this header) and the log.
//
// Not thread-safe: the text of the game is laid out on the main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace plat {

// One glyph at one pixel size. Distances in pixels, y up from the baseline.
struct GlyphInfo {
  float advance = 0;     // pen move to the next glyph
  int bearingX = 0;      // left edge of the bitmap from the pen
  int bearingY = 0;      // top edge of the bitmap above the baseline
  int width = 0;         // bitmap size
  int height = 0;
  std::vector<std::uint8_t> coverage;  // width * height, TOP row first, 0..255
  bool missing = false;  // the font has no glyph for the code point (its box glyph is used)
};

struct FontMetrics {
  float ascender = 0;    // above the baseline
  float descender = 0;   // below the baseline, negative
  float lineHeight = 0;  // baseline to baseline
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Null with a log line when the file cannot be read or is not a font.
  static std::shared_ptr<Font> Load(const std::string& path);
  // Where DejaVu Sans is on this system (the usual Debian place, else a search of the font
  // folders for it, else any TrueType font there); empty when there is none.
  static std::string FindDefaultPath();
  // The default font, loaded once and shared; null with a log line when none is found.
  static std::shared_ptr<Font> Default();

  const std::string& Path() const { return _path; }
  // Sizes are in pixels per em, clamped to 1..1024.
  FontMetrics Metrics(float pixelSize);
  // Cached per size and code point.
  const GlyphInfo& Glyph(char32_t codepoint, float pixelSize);
  // Extra pen move between two code points (usually negative or 0).
  float Kerning(char32_t left, char32_t right, float pixelSize);

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl, std::string path);

  std::unique_ptr<Impl> _impl;
  std::string _path;
};

}  // namespace plat
