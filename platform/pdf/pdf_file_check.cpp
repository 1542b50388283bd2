/*
 * Tests a file in rising order of cost and stops at the first failure: kind and size from the file
 * system, then the first bytes and the tail, then a full open by poppler. A failure returns
 * through Refused with its reason, leaving ok false and pages 0. The size taken early also places
 * the tail read.
 */
#include "platform/pdf/pdf_file_check.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include <poppler/cpp/poppler-document.h>
#include <poppler/cpp/poppler-global.h>

#include "platform/runtime/log.h"

namespace plat {

namespace {

// A PDF ends on "%%EOF", perhaps followed by line ends or padding; readers look this far back.
constexpr std::int64_t kTrailerWindow = 1024;

PdfFileCheck::Result Refused(std::string why) {
  PdfFileCheck::Result result;
  result.why = std::move(why);
  return result;
}

// Fills the whole of bytes, whose size sets how much is read; a short read returns false.
bool ReadAt(std::ifstream& in, std::int64_t offset, std::string& bytes) {
  in.seekg(offset);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return in.gcount() == static_cast<std::streamsize>(bytes.size());
}

// The static local runs the lambda on the first call only, so later checks do not install the
// handler again.
void QuietPoppler() {
  // Poppler's complaints about a damaged file go to our log, not to stderr.
  static const bool installed = [] {
    poppler::set_debug_error_function(
        [](const std::string& message, void*) { Log::Info("poppler: " + message); }, nullptr);
    return true;
  }();
  (void)installed;
}

}  // namespace

PdfFileCheck::Result PdfFileCheck::Check(const std::string& path, std::int64_t maxBytes) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return Refused("no file at " + path);
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec) return Refused("cannot read the size of " + path + ": " + ec.message());
  if (size == 0) return Refused("empty file");
  if (static_cast<std::int64_t>(size) > maxBytes)
    return Refused(std::to_string(size) + " bytes, more than " + std::to_string(maxBytes));

  std::ifstream in(path, std::ios::binary);
  // A 3-byte file gives a 3-byte head, which cannot equal the signature.
  std::string head(std::min<std::uintmax_t>(size, 5), '\0');
  if (!in || !ReadAt(in, 0, head) || head != "%PDF-") return Refused("no PDF signature");
  // A 5000-byte file is read from offset 3976, a 300-byte one whole from offset 0.
  const std::int64_t tailLength = std::min<std::int64_t>(static_cast<std::int64_t>(size), kTrailerWindow);
  std::string tail(static_cast<size_t>(tailLength), '\0');
  if (!ReadAt(in, static_cast<std::int64_t>(size) - tailLength, tail) || tail.find("%%EOF") == std::string::npos)
    return Refused("no PDF trailer");
  in.close();

  QuietPoppler();
  std::unique_ptr<poppler::document> document(poppler::document::load_from_file(path));
  if (!document) return Refused("not a readable PDF");
  if (document->is_locked()) return Refused("a locked PDF");
  const int pages = document->pages();
  if (pages < 1) return Refused("a PDF without pages");
  Result result;
  result.ok = true;
  result.pages = pages;
  return result;
}

}  // namespace plat
