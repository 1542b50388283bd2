#pragma once
// Image: a width x height array of RGBA8 or RGB8 pixels, the common currency of the codecs,
// the resize and the renderer's read-back. Depends on color.h and the log for bad coordinates.
//
// Row order: row 0 is the BOTTOM row of the picture and row Height()-1 the top, the order the
// renderer's read-back and texture arrays use. Within a row, column 0 is the left edge.
// The codecs flip rows on the way in and out (PNG and JPEG files store the top row first).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/image/color.h"

namespace plat {

enum class PixelFormat { RGBA8, RGB8 };

// 4 for RGBA8, 3 for RGB8.
int BytesPerPixel(PixelFormat format);

class Image {
 public:
  // Limits on what any image may hold; decoders refuse headers beyond them.
  static constexpr int kMaxDimension = 16384;
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;  // 64 Mpixels

  // An empty image (0 x 0).
  Image() = default;
  // Every byte zero (transparent black, or black for RGB8). Sizes that are not positive or
  // beyond the limits give an empty image and a log line.
  Image(int width, int height, PixelFormat format = PixelFormat::RGBA8);
  // Takes raw bytes, rows from the bottom, tightly packed. A size mismatch gives an empty image.
  Image(int width, int height, PixelFormat format, std::vector<std::uint8_t> bytes);
  // Builds an RGBA8 image from width * height colours, rows from the bottom.
  static Image FromPixels32(int width, int height, std::span<const Color32> pixels);

  // Whether the size is acceptable for a new image (positive and within the limits).
  static bool IsValidSize(int width, int height);

  int Width() const { return _width; }
  int Height() const { return _height; }
  PixelFormat Format() const { return _format; }
  bool Empty() const { return _width == 0 || _height == 0; }
  int Channels() const { return BytesPerPixel(_format); }
  std::size_t Stride() const { return static_cast<std::size_t>(_width) * Channels(); }

  const std::vector<std::uint8_t>& Bytes() const { return _bytes; }
  std::uint8_t* Row(int y) { return _bytes.data() + static_cast<std::size_t>(y) * Stride(); }
  const std::uint8_t* Row(int y) const {
    return _bytes.data() + static_cast<std::size_t>(y) * Stride();
  }

  bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < _width && y < _height; }
  // RGB8 pixels read with alpha 255. Outside the image: a log line and transparent black.
  Color32 GetPixel(int x, int y) const;
  // RGB8 drops the alpha. Outside the image: a log line and nothing changes.
  void SetPixel(int x, int y, Color32 color);
  Color GetColor(int x, int y) const { return ToColor(GetPixel(x, y)); }
  void SetColor(int x, int y, Color color) { SetPixel(x, y, ToColor32(color)); }

  // All pixels, rows from the bottom.
  std::vector<Color32> GetPixels32() const;
  // Sets every pixel from width * height colours; a wrong count logs and changes nothing.
  bool SetPixels32(std::span<const Color32> pixels);

  void Fill(Color32 color);
  // Fills the part of the rectangle (x, y from the bottom-left) that lies inside the image.
  void FillRect(int x, int y, int width, int height, Color32 color);

  // A copy in the other layout (RGBA8 to RGB8 drops alpha, RGB8 to RGBA8 adds alpha 255).
  Image ConvertedTo(PixelFormat format) const;

  friend bool operator==(const Image&, const Image&) = default;

 private:
  int _width = 0;
  int _height = 0;
  PixelFormat _format = PixelFormat::RGBA8;
  std::vector<std::uint8_t> _bytes;
};

}  // namespace plat
