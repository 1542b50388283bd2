/*
 * Converts an image to premultiplied texels once at construction and turns them back to straight
 * colour on request. An empty image leaves both dimensions at zero, which Empty() reports.
 */
#include "platform/render/texture.h"

#include "platform/render/pixel_ops.h"
#include "platform/runtime/log.h"

namespace plat {

Texture::Texture(const Image& image, FilterMode filter, std::string name)
    : _filter(filter), _name(std::move(name)) {
  if (image.Empty()) {
    Log::Warning("Texture: empty image for texture '" + _name + "'");
    return;
  }
  _width = image.Width();
  _height = image.Height();
  _premultiplied = image.GetPixels32();
  // Alpha is carried over unchanged, since Unpremultiply needs it to recover the colour.
  for (Color32& c : _premultiplied) {
    const pixel::Premul p = pixel::Premultiply(c);
    c = {static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g), static_cast<std::uint8_t>(p.b), c.a};
  }
}

Color32 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
  // Widening y before the multiplication keeps the index from being computed in int.
  return pixel::Unpremultiply(_premultiplied[static_cast<std::size_t>(y) * _width + x]);
}

Image Texture::ToImage() const {
  if (Empty()) return {};
  Image image(_width, _height, PixelFormat::RGBA8);
  for (int y = 0; y < _height; ++y) {
    // Rows keep their order, so row 0 stays the bottom one.
    const Color32* row = PremultipliedRow(y);
    std::uint8_t* out = image.Row(y);
    for (int x = 0; x < _width; ++x) {
      const Color32 c = pixel::Unpremultiply(row[x]);
      out[4 * x] = c.r;
      out[4 * x + 1] = c.g;
      out[4 * x + 2] = c.b;
      out[4 * x + 3] = c.a;
    }
  }
  return image;
}

}  // namespace plat
