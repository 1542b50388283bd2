#pragma once
// ImageRotator: quarter turns of image files and bytes, written out as PNG.
// Depends on the platform's image codecs and files, and on plat::Paths for relative names.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/image/color.h"
#include "platform/image/image.h"

class ImageRotator {
 public:
  // Turns the picture a quarter turn. With pixel rows counted from the bottom (w wide, h high)
  // the result is h wide and w high, and:
  //   rotateRight:  pixel (x, y) goes to (h - 1 - y, x)
  //   otherwise:    pixel (x, y) goes to (y, w - 1 - x)
  // Seen on screen, rotateRight is a counter-clockwise turn (the top-left corner ends at the
  // bottom left); the photo book lays its pages out for exactly this mapping.
  static plat::Image Rotate90(const plat::Image& image, bool rotateRight);

  // Decodes PNG or JPEG bytes, turns them and writes the result as PNG data to
  // outputFilePath (whatever its extension), replacing the file. Undecodable bytes log
  // "Impossible de charger l'image !" and write nothing. A relative outputFilePath is taken
  // inside the app's data folder. False when nothing was written.
  static bool RotateBytes90Degrees(std::span<const std::uint8_t> bytes,
                                   const std::string& outputFilePath, bool rotateRight);

  // Reads sourceFilePath and turns its bytes as above. A missing source logs
  // "Le fichier source n'existe pas : " followed by the path. Relative paths are taken
  // inside the app's data folder.
  static bool RotateImage90Degrees(const std::string& sourceFilePath,
                                   const std::string& outputFilePath, bool rotateRight);

  // For an n x n square stored row after row: element (row i, column k) of the result is
  // element (row n - 1 - k, column i) of the input. n that is not positive, or fewer than
  // n * n elements, gives an empty result and a log line.
  static std::vector<plat::Color32> RotateMatrix(std::span<const plat::Color32> matrix, int n);
};
