#pragma once
// Crc32: the CRC-32 of zlib and PNG (reflected polynomial 0xEDB88320, start and final xor
// 0xFFFFFFFF), computed by zlib. Depends on zlib only.

#include <cstdint>
#include <span>

namespace plat {

class Crc32 {
 public:
  static std::uint32_t Of(std::span<const std::uint8_t> bytes);
};

}  // namespace plat
