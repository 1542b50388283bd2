#pragma once
// Texture: pixels a sprite samples from, with the sampling filter. Depends on plat::Image
// (the pixels, row 0 = bottom) and the log for unusable images.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/image.h"

namespace plat {

enum class FilterMode { Nearest, Bilinear };

class Texture {
 public:
  Texture() = default;
  // RGB8 images are taken with alpha 255. An empty image gives an empty texture (logged).
  explicit Texture(const Image& image, FilterMode filter = FilterMode::Bilinear,
                   std::string name = {});

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  FilterMode Filter() const { return _filter; }
  void SetFilter(FilterMode filter) { _filter = filter; }
  const std::string& Name() const { return _name; }

  // Row 0 is the bottom row. Outside the texture: transparent black.
  Color32 GetPixel(int x, int y) const;
  const Color32* Row(int y) const { return _pixels.data() + static_cast<std::size_t>(y) * _width; }
  // The same pixels with r, g, b multiplied by a: what the renderer samples.
  const Color32* PremultipliedRow(int y) const {
    return _premultiplied.data() + static_cast<std::size_t>(y) * _width;
  }
  // The pixels back as an RGBA8 image.
  Image ToImage() const;

 private:
  int _width = 0;
  int _height = 0;
  FilterMode _filter = FilterMode::Bilinear;
  std::string _name;
  std::vector<Color32> _pixels;
  std::vector<Color32> _premultiplied;
};

}  // namespace plat
