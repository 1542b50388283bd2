#pragma once
// RenderTarget: an off-screen RGBA8 surface cameras draw into, with read-back of a rectangle.
// Depends on plat::Image for the read-back and the log for bad sizes and rectangles.
//
// Row order: row 0 is the BOTTOM row, as in plat::Image; read-backs keep that order.

#include <cstdint>
#include <vector>

#include "platform/image/image.h"
#include "platform/render/render_math.h"

namespace plat {

class RenderTarget {
 public:
  RenderTarget() = default;
  // Transparent black. Sizes that are not positive or beyond the image limits give an empty
  // target and a log line.
  RenderTarget(int width, int height);

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }
  // Same rules as the constructor; the content becomes transparent black.
  void Resize(int width, int height);

  void Clear(Color32 color);
  // Fills the part of the rectangle inside the target.
  void Fill(const RectInt& rect, Color32 color);

  Color32 GetPixel(int x, int y) const;
  Color32* Row(int y) { return _pixels.data() + static_cast<std::size_t>(y) * _width; }
  const Color32* Row(int y) const {
    return _pixels.data() + static_cast<std::size_t>(y) * _width;
  }

  // The rectangle's pixels (x, y = its bottom-left pixel), row 0 = the rectangle's bottom row.
  // A rectangle that is empty or not wholly inside the target gives an empty image and a log
  // line.
  Image ReadPixels(const RectInt& rect, PixelFormat format = PixelFormat::RGB8) const;
  // The same into `out`, in out's pixel format; out's bytes are used again when it already
  // has the rectangle's size. False (logged, out untouched) as ReadPixels.
  bool ReadPixelsInto(const RectInt& rect, Image& out) const;
  // The whole target.
  Image ToImage(PixelFormat format = PixelFormat::RGBA8) const;

 private:
  bool IsInside(const RectInt& rect) const;  // logs when not

  int _width = 0;
  int _height = 0;
  std::vector<Color32> _pixels;
};

}  // namespace plat
