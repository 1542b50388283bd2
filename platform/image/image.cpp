/*
 * Builds, reads, fills and converts tightly packed pixel arrays. Both sizing constructors validate
 * first and leave the object 0 x 0 on refusal, so callers detect failure through Empty(). The byte
 * count stays equal to width x height x channels, and the whole-image loops walk the buffer
 * relying on that, while single-pixel access checks its coordinates.
 */
#include "platform/image/image.h"

#include <algorithm>
#include <string>

#include "platform/runtime/log.h"

namespace plat {
namespace {

std::string SizeText(int width, int height) {
  return std::to_string(width) + " x " + std::to_string(height);
}

}  // namespace

int BytesPerPixel(PixelFormat format) { return format == PixelFormat::RGB8 ? 3 : 4; }

bool Image::IsValidSize(int width, int height) {
  // Widened to 64 bits before multiplying. The sides alone do not decide: 16384 x 16384 passes
  // both side limits but holds 2^28 pixels, above the 2^26 allowed.
  return width > 0 && height > 0 && width <= kMaxDimension && height <= kMaxDimension &&
         std::int64_t{width} * height <= kMaxPixels;
}

Image::Image(int width, int height, PixelFormat format) {
  if (!IsValidSize(width, height)) {
    Log::Error("Image: refused size " + SizeText(width, height));
    return;
  }
  _width = width;
  _height = height;
  _format = format;
  // Stride() reads _width and _format, so both must be set before this line.
  _bytes.assign(Stride() * height, 0);
}

Image::Image(int width, int height, PixelFormat format, std::vector<std::uint8_t> bytes) {
  if (!IsValidSize(width, height)) {
    Log::Error("Image: refused size " + SizeText(width, height));
    return;
  }
  // Worked out from the arguments because the members still hold their defaults here. Rows carry
  // no padding: 3 x 2 in RGB8 needs exactly 18 bytes.
  const std::size_t expected = static_cast<std::size_t>(width) * height * BytesPerPixel(format);
  if (bytes.size() != expected) {
    Log::Error("Image: " + std::to_string(bytes.size()) + " bytes given for " +
               SizeText(width, height) + ", " + std::to_string(expected) + " expected");
    return;
  }
  _width = width;
  _height = height;
  _format = format;
  _bytes = std::move(bytes);
}

Image Image::FromPixels32(int width, int height, std::span<const Color32> pixels) {
  Image image(width, height, PixelFormat::RGBA8);
  // Testing for empty first keeps a refused size, already logged, from logging a wrong pixel count
  // as well.
  if (image.Empty() || !image.SetPixels32(pixels)) return {};
  return image;
}

Color32 Image::GetPixel(int x, int y) const {
  if (!Contains(x, y)) {
    Log::Warning("Image: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                 ") read outside " + SizeText(_width, _height));
    return {};
  }
  const std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * Channels();
  return {p[0], p[1], p[2], _format == PixelFormat::RGBA8 ? p[3] : std::uint8_t{255}};
}

void Image::SetPixel(int x, int y, Color32 color) {
  if (!Contains(x, y)) {
    Log::Warning("Image: pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                 ") written outside " + SizeText(_width, _height));
    return;
  }
  std::uint8_t* p = Row(y) + static_cast<std::size_t>(x) * Channels();
  p[0] = color.r;
  p[1] = color.g;
  p[2] = color.b;
  if (_format == PixelFormat::RGBA8) p[3] = color.a;
}

std::vector<Color32> Image::GetPixels32() const {
  std::vector<Color32> pixels;
  pixels.reserve(static_cast<std::size_t>(_width) * _height);
  const int channels = Channels();
  for (std::size_t i = 0; i < _bytes.size(); i += channels) {
    pixels.push_back({_bytes[i], _bytes[i + 1], _bytes[i + 2],
                      channels == 4 ? _bytes[i + 3] : std::uint8_t{255}});
  }
  return pixels;
}

bool Image::SetPixels32(std::span<const Color32> pixels) {
  // Checked before any write, so a refused call leaves the old pixels whole. An empty image
  // accepts an empty span and returns true.
  if (pixels.size() != static_cast<std::size_t>(_width) * _height) {
    Log::Error("Image: " + std::to_string(pixels.size()) + " pixels given for " +
               SizeText(_width, _height));
    return false;
  }
  const int channels = Channels();
  std::uint8_t* out = _bytes.data();
  for (const Color32& c : pixels) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    if (channels == 4) out[3] = c.a;
    out += channels;
  }
  return true;
}

void Image::Fill(Color32 color) { FillRect(0, 0, _width, _height, color); }

void Image::FillRect(int x, int y, int width, int height, Color32 color) {
  const int x0 = std::max(x, 0);
  const int y0 = std::max(y, 0);
  // Summed in 64 bits so that a large x plus width cannot overflow before it is clipped. With x =
  // -2 and width = 5 on an image 10 wide, columns 0 to 2 are filled.
  const int x1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{x} + width, _width));
  const int y1 = static_cast<int>(std::min<std::int64_t>(std::int64_t{y} + height, _height));
  const int channels = Channels();
  for (int row = y0; row < y1; ++row) {
    std::uint8_t* p = Row(row) + static_cast<std::size_t>(x0) * channels;
    for (int col = x0; col < x1; ++col, p += channels) {
      p[0] = color.r;
      p[1] = color.g;
      p[2] = color.b;
      if (channels == 4) p[3] = color.a;
    }
  }
}

Image Image::ConvertedTo(PixelFormat format) const {
  if (format == _format || Empty()) {
    Image copy = *this;
    // With no pixels to convert only the format changes; going on would ask the constructor for a
    // 0 x 0 image, which it refuses with a log line.
    if (Empty()) copy._format = format;
    return copy;
  }
  Image out(_width, _height, format);
  const std::size_t count = static_cast<std::size_t>(_width) * _height;
  const std::uint8_t* in = _bytes.data();
  std::uint8_t* dst = out._bytes.data();
  const int inChannels = Channels();
  const int outChannels = out.Channels();
  for (std::size_t i = 0; i < count; ++i, in += inChannels, dst += outChannels) {
    dst[0] = in[0];
    dst[1] = in[1];
    dst[2] = in[2];
    // Equal formats returned above, so four output channels mean an RGB8 source with no alpha to
    // copy.
    if (outChannels == 4) dst[3] = 255;
  }
  return out;
}

}  // namespace plat
