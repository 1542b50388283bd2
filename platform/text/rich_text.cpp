/*
 * Decodes the string to code points, then scans it once, copying shown characters to the text and
 * turning link tags into runs. Runs are indexed in the shown text, not the source, so TextLayout
 * can match them to its glyphs.
 */
#include "platform/text/rich_text.h"

#include "platform/runtime/log.h"
#include "platform/text/utf8.h"

namespace plat {
namespace {

// `at` must not exceed s.size(), or the unsigned subtraction wraps.
bool StartsWith(std::u32string_view s, std::size_t at, std::u32string_view prefix) {
  return s.size() - at >= prefix.size() && s.substr(at, prefix.size()) == prefix;
}

}  // namespace

RichText RichText::Parse(std::string_view utf8) {
  std::u32string source;
  if (!Utf8::Decode(utf8, source)) {
    Log::Warning("RichText: malformed UTF-8 replaced in \"" + std::string(utf8.substr(0, 40)) +
                 "\"");
  }
  RichText out;
  out.text.reserve(source.size());
  bool open = false;
  // The count is known only here: <link=x>bc</link> after "a" gives first 1, count 3 - 1 = 2.
  auto close = [&] {
    if (!open) return;
    out.links.back().count = static_cast<int>(out.text.size()) - out.links.back().first;
    open = false;
  };
  std::size_t i = 0;
  while (i < source.size()) {
    if (source[i] == U'<' && StartsWith(source, i, U"<link=")) {
      const std::size_t end = source.find(U'>', i);
      if (end != std::u32string::npos) {
        std::u32string id = source.substr(i + 6, end - (i + 6));
        // The size test keeps a lone quote from matching itself as both ends.
        if (id.size() >= 2 && (id.front() == U'"' || id.front() == U'\'') &&
            id.back() == id.front()) {
          id = id.substr(1, id.size() - 2);
        }
        close();
        out.links.push_back({Utf8::Encode(id), static_cast<int>(out.text.size()), 0});
        open = true;
        i = end + 1;
        continue;
      }
      // Falls through, so the '<' and what follows are copied as ordinary characters.
      Log::Warning("RichText: unterminated <link= tag shown as text");
    } else if (source[i] == U'<' && StartsWith(source, i, U"</link>")) {
      close();
      i += 7;
      continue;
    }
    out.text.push_back(source[i]);
    ++i;
  }
  if (open) Log::Warning("RichText: <link=\"" + out.links.back().id + "\"> has no </link>, runs to the end");
  close();
  return out;
}

}  // namespace plat
