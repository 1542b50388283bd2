#include "platform/text/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <system_error>

#include "platform/runtime/log.h"

namespace plat {

struct Font::Impl {
  FT_Library library = nullptr;
  FT_Face face = nullptr;
  int currentSize = 0;  // 26.6 pixels
  std::map<std::pair<int, char32_t>, GlyphInfo> glyphs;

  ~Impl() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }

  // 26.6 fixed point, clamped.
  static int ToSize(float pixelSize) {
    if (!std::isfinite(pixelSize)) pixelSize = 16;
    return static_cast<int>(std::lround(std::clamp(pixelSize, 1.0f, 1024.0f) * 64));
  }

  bool UseSize(int size) {
    if (size == currentSize) return true;
    const FT_Error err = FT_Set_Char_Size(face, 0, size, 72, 72);
    if (err) {
      Log::Error("Font: cannot set size " + std::to_string(size / 64.0) + " (FreeType error " +
                 std::to_string(err) + ")");
      return false;
    }
    currentSize = size;
    return true;
  }
};

Font::Font(std::unique_ptr<Impl> impl, std::string path)
    : _impl(std::move(impl)), _path(std::move(path)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path) {
  auto impl = std::make_unique<Impl>();
  if (FT_Init_FreeType(&impl->library)) {
    Log::Error("Font: FreeType could not start");
    return nullptr;
  }
  const FT_Error err = FT_New_Face(impl->library, path.c_str(), 0, &impl->face);
  if (err) {
    impl->face = nullptr;
    Log::Error("Font: cannot load '" + path + "' (FreeType error " + std::to_string(err) + ")");
    return nullptr;
  }
  if (!FT_IS_SCALABLE(impl->face)) {
    Log::Error("Font: '" + path + "' is not a scalable font");
    return nullptr;
  }
  FT_Select_Charmap(impl->face, FT_ENCODING_UNICODE);
  return std::shared_ptr<Font>(new Font(std::move(impl), path));
}

std::string Font::FindDefaultPath() {
  namespace fs = std::filesystem;
  const char* known[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                         "/usr/local/share/fonts/DejaVuSans.ttf"};
  std::error_code ec;
  for (const char* path : known) {
    if (fs::is_regular_file(path, ec)) return path;
  }
  std::string anyTtf;
  for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
    if (!fs::is_directory(root, ec)) continue;
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
      if (!it->is_regular_file(ec)) continue;
      const std::string name = it->path().filename().string();
      if (name == "DejaVuSans.ttf") return it->path().string();
      if (anyTtf.empty() && it->path().extension() == ".ttf") anyTtf = it->path().string();
    }
  }
  return anyTtf;
}

std::shared_ptr<Font> Font::Default() {
  static std::mutex mutex;
  static std::shared_ptr<Font> font;
  static bool tried = false;
  std::lock_guard lock(mutex);
  if (!tried) {
    tried = true;
    const std::string path = FindDefaultPath();
    if (path.empty()) {
      Log::Error("Font: no font found (install fonts-dejavu-core)");
    } else {
      font = Load(path);
    }
  }
  return font;
}

FontMetrics Font::Metrics(float pixelSize) {
  const int size = Impl::ToSize(pixelSize);
  if (!_impl->UseSize(size)) return {};
  const FT_Size_Metrics& m = _impl->face->size->metrics;
  return {m.ascender / 64.0f, m.descender / 64.0f, m.height / 64.0f};
}

const GlyphInfo& Font::Glyph(char32_t codepoint, float pixelSize) {
  const int size = Impl::ToSize(pixelSize);
  const auto key = std::make_pair(size, codepoint);
  if (auto it = _impl->glyphs.find(key); it != _impl->glyphs.end()) return it->second;
  GlyphInfo& info = _impl->glyphs[key];
  if (!_impl->UseSize(size)) return info;
  FT_Face face = _impl->face;
  const FT_UInt index = FT_Get_Char_Index(face, codepoint);
  info.missing = index == 0;
  if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) ||
      FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL)) {
    Log::Warning("Font: cannot render code point " + std::to_string(codepoint));
    return info;
  }
  const FT_GlyphSlot slot = face->glyph;
  info.advance = slot->advance.x / 64.0f;
  info.bearingX = slot->bitmap_left;
  info.bearingY = slot->bitmap_top;
  const FT_Bitmap& bm = slot->bitmap;
  if (bm.pixel_mode == FT_PIXEL_MODE_GRAY && bm.width > 0 && bm.rows > 0) {
    info.width = static_cast<int>(bm.width);
    info.height = static_cast<int>(bm.rows);
    info.coverage.resize(static_cast<std::size_t>(info.width) * info.height);
    for (int y = 0; y < info.height; ++y) {
      const unsigned char* src = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
      std::copy(src, src + info.width, info.coverage.begin() + static_cast<std::ptrdiff_t>(y) * info.width);
    }
  }
  return info;
}

float Font::Kerning(char32_t left, char32_t right, float pixelSize) {
  FT_Face face = _impl->face;
  if (!FT_HAS_KERNING(face)) return 0;
  if (!_impl->UseSize(Impl::ToSize(pixelSize))) return 0;
  FT_Vector delta{};
  if (FT_Get_Kerning(face, FT_Get_Char_Index(face, left), FT_Get_Char_Index(face, right),
                     FT_KERNING_DEFAULT, &delta)) {
    return 0;
  }
  return delta.x / 64.0f;
}

}  // namespace plat
