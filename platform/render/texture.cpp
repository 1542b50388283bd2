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
  _pixels = image.GetPixels32();
  _premultiplied.reserve(_pixels.size());
  for (const Color32& c : _pixels) {
    const pixel::Premul p = pixel::Premultiply(c);
    _premultiplied.push_back({static_cast<std::uint8_t>(p.r), static_cast<std::uint8_t>(p.g),
                              static_cast<std::uint8_t>(p.b), c.a});
  }
}

Color32 Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
  return _pixels[static_cast<std::size_t>(y) * _width + x];
}

Image Texture::ToImage() const {
  if (Empty()) return {};
  return Image::FromPixels32(_width, _height, _pixels);
}

}  // namespace plat
