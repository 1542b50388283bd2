#pragma once
// JpegEncoder: a JPEG compressor kept from picture to picture, with its libjpeg state and its
// output bytes, so encoding again makes no new buffer. Takes rows as they lie in memory (RGB8
// or RGBA8, the alpha byte skipped by libjpeg itself), bottom row first as in plat::Image.
// Depends on libjpeg-turbo and the log. One thread at a time per encoder.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "platform/image/image.h"

namespace plat {

class JpegEncoder {
 public:
  JpegEncoder();
  ~JpegEncoder();
  JpegEncoder(const JpegEncoder&) = delete;
  JpegEncoder& operator=(const JpegEncoder&) = delete;

  // Baseline JFIF, the standard tables scaled for quality (1..100, clamped with a log line),
  // 4:2:0 chroma. `bottomRow` is row 0 (the picture's bottom), the next row `stride` bytes
  // above it. The bytes stay valid until the next Encode; empty (logged) for an empty picture
  // or a libjpeg failure.
  std::span<const std::uint8_t> Encode(const std::uint8_t* bottomRow, int width, int height, std::size_t stride,
                                       PixelFormat format, int quality);
  std::span<const std::uint8_t> Encode(const Image& image, int quality);

  struct State;  // libjpeg's state and the kept bytes, known to the .cpp only

 private:
  std::unique_ptr<State> _state;
};

}  // namespace plat
