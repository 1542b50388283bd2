// The PDF composer read back with poppler's tools: a picture turned either way lands with its
// corners where the turn puts them (rendered by pdftoppm), the same JPEG key drawn twice is
// embedded once, and the failures: a missing picture, a document without pages, a folder that
// cannot be written (no file left behind), damaged pictures that draw nothing and end nothing,
// and a link planted at the ".tmp" name that the write never goes through.

#include "platform/pdf/pdf_document.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/image/image.h"
#include "platform/image/image_file.h"
#include "tests/collection/book_testing.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

using Turn = plat::PdfDocument::Turn;

// Quadrant colours of the test picture, as seen on screen.
constexpr plat::Color32 kTopLeft{220, 30, 30, 255}, kTopRight{30, 200, 30, 255}, kBottomLeft{30, 30, 220, 255},
    kBottomRight{240, 240, 240, 255};

std::string QuadrantPicture(const fs::path& folder) {
  constexpr int w = 80, h = 50;
  std::vector<plat::Color32> pixels(w * h);
  for (int y = 0; y < h; ++y)  // rows from the bottom
    for (int x = 0; x < w; ++x)
      pixels[y * w + x] = y >= h / 2 ? (x < w / 2 ? kTopLeft : kTopRight) : (x < w / 2 ? kBottomLeft : kBottomRight);
  const std::string path = (folder / "quadrants.jpg").string();
  EXPECT_TRUE(plat::ImageFile::SaveJpeg(plat::Image::FromPixels32(w, h, pixels), path, 95));
  return path;
}

// The colour closest to the rendered pixel, by name.
char Nearest(plat::Color32 c) {
  const std::pair<char, plat::Color32> named[] = {{'R', kTopLeft}, {'G', kTopRight}, {'B', kBottomLeft}, {'W', kBottomRight}};
  char best = '?';
  int bestDistance = 1 << 30;
  for (const auto& [name, ref] : named) {
    const int d = (c.r - ref.r) * (c.r - ref.r) + (c.g - ref.g) * (c.g - ref.g) + (c.b - ref.b) * (c.b - ref.b);
    if (d < bestDistance) bestDistance = d, best = name;
  }
  return best;
}

class PdfDocumentTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
};

TEST_F(PdfDocumentTest, TurnedPicturesPutTheirCornersWhereTheTurnSays) {
  const std::string picture = QuadrantPicture(dir.Path());
  struct Case {
    Turn turn;
    const char* corners;  // top-left, top-right, bottom-left, bottom-right of the rectangle
  };
  for (const Case& c : {Case{Turn::None, "RGBW"}, Case{Turn::CounterClockwise, "GWRB"}, Case{Turn::Clockwise, "BRWG"}}) {
    plat::PdfDocument pdf;
    ASSERT_TRUE(pdf.Create());
    ASSERT_TRUE(pdf.AddPage(200, 200));
    const float left = 20, top = 30, width = 100, height = 140;
    ASSERT_TRUE(pdf.DrawImageFile(picture, left, top, width, height, c.turn));
    ASSERT_TRUE(pdf.Save(dir.Path().string(), "turn.pdf"));
    const std::string png = (dir.Path() / "turn").string();
    booktest::RunTool({"pdftoppm", "-r", "72", "-png", "-singlefile", (dir.Path() / "turn.pdf").string(), png});
    const plat::Image page = plat::ImageFile::Load(png + ".png");
    ASSERT_EQ(page.Height(), 200);
    // Image rows count from the bottom; the page's top is row 199.
    auto at = [&](float x, float y) { return Nearest(page.GetPixel(static_cast<int>(x), 199 - static_cast<int>(y))); };
    const std::string seen = {at(left + width / 4, top + height / 4), at(left + 3 * width / 4, top + height / 4),
                              at(left + width / 4, top + 3 * height / 4), at(left + 3 * width / 4, top + 3 * height / 4)};
    EXPECT_EQ(seen, c.corners) << static_cast<int>(c.turn);
  }
}

TEST_F(PdfDocumentTest, SameJpegKeyIsEmbeddedOnce) {
  const std::vector<uint8_t> bytes = plat::ImageFile::ReadBytes(QuadrantPicture(dir.Path()));
  plat::PdfDocument pdf;
  ASSERT_TRUE(pdf.Create());
  ASSERT_TRUE(pdf.AddPage(200, 200));
  ASSERT_TRUE(pdf.DrawJpegBytes("still", bytes, 0, 0, 80, 50));
  ASSERT_TRUE(pdf.AddPage(200, 200));
  ASSERT_TRUE(pdf.DrawJpegBytes("still", bytes, 0, 0, 80, 50, Turn::Clockwise));
  ASSERT_TRUE(pdf.Save(dir.Path().string(), "twice.pdf"));
  const auto rows = booktest::Images((dir.Path() / "twice.pdf").string());
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].encoding, "jpeg");
  const std::string list = booktest::RunTool({"pdfimages", "-list", (dir.Path() / "twice.pdf").string()});
  // Both rows name the same object.
  EXPECT_NE(list.find("  1     0 image      80    50"), std::string::npos) << list;
  booktest::RunTool({"pdfimages", "-j", (dir.Path() / "twice.pdf").string(), (dir.Path() / "out").string()});
  EXPECT_EQ(plat::ImageFile::ReadBytes((dir.Path() / "out-000.jpg").string()), bytes);
}

TEST_F(PdfDocumentTest, FailuresAreReportedAndLeaveNoFile) {
  plat::PdfDocument pdf;
  ASSERT_TRUE(pdf.Create());
  EXPECT_FALSE(pdf.Save(dir.Path().string(), "empty.pdf"));  // no pages
  EXPECT_FALSE(fs::exists(dir.Path() / "empty.pdf"));
  ASSERT_TRUE(pdf.AddPage(200, 200));
  EXPECT_FALSE(pdf.DrawImageFile((dir.Path() / "missing.jpg").string(), 0, 0, 10, 10));
  EXPECT_NE(pdf.LastError().find("missing.jpg"), std::string::npos);
  testsupport::WriteFile(dir.Path() / "text.jpg", "not a picture");
  EXPECT_FALSE(pdf.DrawImageFile((dir.Path() / "text.jpg").string(), 0, 0, 10, 10));
  EXPECT_FALSE(pdf.Save((dir.Path() / "no_such_folder").string(), "book.pdf"));
  EXPECT_FALSE(fs::exists(dir.Path() / "no_such_folder"));
  // The document is still whole: it saves where it can.
  EXPECT_TRUE(pdf.Save(dir.Path().string(), "book.pdf"));
  EXPECT_EQ(booktest::PageCount((dir.Path() / "book.pdf").string()), 1);
  EXPECT_FALSE(fs::exists(dir.Path() / "book.pdf.tmp"));
}

TEST_F(PdfDocumentTest, DamagedPicturesDrawNothingAndTheDocumentStillSaves) {
  // A PNG cut in the middle of its pixel data (a CRC error in IDAT for libpng), a JPEG with no
  // more than its header, and a PNG with a transparent half, which draws with its mask.
  std::vector<plat::Color32> pixels(40 * 40, plat::Color32{10, 200, 10, 255});
  for (int i = 0; i < 40 * 20; ++i) pixels[i].a = 0;
  const plat::Image picture = plat::Image::FromPixels32(40, 40, pixels);
  ASSERT_TRUE(plat::ImageFile::SavePng(picture, (dir.Path() / "whole.png").string()));
  std::vector<uint8_t> png = plat::ImageFile::ReadBytes((dir.Path() / "whole.png").string());
  png.resize(png.size() / 2);
  std::vector<uint8_t> jpeg = plat::ImageFile::ReadBytes(QuadrantPicture(dir.Path()));
  jpeg.resize(200);
  ASSERT_TRUE(plat::ImageFile::WriteBytes((dir.Path() / "cut.png").string(), png));
  ASSERT_TRUE(plat::ImageFile::WriteBytes((dir.Path() / "cut.jpg").string(), jpeg));

  plat::PdfDocument pdf;
  ASSERT_TRUE(pdf.Create());
  ASSERT_TRUE(pdf.AddPage(200, 200));
  EXPECT_FALSE(pdf.DrawImageFile((dir.Path() / "cut.png").string(), 0, 0, 40, 40));
  EXPECT_NE(pdf.LastError().find("cut.png"), std::string::npos) << pdf.LastError();
  EXPECT_FALSE(pdf.DrawImageFile((dir.Path() / "cut.jpg").string(), 0, 0, 40, 40));
  EXPECT_FALSE(pdf.DrawJpegBytes("cut", jpeg, 0, 0, 40, 40));
  EXPECT_FALSE(pdf.DrawImageFile(dir.Path().string(), 0, 0, 40, 40));  // a folder
  EXPECT_TRUE(pdf.DrawImageFile((dir.Path() / "whole.png").string(), 50, 50, 40, 40));
  ASSERT_TRUE(pdf.Save(dir.Path().string(), "book.pdf"));
  EXPECT_EQ(booktest::PageCount((dir.Path() / "book.pdf").string()), 1);
  const auto rows = booktest::Images((dir.Path() / "book.pdf").string());
  ASSERT_EQ(rows.size(), 2u);  // the picture and its soft mask
  EXPECT_EQ(rows[0].encoding, "image");
}

TEST_F(PdfDocumentTest, LinkPlantedAtTheTemporaryNameIsNotFollowed) {
  const fs::path sentinel = dir.Path() / "sentinel.txt";
  testsupport::WriteFile(sentinel, "keep me");
  fs::create_symlink(sentinel, dir.Path() / "dino_photoBook_user1.pdf.tmp");
  plat::PdfDocument pdf;
  ASSERT_TRUE(pdf.Create());
  ASSERT_TRUE(pdf.AddPage(200, 200));
  ASSERT_TRUE(pdf.DrawImageFile(QuadrantPicture(dir.Path()), 0, 0, 80, 50));
  ASSERT_TRUE(pdf.Save(dir.Path().string(), "dino_photoBook_user1.pdf"));
  EXPECT_EQ(testsupport::ReadFile(sentinel), "keep me");
  EXPECT_FALSE(fs::is_symlink(dir.Path() / "dino_photoBook_user1.pdf"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(dir.Path() / "dino_photoBook_user1.pdf.tmp")));
  EXPECT_EQ(booktest::PageCount((dir.Path() / "dino_photoBook_user1.pdf").string()), 1);
}

}  // namespace
