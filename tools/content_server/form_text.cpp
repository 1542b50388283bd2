/*
 * Turns raw query or form text into decoded name and value pairs and looks values up in them. For
 * a query the path is QueryOf, then ParseFields, then FieldValue or HasField; a form body goes
 * straight to ParseFields. Repeated names all stay in the list, in order of arrival.
 */
#include "tools/content_server/form_text.h"

namespace contentserver {

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PercentDecode(std::string_view text, bool plusIsSpace) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Both digits must lie inside the text: "%41" passes and gives 4 * 16 + 1 = 65, while a final
    // "%4" is copied as it is.
    if (c == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    out += (plusIsSpace && c == '+') ? ' ' : c;
  }
  return out;
}

FieldList ParseFields(std::string_view text) {
  FieldList fields;
  size_t start = 0;
  // start may equal the size after a trailing "&"; that last part is empty and skipped, and the
  // next step ends the loop.
  while (start <= text.size()) {
    size_t end = text.find('&', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view part = text.substr(start, end - start);
    if (!part.empty()) {
      const size_t equals = part.find('=');
      if (equals == std::string_view::npos) {
        fields.emplace_back(PercentDecode(part, true), std::string());
      } else {
        // Decoding after the split keeps escaped separators in the value: "a=1%262" gives "1&2".
        fields.emplace_back(PercentDecode(part.substr(0, equals), true), PercentDecode(part.substr(equals + 1), true));
      }
    }
    start = end + 1;
  }
  return fields;
}

std::string_view QueryOf(std::string_view target) {
  const size_t question = target.find('?');
  if (question == std::string_view::npos) return {};
  std::string_view query = target.substr(question + 1);
  const size_t hash = query.find('#');
  return hash == std::string_view::npos ? query : query.substr(0, hash);
}

std::string FieldValue(const FieldList& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return {};
}

// Tells a field with an empty value from an absent one, which FieldValue returns alike.
bool HasField(const FieldList& fields, std::string_view name) {
  for (const auto& field : fields) {
    if (field.first == name) return true;
  }
  return false;
}

}  // namespace contentserver
