#pragma once
// PngCodec: PNG encoding and decoding of Image pixel arrays.
// Depends on libpng (a well-kept system library) and the log for undecodable input.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image/image.h"

namespace plat {

class PngCodec {
 public:
  // Whether the bytes start with the PNG signature.
  static bool HasSignature(std::span<const std::uint8_t> bytes);

  // RGBA8 images become 8-bit RGBA files, RGB8 images 8-bit RGB files. An empty image or a
  // libpng failure gives no bytes and a log line.
  static std::vector<std::uint8_t> Encode(const Image& image);

  // Any PNG (palette, grey, 16-bit, interlaced, with or without alpha) decodes to RGBA8,
  // alpha 255 where the file has none. Undecodable or truncated bytes, and sizes beyond the
  // Image limits, give an empty image and a log line.
  static Image Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace plat
