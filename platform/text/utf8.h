#pragma once
// Utf8: decoding UTF-8 text into code points for layout.
// Depends on nothing; malformed bytes become U+FFFD so a bad string still lays out.

#include <string>
#include <string_view>

namespace plat {

class Utf8 {
 public:
  static constexpr char32_t kReplacement = 0xFFFD;
  // Decodes the bytes; each malformed, overlong, surrogate or truncated sequence becomes one
  // U+FFFD. Returns false when any did.
  static bool Decode(std::string_view bytes, std::u32string& out);
  static void Append(char32_t codepoint, std::string& out);
  static std::string Encode(std::u32string_view codepoints);
};

}  // namespace plat
