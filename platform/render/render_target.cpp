/*
 * Keeps the surface as one row-major block of colours, which Resize allocates and the drawing and
 * read-back methods index by row. Width, height and block size change only together, so bounds
 * checks against the two sizes also guard the storage. Whole-image read-back goes through
 * ReadPixels to ReadPixelsInto, where the copying is done.
 */
#include "platform/render/render_target.h"

#include <algorithm>
#include <string>

#include "platform/runtime/log.h"

namespace plat {

RenderTarget::RenderTarget(int width, int height) { Resize(width, height); }

void RenderTarget::Resize(int width, int height) {
  if (!Image::IsValidSize(width, height)) {
    Log::Error("RenderTarget: invalid size " + std::to_string(width) + "x" +
               std::to_string(height));
    _width = _height = 0;
    _pixels.clear();
    return;
  }
  _width = width;
  _height = height;
  // Overwrites every pixel even when the size stays the same; the cast makes the product
  // std::size_t rather than int.
  _pixels.assign(static_cast<std::size_t>(width) * height, Color32{});
}

void RenderTarget::Clear(Color32 color) { std::fill(_pixels.begin(), _pixels.end(), color); }

void RenderTarget::Fill(const RectInt& rect, Color32 color) {
  // Row does no bounds check, so clipping comes first: {-2, 1, 5, 2} on a 4x4 target becomes
  // columns 0 to 2 of rows 1 and 2.
  const RectInt r = rect.Intersect({0, 0, _width, _height});
  for (int y = r.y; y < r.YMax(); ++y) std::fill(Row(y) + r.x, Row(y) + r.XMax(), color);
}

Color32 RenderTarget::GetPixel(int x, int y) const {
  // Outside reads give the same value as a freshly resized pixel, so callers cannot tell them
  // apart.
  if (x < 0 || y < 0 || x >= _width || y >= _height) return {};
  return _pixels[static_cast<std::size_t>(y) * _width + x];
}

Image RenderTarget::ReadPixels(const RectInt& rect, PixelFormat format) const {
  Image out;
  // Checked before allocating, so a bad rectangle never sizes an image.
  if (!IsInside(rect)) return out;
  out = Image(rect.width, rect.height, format);
  ReadPixelsInto(rect, out);
  return out;
}

bool RenderTarget::IsInside(const RectInt& rect) const {
  if (rect.IsEmpty() || rect.x < 0 || rect.y < 0 || rect.XMax() > _width ||
      rect.YMax() > _height) {
    Log::Error("RenderTarget: read-back rectangle (" + std::to_string(rect.x) + ", " +
               std::to_string(rect.y) + ", " + std::to_string(rect.width) + ", " +
               std::to_string(rect.height) + ") is not inside the " + std::to_string(_width) +
               "x" + std::to_string(_height) + " target");
    return false;
  }
  return true;
}

bool RenderTarget::ReadPixelsInto(const RectInt& rect, Image& out) const {
  if (!IsInside(rect)) return false;
  if (out.Width() != rect.width || out.Height() != rect.height) out = Image(rect.width, rect.height, out.Format());
  const int channels = out.Channels();
  for (int y = 0; y < rect.height; ++y) {
    const Color32* src = Row(rect.y + y) + rect.x;
    std::uint8_t* dst = out.Row(y);
    for (int x = 0; x < rect.width; ++x, dst += channels) {
      dst[0] = src[x].r;
      dst[1] = src[x].g;
      dst[2] = src[x].b;
      // Three-channel images drop alpha; colour is copied unchanged, not blended.
      if (channels == 4) dst[3] = src[x].a;
    }
  }
  return true;
}

Image RenderTarget::ToImage(PixelFormat format) const {
  // Returns early because ReadPixels would log an error for the empty rectangle.
  if (Empty()) return {};
  return ReadPixels({0, 0, _width, _height}, format);
}

}  // namespace plat
