#pragma once
// Canvas: anti-aliased flat shapes drawn into an RGBA8 image for the placeholder pictures.
// Depends on plat::Image and the renderer's pixel blend; coordinates are pixels, y up.

#include <span>

#include "platform/image/image.h"
#include "platform/runtime/math.h"

namespace contentgen {

class Canvas {
 public:
  // Transparent.
  Canvas(int width, int height);
  // Draws over an existing RGBA8 image.
  explicit Canvas(plat::Image image);

  plat::Image& GetImage() { return _image; }
  int Width() const { return _image.Width(); }
  int Height() const { return _image.Height(); }

  void FillEllipse(plat::Vector2 centre, plat::Vector2 radius, plat::Color32 color);
  void FillRect(float x, float y, float w, float h, plat::Color32 color, float cornerRadius = 0);
  // Any simple or crossing polygon (even-odd rule).
  void FillPolygon(std::span<const plat::Vector2> points, plat::Color32 color);
  // Vertical gradient over the whole canvas, bottom colour to top colour.
  void VerticalGradient(plat::Color32 bottom, plat::Color32 top);

 private:
  // Blends the colour into pixel (x, y) with coverage 0..1.
  void Blend(int x, int y, plat::Color32 color, float coverage);
  template <typename Inside>
  void FillShape(float x0, float y0, float x1, float y1, plat::Color32 color, Inside inside);

  plat::Image _image;
};

}  // namespace contentgen
