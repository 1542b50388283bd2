/*
 * Turns pictures by a quarter. The file variant reads the bytes and passes them to the byte
 * variant, which decodes them, calls Rotate90 and saves a PNG. RotateMatrix stands apart and works
 * on plain colour squares in memory.
 */
#include "frame/device/image_rotator.h"

#include <filesystem>

#include "platform/image/image_file.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace {

std::string InDataFolder(const std::string& path) {
  const std::filesystem::path p(path);
  // An empty path stays empty rather than becoming the data folder itself, so as a source it fails
  // the regular-file test.
  if (p.is_absolute() || path.empty()) return path;
  return (std::filesystem::path(plat::Paths::PersistentDataPath()) / p).string();
}

}  // namespace

plat::Image ImageRotator::Rotate90(const plat::Image& image, bool rotateRight) {
  if (image.Empty()) return {};
  const int w = image.Width();
  const int h = image.Height();
  const int channels = image.Channels();
  // Width and height are swapped here, and the target row and column below rely on it.
  plat::Image out(h, w, image.Format());
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* in = image.Row(y);
    for (int x = 0; x < w; ++x, in += channels) {
      // With w = 3 and h = 2, pixel (2, 0) goes to (1, 2) when rotateRight is set and to (0, 0)
      // otherwise.
      const int toX = rotateRight ? h - 1 - y : y;
      const int toY = rotateRight ? x : w - 1 - x;
      std::uint8_t* to = out.Row(toY) + static_cast<std::size_t>(toX) * channels;
      for (int c = 0; c < channels; ++c) to[c] = in[c];
    }
  }
  return out;
}

bool ImageRotator::RotateBytes90Degrees(std::span<const std::uint8_t> bytes,
                                        const std::string& outputFilePath, bool rotateRight) {
  const plat::Image image = plat::ImageFile::Decode(bytes);
  if (image.Empty()) {
    plat::Log::Error("Impossible de charger l'image !");
    return false;
  }
  return plat::ImageFile::SavePng(Rotate90(image, rotateRight), InDataFolder(outputFilePath));
}

bool ImageRotator::RotateImage90Degrees(const std::string& sourceFilePath,
                                        const std::string& outputFilePath, bool rotateRight) {
  const std::string source = InDataFolder(sourceFilePath);
  std::error_code error;
  // The overload with an error code does not throw, so a path that cannot be examined is reported
  // as missing too.
  if (!std::filesystem::is_regular_file(source, error)) {
    plat::Log::Error("Le fichier source n'existe pas : " + sourceFilePath);
    return false;
  }
  const std::vector<std::uint8_t> bytes = plat::ImageFile::ReadBytes(source);
  return RotateBytes90Degrees(bytes, outputFilePath, rotateRight);
}

std::vector<plat::Color32> ImageRotator::RotateMatrix(std::span<const plat::Color32> matrix,
                                                      int n) {
  // The sign is tested first because a negative n would turn into a huge size; multiplying as
  // size_t keeps n * n from overflowing int.
  if (n <= 0 || matrix.size() < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
    plat::Log::Error("ImageRotator: RotateMatrix needs " + std::to_string(n) + " x " +
                     std::to_string(n) + " elements, " + std::to_string(matrix.size()) +
                     " given");
    return {};
  }
  const std::size_t size = static_cast<std::size_t>(n);
  std::vector<plat::Color32> out(size * size);
  for (std::size_t i = 0; i < size; ++i) {
    // For n = 2 the rows a b / c d become c a / d b: each result row is an input column read from
    // the last row upward.
    for (std::size_t k = 0; k < size; ++k) out[i * size + k] = matrix[(size - 1 - k) * size + i];
  }
  return out;
}
