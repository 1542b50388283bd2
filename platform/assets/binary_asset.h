#pragma once
// BinaryAsset: the bytes of one packaged file (a video, a still picture), loaded by key.
// Depends on nothing; the asset system reads the file and shares the asset by pointer.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace plat {

class BinaryAsset {
 public:
  BinaryAsset(std::string key, std::vector<std::uint8_t> bytes)
      : _key(std::move(key)), _bytes(std::move(bytes)) {}

  const std::string& Key() const { return _key; }
  std::span<const std::uint8_t> Bytes() const { return _bytes; }
  std::size_t Size() const { return _bytes.size(); }
  // The same bytes as a string (for writing a copy through WriteFileAtomically).
  std::string Text() const { return std::string(_bytes.begin(), _bytes.end()); }

 private:
  std::string _key;
  std::vector<std::uint8_t> _bytes;
};

}  // namespace plat
