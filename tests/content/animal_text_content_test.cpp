// No writing on any picture of an animal: every world's animal pictures (every frame of its
// animations, its bubble picture, its card's body and head, its night eyes and its answer
// icon), each over white, are read by Tesseract (Debian's tesseract-ocr), which finds no word on
// them; the same pictures with a name written on one frame over the figure's back, and a name
// label among them, are read and both names found, so the reading is known to see writing of
// that size. (The pictures are read one by one: among other pictures, or on one tall sheet,
// Tesseract takes small letters for shapes.) A mirrored animal is the same picture drawn
// flipped (the renderer's negative x scale), so no writing shows mirrored either.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/image/image_file.h"
#include "platform/runtime/file_util.h"
#include "platform/text/font.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const fs::path kSprites = fs::path(SAFARI_GENERATED_DIR) / "sprites";

constexpr int kGap = 40;       // white around each picture
constexpr int kMinLetters = 3;  // shorter tokens are what the reader makes of shapes
constexpr double kMinConfidence = 20;

// A picture over white (straight alpha), its bottom-left corner at (x, y).
void Paste(plat::Image& sheet, const plat::Image& picture, int x, int y) {
  for (int py = 0; py < picture.Height() && y + py < sheet.Height(); ++py)
    for (int px = 0; px < picture.Width() && x + px < sheet.Width(); ++px) {
      const plat::Color32 top = picture.GetPixel(px, py);
      if (top.a == 0) continue;
      const plat::Color32 under = sheet.GetPixel(x + px, y + py);
      auto over = [&](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a * top.a + b * (255 - top.a)) / 255); };
      sheet.SetPixel(x + px, y + py, {over(top.r, under.r), over(top.g, under.g), over(top.b, under.b), 255});
    }
}

// `text` written in dark letters of `size` pixels, its baseline at (x, y) (rows from the bottom).
void Write(plat::Image& image, const std::u32string& text, int x, int y, float size) {
  const std::shared_ptr<plat::Font> font = plat::Font::Default();
  ASSERT_NE(font, nullptr);
  float pen = static_cast<float>(x);
  for (char32_t c : text) {
    const plat::GlyphInfo& glyph = font->Glyph(c, size);
    for (int row = 0; row < glyph.height; ++row)
      for (int col = 0; col < glyph.width; ++col) {
        const std::uint8_t cover = glyph.coverage[static_cast<size_t>(row * glyph.width + col)];
        const int px = static_cast<int>(pen) + glyph.bearingX + col, py = y + glyph.bearingY - row;
        if (cover == 0 || px < 0 || py < 0 || px >= image.Width() || py >= image.Height()) continue;
        const plat::Color32 under = image.GetPixel(px, py);
        auto ink = [&](std::uint8_t b) { return static_cast<std::uint8_t>((40 * cover + b * (255 - cover)) / 255); };
        image.SetPixel(px, py, {ink(under.r), ink(under.g), ink(under.b), 255});
      }
    pen += glyph.advance;
  }
}

// Each picture over white with a margin, to be read on its own.
std::vector<plat::Image> OnWhite(const std::vector<plat::Image>& pictures) {
  std::vector<plat::Image> cards;
  for (const plat::Image& p : pictures) {
    plat::Image card(p.Width() + 2 * kGap, p.Height() + 2 * kGap);
    for (int y = 0; y < card.Height(); ++y)
      for (int x = 0; x < card.Width(); ++x) card.SetPixel(x, y, {255, 255, 255, 255});
    Paste(card, p, kGap, kGap);
    cards.push_back(std::move(card));
  }
  return cards;
}

// The words Tesseract reads on the picture: tokens of kMinLetters letters or more, read with
// at least kMinConfidence.
std::vector<std::string> WordsOn(const std::vector<plat::Image>& pictures, const fs::path& folder) {
  // One run over the list of pictures, each read on its own.
  std::string list;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const fs::path file = folder / ("picture" + std::to_string(i) + ".png");
    EXPECT_TRUE(plat::ImageFile::SavePng(pictures[i], file.string()));
    list += file.string() + "\n";
  }
  const fs::path listFile = folder / "pictures.txt";
  EXPECT_TRUE(plat::WriteFileAtomically(listFile.string(), list));
  int exitCode = -1;
  const std::string tsv = testsupport::RunProgram({SAFARI_TESSERACT, listFile.string(), "-", "--psm", "11", "tsv"}, &exitCode);
  EXPECT_EQ(exitCode, 0) << "tesseract did not run";
  std::vector<std::string> words;
  std::istringstream lines(tsv);
  std::string line;
  while (std::getline(lines, line)) {
    std::vector<std::string> fields;
    std::istringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, '\t')) fields.push_back(cell);
    if (fields.size() < 12 || fields[0] == "level") continue;
    const std::string& text = fields[11];
    const double confidence = std::atof(fields[10].c_str());
    const bool letters = std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
    if (letters && static_cast<int>(text.size()) >= kMinLetters && confidence >= kMinConfidence)
      words.push_back(text + " (" + fields[10] + ")");
  }
  return words;
}

std::vector<plat::Image> WorldPictures(const std::string& world) {
  const nlohmann::json database = nlohmann::json::parse(
      plat::ReadWholeFile((fs::path(SAFARI_CONTENT_DIR) / "targets" / (world + ".json")).string()).value_or(""), nullptr, false);
  std::vector<plat::Image> pictures;
  if (!database.contains("dataAsArray")) return pictures;
  for (const auto& target : database["dataAsArray"]) {
    const std::string id = target.value("id", "");
    std::vector<std::string> keys;
    for (const auto& frame : target["frames"]) keys.push_back(frame.get<std::string>());
    for (const std::string& key : {id + "1_bulle", id + "1b_body", id + "1b_head", id + "_yeux", "ico_" + id}) keys.push_back(key);
    for (const std::string& key : keys) {
      plat::Image picture = plat::ImageFile::Load((kSprites / (key + ".png")).string());
      EXPECT_FALSE(picture.Empty()) << key;
      if (!picture.Empty()) pictures.push_back(std::move(picture));
    }
  }
  return pictures;
}

TEST(AnimalText, NoWordOnAnyAnimalPictureOfAnyWorld) {
  testsupport::TempDir dir;
  for (const char* world : {"dino", "dinodeux", "dinotrois", "dinoquatre", "dinocinq"}) {
    SCOPED_TRACE(world);
    const std::vector<plat::Image> pictures = WorldPictures(world);
    ASSERT_EQ(pictures.size(), 24u * 15u);
    const fs::path folder = dir.Path() / world;
    fs::create_directories(folder);
    const std::vector<std::string> words = WordsOn(OnWhite(pictures), folder);
    std::string read;
    for (const std::string& word : words) read += " " + word;
    EXPECT_TRUE(words.empty()) << "words read on the animals of " << world << ":" << read;
  }
}

TEST(AnimalText, ANameOnAFrameOrAmongThePicturesIsRead) {
  testsupport::TempDir dir;
  std::vector<plat::Image> pictures = WorldPictures("dino");
  ASSERT_FALSE(pictures.empty());
  // A name label among the animals' pictures, its letters the size a labelled picture had.
  plat::Image name(220, 40);
  Write(name, U"Triceratops", 4, 10, 22);
  pictures.insert(pictures.begin() + static_cast<long>(pictures.size() / 2), name);
  // And a frame that carries its name over the figure's back.
  Write(pictures[0], U"Brachiosaurus", 4, pictures[0].Height() - 30, 22);
  const std::vector<std::string> words = WordsOn(OnWhite(pictures), dir.Path());
  bool label = false, frame = false;
  for (const std::string& word : words) {
    label = label || word.rfind("Triceratops", 0) == 0;
    frame = frame || word.rfind("Brachiosaurus", 0) == 0;
  }
  EXPECT_TRUE(label) << "the written name was not read";
  EXPECT_TRUE(frame) << "the name on the frame was not read";
}

}  // namespace
