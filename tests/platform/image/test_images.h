#pragma once
// Small picture builders shared by the image tests.
// Depends on plat::Image only.

#include <cstdint>
#include <random>

#include "platform/image/image.h"

namespace imagetest {

// Every byte drawn from a fixed seed: a picture no codec or resize can fake.
inline plat::Image Noise(int width, int height, plat::PixelFormat format, unsigned seed = 7) {
  plat::Image image(width, height, format);
  std::mt19937 random(seed);
  std::vector<std::uint8_t> bytes(image.Bytes().size());
  for (auto& b : bytes) b = static_cast<std::uint8_t>(random() & 0xFF);
  return plat::Image(width, height, format, std::move(bytes));
}

// A smooth picture (JPEG keeps it well): red grows to the right, green upwards.
inline plat::Image Gradient(int width, int height, plat::PixelFormat format) {
  plat::Image image(width, height, format);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.SetPixel(x, y, {static_cast<std::uint8_t>(x * 255 / (width - 1)),
                            static_cast<std::uint8_t>(y * 255 / (height - 1)), 96, 255});
    }
  }
  return image;
}

}  // namespace imagetest
