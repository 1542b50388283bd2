// PdfFileCheck: a real book passes with its page count; a page, JSON, garbage, an empty file, a
// cut book, a forged signature and trailer around nothing, and a book over the cap are refused.

#include "platform/pdf/pdf_file_check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

const std::string kBook = std::string(SAFARI_GENERATED_DIR) + "/cardbooks/dino_cardBook_fr.pdf";
constexpr std::int64_t kCap = 32LL << 20;

TEST(PdfFileCheckTest, ARealBookPassesWithItsPageCount) {
  const plat::PdfFileCheck::Result result = plat::PdfFileCheck::Check(kBook, kCap);
  EXPECT_TRUE(result.ok) << result.why;
  EXPECT_EQ(result.pages, 24);
  EXPECT_TRUE(result.why.empty());
  const plat::PdfFileCheck::Result small =
      plat::PdfFileCheck::Check(std::string(SAFARI_CONTENT_DIR) + "/server/cardbooks/dino_cardBook.pdf", kCap);
  EXPECT_TRUE(small.ok) << small.why;
  EXPECT_EQ(small.pages, 1);
}

TEST(PdfFileCheckTest, AnythingButAReadableBookWithinTheCapIsRefused) {
  testsupport::TempDir dir;
  const std::string book = testsupport::ReadFile(kBook);
  ASSERT_GT(book.size(), 100000u);
  struct Case {
    const char* what;
    std::string bytes;
    std::string why;
  };
  const std::vector<Case> cases = {
      {"a page", "<!DOCTYPE html><html><body>Maintenance</body></html>\n", "no PDF signature"},
      {"JSON", R"({"error": "no book"})", "no PDF signature"},
      {"garbage", std::string(5000, '\x5a'), "no PDF signature"},
      {"nothing", "", "empty file"},
      {"a short signature", "%PD", "no PDF signature"},
      {"a cut book", book.substr(0, book.size() / 2), "no PDF trailer"},
      {"a signature and a trailer around nothing", "%PDF-1.4\nZZZZ\n%%EOF\n", "not a readable PDF"},
  };
  for (const Case& c : cases) {
    const fs::path path = dir.Path() / "book.pdf";
    testsupport::WriteFile(path, c.bytes);
    const plat::PdfFileCheck::Result result = plat::PdfFileCheck::Check(path.string(), kCap);
    EXPECT_FALSE(result.ok) << c.what;
    EXPECT_EQ(result.why, c.why) << c.what;
    EXPECT_EQ(result.pages, 0) << c.what;
  }
  // A real book over the cap is refused without being read.
  const plat::PdfFileCheck::Result big = plat::PdfFileCheck::Check(kBook, 1000);
  EXPECT_FALSE(big.ok);
  EXPECT_EQ(big.why, std::to_string(book.size()) + " bytes, more than 1000");
  const plat::PdfFileCheck::Result absent = plat::PdfFileCheck::Check((dir.Path() / "absent.pdf").string(), kCap);
  EXPECT_FALSE(absent.ok);
}

}  // namespace
