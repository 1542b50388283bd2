/*
 * Works world by world: it reads the target ids from the database, then lays out and saves one PDF
 * for each language found in the names table. An unreadable names table ends the run at once,
 * while a failing world or book is counted and the rest go on. The index is written last, from the
 * worlds that had targets.
 */
#include "tools/content_gen/card_book.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/pdf/pdf_document.h"
#include "platform/runtime/file_util.h"

namespace contentgen {

namespace {

namespace fs = std::filesystem;

constexpr float kPageWidth = 420;
constexpr float kPageHeight = 595;
constexpr float kFigure = 300;
constexpr float kHead = 150;
constexpr float kCardWidth = 340;
constexpr float kCardHeight = 460;
constexpr float kCardTop = 100;

nlohmann::json ReadJson(const fs::path& path) {
  std::ifstream in(path);
  // With exceptions turned off, a missing or broken file gives a discarded value, which fails the
  // is_object tests of the callers.
  return nlohmann::json::parse(in, nullptr, false);
}

}  // namespace

int WriteCardBooks(const std::string& targetsFolder, const std::string& namesTable, const CardPicture& card,
                   const std::string& spritesFolder, const std::string& outFolder) {
  const nlohmann::json names = ReadJson(namesTable);
  if (!names.is_object()) {
    std::fprintf(stderr, "content_gen: the names table %s cannot be read\n", namesTable.c_str());
    return 1;
  }
  std::set<std::string> languages;
  // Collects the codes of all entries, so one animal named in a language is enough for that
  // language to get a book.
  for (const auto& [key, entry] : names.items())
    if (entry.is_object())
      for (const auto& [code, text] : entry.items()) languages.insert(code);
  std::error_code ec;
  fs::create_directories(outFolder, ec);
  std::vector<fs::path> databases;
  for (const auto& file : fs::directory_iterator(targetsFolder, ec))
    if (file.path().extension() == ".json") databases.push_back(file.path());
  // Directory order is unspecified; sorting makes the worlds come in the same order each run.
  std::sort(databases.begin(), databases.end());
  int failures = 0;
  nlohmann::json index = nlohmann::json::object();
  for (const fs::path& database : databases) {
    const std::string world = database.stem().string();
    const nlohmann::json data = ReadJson(database);
    std::vector<std::string> targets;
    if (data.is_object() && data.contains("dataAsArray") && data["dataAsArray"].is_array()) {
      for (const auto& target : data["dataAsArray"]) {
        const std::string id = target.value("id", "");
        // Keeps the first of each id in database order, so an animal listed twice still gets one
        // page.
        if (!id.empty() && std::find(targets.begin(), targets.end(), id) == targets.end()) targets.push_back(id);
      }
    }
    if (targets.empty()) {
      std::fprintf(stderr, "content_gen: no target in %s\n", database.c_str());
      // A world without targets counts as one failure and stays out of the index.
      ++failures;
      continue;
    }
    for (const std::string& language : languages) {
      plat::PdfDocument pdf;
      pdf.Create();
      for (const std::string& target : targets) {
        pdf.AddPage(kPageWidth, kPageHeight);
        // The callback may itself be unset, and calling an empty std::function throws. Both an
        // unset callback and an empty path lead to the separate figures below.
        const std::string whole = card ? card(target) : std::string();
        if (!whole.empty()) {
          pdf.DrawImageFile(whole, (kPageWidth - kCardWidth) / 2, kCardTop, kCardWidth, kCardHeight);
        } else {
          // The 300-point body starts at x 60 and y 200. The 150-point head spans y 110 to 260, so
          // it overlaps the body and must be drawn after it. A figure whose file is absent is left
          // out, and the page keeps its caption.
          const float left = (kPageWidth - kFigure) / 2;
          const fs::path body = fs::path(spritesFolder) / (target + "1b_body.png");
          const fs::path head = fs::path(spritesFolder) / (target + "1b_head.png");
          if (fs::exists(body)) pdf.DrawImageFile(body.string(), left, 200, kFigure, kFigure);
          if (fs::exists(head)) pdf.DrawImageFile(head.string(), (kPageWidth - kHead) / 2, 110, kHead, kHead);
        }
        // The id stands in for a missing name. Both contains checks must come first, as operator[]
        // on a const json object needs the key to exist.
        std::string name = target;
        if (names.contains(target) && names[target].contains(language)) name = names[target][language].get<std::string>();
        pdf.DrawCaption(name, language, 40, 40, kPageWidth - 80, 40, 28);
      }
      const std::string file = world + "_cardBook_" + language + ".pdf";
      // A failed save also skips the English copy, which would have no new file to copy.
      if (!pdf.Save(outFolder, file)) {
        ++failures;
        continue;
      }
      if (language == "en") fs::copy_file(fs::path(outFolder) / file, fs::path(outFolder) / (world + "_cardBook.pdf"),
                                          fs::copy_options::overwrite_existing, ec);
    }
    // Equals the page count, since each book adds one page per target.
    index[world] = targets.size();
  }
  const std::string text = index.dump(1) + "\n";
  if (!plat::WriteFileAtomically((fs::path(outFolder) / "index.json").string(), text)) ++failures;
  std::printf("content_gen: card books of %zu worlds in %zu languages in %s\n", databases.size(), languages.size(),
              outFolder.c_str());
  return failures;
}

}  // namespace contentgen
