#include "platform/serial/nrbf_byte_writer.h"

namespace plat {

// Appends one code point in one to four bytes, the lead byte giving the sequence length and each
// later byte carrying six bits. For example, 0x20ac takes the three-byte branch and becomes e2 82
// ac.
void NrbfByteWriter::Utf8(std::uint32_t code) {
  if (code < 0x80) {
    U8(static_cast<std::uint8_t>(code));
  } else if (code < 0x800) {
    U8(static_cast<std::uint8_t>(0xc0 | (code >> 6)));
    U8(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
  } else if (code < 0x10000) {
    U8(static_cast<std::uint8_t>(0xe0 | (code >> 12)));
    U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3f)));
    U8(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
  } else {
    // The mask drops bits above the 21 that four bytes can hold.
    U8(static_cast<std::uint8_t>(0xf0 | ((code >> 18) & 0x07)));
    U8(static_cast<std::uint8_t>(0x80 | ((code >> 12) & 0x3f)));
    U8(static_cast<std::uint8_t>(0x80 | ((code >> 6) & 0x3f)));
    U8(static_cast<std::uint8_t>(0x80 | (code & 0x3f)));
  }
}

}  // namespace plat
