/*
 * Builds form bodies and escaped values byte by byte; FormEncode runs names and values through
 * FormEscape, so a "&" or "=" inside them cannot be taken for a separator.
 */
#include "platform/net/form_encoding.h"

namespace plat {

namespace {

bool IsUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string FormEscape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if (IsUnreserved(c)) {
      out += ch;
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      // The unsigned copy keeps this index within 0..15: byte 0xE9 gives "%E9", where a negative
      // char would index outside kHex.
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string FormEncode(const FormFields& fields) {
  std::string out;
  for (const FormField& field : fields) {
    if (!out.empty()) out += '&';
    out += FormEscape(field.name);
    out += '=';
    out += FormEscape(field.value);
  }
  return out;
}

}  // namespace plat
