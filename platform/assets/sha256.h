#pragma once
// Sha256: the SHA-256 digest (FIPS 180-4) of bytes or of a file, as 64 lower-case hex digits;
// the content packs' catalogue carries one per pack and a download is checked against it.
// Depends on nothing.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

class Sha256 {
 public:
  Sha256();
  void Update(const void* data, std::size_t size);
  // The digest in hex; the object is spent afterwards.
  std::string FinishHex();

  static std::string OfBytes(std::string_view bytes);
  // Nothing when the file cannot be read.
  static std::optional<std::string> OfFile(const std::string& path);
  // 64 hex digits (either case).
  static bool IsHexDigest(std::string_view text);

 private:
  void Block(const std::uint8_t* block);

  std::uint32_t _state[8];
  std::uint8_t _buffer[64];
  std::size_t _buffered = 0;
  std::uint64_t _length = 0;
};

}  // namespace plat
