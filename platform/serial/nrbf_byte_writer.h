#pragma once
// NrbfByteWriter: the flat output buffer of an MS-NRBF stream with the encodings of its
// primitives (little-endian integers, 7-bit length prefixes, UTF-8 chars). Standard library only.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

namespace plat {

class NrbfByteWriter {
 public:
  // Room for this many bytes before the buffer first grows.
  explicit NrbfByteWriter(std::size_t expected = 0) { _out.resize(std::max<std::size_t>(expected, 64)); }

  std::size_t Size() const { return _size; }
  // The bytes written; the writer is empty after.
  std::vector<std::uint8_t> Take() {
    _out.resize(_size);
    _size = 0;
    return std::move(_out);
  }

  void U8(std::uint8_t value) { *Grow(1) = value; }
  void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
  void F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }
  void U32(std::uint32_t value) {
    std::uint8_t* at = Grow(4);
    if constexpr (std::endian::native == std::endian::little) {
      std::memcpy(at, &value, 4);
    } else {
      for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
  }
  // The low `bytes` bytes of bits, little-endian.
  void Bits(std::uint64_t bits, int bytes) {
    std::uint8_t* at = Grow(static_cast<std::size_t>(bytes));
    for (int i = 0; i < bytes; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
  }
  // LengthPrefixedString: the byte length in 7-bit groups, then the bytes.
  void Text(std::string_view text) {
    std::uint32_t length = static_cast<std::uint32_t>(text.size());
    std::uint8_t prefix[5];
    std::size_t used = 0;
    do {
      std::uint8_t part = length & 0x7f;
      length >>= 7;
      if (length != 0) part |= 0x80;
      prefix[used++] = part;
    } while (length != 0);
    std::uint8_t* at = Grow(used + text.size());
    std::memcpy(at, prefix, used);
    if (!text.empty()) std::memcpy(at + used, text.data(), text.size());
  }
  // A Char: its code point as UTF-8.
  void Utf8(std::uint32_t code);

 private:
  // Room for count more bytes; the buffer is kept at its full size and _size marks the end.
  std::uint8_t* Grow(std::size_t count) {
    const std::size_t at = _size;
    if (_out.size() - at < count) _out.resize(std::max(_out.size() * 2, at + count));
    _size += count;
    return _out.data() + at;
  }

  std::vector<std::uint8_t> _out;
  std::size_t _size = 0;
};

}  // namespace plat
