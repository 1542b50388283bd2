#pragma once
// PdfFileCheck: whether a file is a readable PDF of bounded size, before it is kept or offered:
// its "%PDF-" signature, its "%%EOF" trailer, and a document that poppler opens, unlocked, with
// at least one page. Depends on poppler-cpp and plat::Log.

#include <cstdint>
#include <string>

namespace plat {

class PdfFileCheck {
 public:
  struct Result {
    bool ok = false;
    int pages = 0;
    std::string why;  // empty when ok
  };

  // Checks the file at path, which must hold at most maxBytes bytes (read only when it does).
  static Result Check(const std::string& path, std::int64_t maxBytes);
};

}  // namespace plat
