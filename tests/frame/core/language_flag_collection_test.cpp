// Reading the authored language flags: entries in file order with their pictures; an entry
// without a code is left out, one whose picture is missing keeps its language.

#include "frame/core/language_flag_collection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/assets/sprite_folder.h"
#include "platform/image/image.h"
#include "platform/image/image_file.h"
#include "platform/runtime/log.h"
#include "tests/support/temp_dir.h"

namespace {

class LanguageFlagCollectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::create_directories(_dir.Path() / "sprites");
    // Only these two pictures exist, so any other key in a test has no file behind it.
    for (const char* key : {"flag_fr", "flag_en"}) {
      // The width of 8 is checked again on the flag that was read, which ties that flag to this
      // picture.
      plat::Image image(8, 4, plat::PixelFormat::RGBA8);
      ASSERT_TRUE(plat::ImageFile::SavePng(image, (_dir.Path() / "sprites" / (std::string(key) + ".png")).string()));
    }
  }

  // "flags" is the label that log messages put before the position of a bad entry, as in
  // flags.languageFlags[1].
  std::shared_ptr<LanguageFlagCollection> Read(const std::string& text) {
    const plat::SpriteFolder pictures(_dir.Path().string());
    return LanguageFlagCollection::FromJson(text, "flags", pictures);
  }

  testsupport::TempDir _dir;
};

TEST_F(LanguageFlagCollectionTest, EntriesInOrderWithTheirPictures) {
  plat::LogCapture log;
  // Five entries give four codes. The second has no code and is dropped, though its picture
  // exists. The ko entry names a picture without a file and ja names none, and both stay with an
  // empty flag.
  const auto flags = Read(R"({"languageFlags": [
      {"code": "fr", "flag": "flag_fr"},
      {"flag": "flag_en"},
      {"code": "ko", "flag": "flag_ko"},
      {"code": "en", "flag": "flag_en"},
      {"code": "ja"}
    ]})");
  EXPECT_EQ(flags->Codes(), (std::vector<std::string>{"fr", "ko", "en", "ja"}));
  ASSERT_NE(flags->Find("fr"), nullptr);
  ASSERT_TRUE(flags->Find("fr")->flag);
  EXPECT_EQ(flags->Find("fr")->flag->TextureRect().width, 8);
  EXPECT_TRUE(flags->Find("en")->flag);
  EXPECT_FALSE(flags->Find("ko")->flag);
  EXPECT_FALSE(flags->Find("ja")->flag);
  EXPECT_EQ(flags->Find("de"), nullptr);
  // The index counts from 0 over the entries as written, so the second entry is reported as 1.
  EXPECT_TRUE(log.Contains("flags.languageFlags[1] sans code de langue, ignoré"));
  EXPECT_TRUE(log.Contains("drapeau introuvable pour la langue ko : \"flag_ko\""));
  // An absent flag field is reported as an empty key, hence the empty quotes.
  EXPECT_TRUE(log.Contains("drapeau introuvable pour la langue ja : \"\""));
}

TEST_F(LanguageFlagCollectionTest, TextWithoutAFlagListGivesAnEmptyCollection) {
  // Broken JSON, an array at the root, a list of the wrong type and a missing list: the caller
  // gets an empty collection each time, not null.
  for (const char* text : {"{", "[]", R"({"languageFlags": {}})", R"({"flags": []})"}) {
    // A fresh capture per text, so each one has to log something of its own.
    plat::LogCapture log;
    const auto flags = Read(text);
    ASSERT_NE(flags, nullptr) << text;
    EXPECT_TRUE(flags->languageFlags.empty()) << text;
    EXPECT_FALSE(log.Lines().empty()) << text;
  }
}

}  // namespace
