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
  // The texture keeps only premultiplied pixels; the straight value is worked out here
  // (r, g, b divided by a and rounded): exact where a is 255, the colour of a fully
  // transparent pixel reads as black, and in between the value premultiplies back to the
  // same texel.
  Color32 GetPixel(int x, int y) const;
  // The pixels with r, g, b multiplied by a: what the renderer samples.
  const Color32* PremultipliedRow(int y) const {
    return _premultiplied.data() + static_cast<std::size_t>(y) * _width;
  }
  // The pixels back as an RGBA8 image (straight values, as GetPixel); a texture made from it
  // samples the same premultiplied texels.
  Image ToImage() const;

 private:
  int _width = 0;
  int _height = 0;
  FilterMode _filter = FilterMode::Bilinear;
  std::string _name;
  std::vector<Color32> _premultiplied;
};

}  // namespace plat
