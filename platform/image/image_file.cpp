/*
 * Moves images between files and memory, choosing the decoder by the leading bytes. Loading reads
 * the whole file and then decodes it; saving encodes fully in memory before the disk is touched.
 * Failures come back as an empty result or false.
 */
#include "platform/image/image_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/image/png_codec.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"

namespace plat {

Image ImageFile::Decode(std::span<const std::uint8_t> bytes) {
  if (PngCodec::HasSignature(bytes)) return PngCodec::Decode(bytes);
  if (JpegCodec::HasSignature(bytes)) return JpegCodec::Decode(bytes);
  Log::Error("ImageFile: neither PNG nor JPEG data (" + std::to_string(bytes.size()) + " bytes)");
  return {};
}

std::vector<std::uint8_t> ImageFile::ReadBytes(const std::string& path) {
  std::error_code error;
  // The error_code overload does not throw; a path that cannot be examined counts as no file.
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::Error("ImageFile: no file at " + path);
    return {};
  }
  // Opened at the end so that tellg gives the size; the seek back to 0 must come before the read.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    Log::Error("ImageFile: cannot open " + path);
    return {};
  }
  const std::streamoff size = in.tellg();
  if (size < 0) {
    Log::Error("ImageFile: cannot read " + path);
    return {};
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) {
    Log::Error("ImageFile: cannot read " + path);
    return {};
  }
  return bytes;
}

bool ImageFile::WriteBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  std::string why;
  if (!ReplaceFile(path, bytes.data(), bytes.size(), &why)) {
    Log::Error("ImageFile: cannot write " + path + ": " + why);
    return false;
  }
  return true;
}

Image ImageFile::Load(const std::string& path) {
  std::error_code error;
  // ReadBytes makes this test too, but its empty result would still go on to Decode, so a missing
  // file stops here.
  if (!std::filesystem::is_regular_file(path, error)) {
    Log::Error("ImageFile: no file at " + path);
    return {};
  }
  return Decode(ReadBytes(path));
}

bool ImageFile::SavePng(const Image& image, const std::string& path) {
  const std::vector<std::uint8_t> bytes = PngCodec::Encode(image);
  // An empty encoding counts as failure and stops before WriteBytes, so a file already at the path
  // is kept.
  return !bytes.empty() && WriteBytes(path, bytes);
}

bool ImageFile::SaveJpeg(const Image& image, const std::string& path, int quality) {
  const std::vector<std::uint8_t> bytes = JpegCodec::Encode(image, quality);
  return !bytes.empty() && WriteBytes(path, bytes);
}

}  // namespace plat
