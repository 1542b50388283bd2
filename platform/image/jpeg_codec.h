#pragma once
// JpegCodec: JPEG encoding (with a quality setting) and decoding of Image pixel arrays.
// Depends on libjpeg-turbo (a well-kept system library) and the log for undecodable input.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/image/image.h"

namespace plat {

class JpegCodec {
 public:
  // The quality the game writes its photos with.
  static constexpr int kPhotoQuality = 90;

  // Whether the bytes start with a JPEG start-of-image marker.
  static bool HasSignature(std::span<const std::uint8_t> bytes);

  // Baseline JFIF with the standard tables scaled for quality (1..100, clamped with a log
  // line) and 4:2:0 chroma. Alpha is dropped. An empty image or a libjpeg failure gives no
  // bytes and a log line.
  static std::vector<std::uint8_t> Encode(const Image& image, int quality = kPhotoQuality);

  // Colour and grey JPEGs decode to RGB8. Undecodable bytes and sizes beyond the Image limits
  // give an empty image and a log line. Data that ends early or has damaged entropy-coded
  // segments still gives the picture libjpeg could recover, with a warning line.
  static Image Decode(std::span<const std::uint8_t> bytes);
};

}  // namespace plat
