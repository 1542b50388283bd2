/*
 * Maps a language to one fixed font file name and returns the first folder's copy that exists as a
 * regular file, without opening it.
 */
#include "platform/pdf/pdf_fonts.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace plat {

namespace {

namespace fs = std::filesystem;

struct Candidate {
  const char* file;
  int index;
};

// Tries every candidate in one folder before the next folder, so folder order decides first. No
// match gives an empty path and index -1.
PdfFontFile Find(const std::vector<std::string>& folders, const std::vector<Candidate>& candidates) {
  for (const std::string& folder : folders) {
    for (const Candidate& c : candidates) {
      std::error_code ec;
      const fs::path path = fs::path(folder) / c.file;
      if (fs::is_regular_file(path, ec)) return {path.string(), c.index};
    }
  }
  return {};
}

}  // namespace

bool PdfFonts::IsCjk(const std::string& language) {
  return language.rfind("zh", 0) == 0 || language == "ja" || language == "ko";
}

PdfFontFile PdfFonts::ForLanguage(const std::string& language) {
  std::vector<std::string> folders;
  // An empty variable counts as unset; joined as a folder, it would make the search relative to
  // the working directory.
  if (const char* dir = std::getenv("SAFARI_PDF_FONT_DIR"); dir != nullptr && *dir != '\0') folders.emplace_back(dir);
  if (IsCjk(language)) {
    folders.insert(folders.end(), {"/usr/share/fonts/truetype/wqy", "/usr/share/fonts/truetype"});
    return Find(folders, {{"wqy-zenhei.ttc", 0}});
  }
  folders.insert(folders.end(), {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype"});
  return Find(folders, {{"DejaVuSans.ttf", -1}});
}

}  // namespace plat
