/*
 * Runs zlib's CRC-32 over a byte span; an empty span gives 0.
 */
#include "platform/runtime/crc32.h"

#include <zlib.h>

namespace plat {

std::uint32_t Crc32::Of(std::span<const std::uint8_t> bytes) {
  return static_cast<std::uint32_t>(crc32_z(crc32_z(0L, Z_NULL, 0), bytes.data(), bytes.size()));
}

}  // namespace plat
