#pragma once
// ImageFile: reading and writing image files, and decoding bytes whatever their format.
// Depends on the PNG and JPEG codecs and the log; files are replaced through a ".tmp" file.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/image/image.h"
#include "platform/image/jpeg_codec.h"

namespace plat {

class ImageFile {
 public:
  // Decodes PNG or JPEG data, told apart by their signatures (not by any file name).
  // Anything else, or undecodable data, gives an empty image and a log line.
  static Image Decode(std::span<const std::uint8_t> bytes);

  // The whole file; empty with a log line when it cannot be read.
  static std::vector<std::uint8_t> ReadBytes(const std::string& path);
  // Writes path + ".tmp", then renames it over path, so a reader never sees half a file and a
  // failed write leaves the old file as it was. False with a log line on failure.
  static bool WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes);

  // ReadBytes then Decode.
  static Image Load(const std::string& path);
  // Encode then WriteBytes. An empty image writes nothing and returns false.
  static bool SavePng(const Image& image, const std::string& path);
  static bool SaveJpeg(const Image& image, const std::string& path,
                       int quality = JpegCodec::kPhotoQuality);
};

}  // namespace plat
