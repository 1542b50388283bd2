// The photo book on the stepped clock, read back with poppler's tools: page counts for 1, 4, 5,
// 13 and 40 entries, the photos embedded byte for byte, placeholders leaving their cell empty,
// captions in an embedded font of the name language (Latin and Japanese), the cell table, a
// failed write that offers nothing and keeps the changed flag, the empty album, and a book
// kept while the album is unchanged and composed again after a change, damaged book pictures
// left by an earlier visit made again; A4 sheets, each slot's turn read off a page drawn by
// pdftoppm, the world's front cover with the child's first photos, and a video still fitted
// in its cell.

#include "collection/cadeau_pdf_photos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <sstream>

#include <sys/stat.h>

#include "platform/image/image_file.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/share_sheet.h"
#include "platform/ui/button.h"
#include "profiles/album_photo_utils.h"
#include "profiles/file_manager.h"
#include "tests/collection/book_testing.h"
#include "tests/collection/video_fixture.h"

namespace {

namespace fs = std::filesystem;

class CadeauPdfPhotosTest : public videotest::VideoFixture {
 protected:
  void SetUp() override {
    VideoFixture::SetUp();
    plat::ShareSheet::ClearShared();
    store->SetLanguageOrderForNameForUserId(user, {"fr", "en"});
  }

  // A 700 x 450 photo of its own colour in the profile's folder and its album entry.
  void AddPhoto(bool placeholder = false) {
    auto entry = std::make_shared<SavePhoto>();
    entry->id = store->GetNextIdPhoto();
    entry->type = SavePhotoType::Photo;
    entry->mainCible = CibleDefinitionID::dino_trex;
    entry->isVide = placeholder;
    if (!placeholder) {
      const fs::path folder = AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser();
      fs::create_directories(folder);
      std::vector<plat::Color32> pixels(700 * 450, plat::Color32{static_cast<uint8_t>(entry->id * 5), 90, 160, 255});
      ASSERT_TRUE(plat::ImageFile::SaveJpeg(plat::Image::FromPixels32(700, 450, pixels),
                                            (folder / AlbumPhotoUtils::GetPhotoName(entry->id, false)).string()));
    }
    store->AddPhoto(entry, GameWorldID::dino);
  }
  void AddPhotos(int n) {
    for (int i = 0; i < n; ++i) AddPhoto();
  }
  // A 700 x 450 blue photo with a red 100 x 100 square in its top left corner.
  void AddMarkedPhoto() {
    auto entry = std::make_shared<SavePhoto>();
    entry->id = store->GetNextIdPhoto();
    entry->type = SavePhotoType::Photo;
    const fs::path folder = AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser();
    fs::create_directories(folder);
    std::vector<plat::Color32> pixels(700 * 450, plat::Color32{40, 60, 200, 255});
    // Rows count from the bottom: the top rows are the last ones.
    for (int y = 350; y < 450; ++y)
      for (int x = 0; x < 100; ++x) pixels[static_cast<size_t>(y * 700 + x)] = plat::Color32{255, 0, 0, 255};
    ASSERT_TRUE(plat::ImageFile::SaveJpeg(plat::Image::FromPixels32(700, 450, pixels),
                                          (folder / AlbumPhotoUtils::GetPhotoName(entry->id, false)).string()));
    store->AddPhoto(entry, GameWorldID::dino);
  }

  // The first page drawn by poppler (pdftoppm) at 72 dots an inch: one pixel a point.
  struct Render {
    int width = 0;
    int height = 0;
    std::string rgb;
    std::array<int, 3> At(int x, int y) const {
      const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
      if (x < 0 || y < 0 || x >= width || y >= height || i + 2 >= rgb.size()) return {-1, -1, -1};
      return {static_cast<uint8_t>(rgb[i]), static_cast<uint8_t>(rgb[i + 1]), static_cast<uint8_t>(rgb[i + 2])};
    }
    bool IsRed(int x, int y) const {
      const auto c = At(x, y);
      return c[0] > 200 && c[1] < 70 && c[2] < 70;
    }
    bool IsPaper(int x, int y) const {
      const auto c = At(x, y);
      return c[0] > 245 && c[1] > 245 && c[2] > 245;
    }
  };
  Render RenderFirstPage() {
    const fs::path prefix = DataFile("render");
    booktest::RunTool({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", "-singlefile", Book(), prefix.string()});
    const std::string ppm = plat::ReadWholeFile(prefix.string() + ".ppm").value_or("");
    Render r;
    // "P6\n<width> <height>\n255\n" then the RGB bytes.
    std::istringstream header(ppm);
    std::string magic;
    int depth = 0;
    header >> magic >> r.width >> r.height >> depth;
    if (magic != "P6" || depth != 255) return {};
    const size_t start = static_cast<size_t>(header.tellg()) + 1;
    r.rgb = ppm.substr(std::min(start, ppm.size()));
    return r;
  }

  // Opens the gift page and steps until its composition has ended.
  CadeauPdfPhotos* OpenPage() {
    root = plat::Object::Create("CadeauPdfPhotos");
    root->SetActive(false);
    creation = plat::Object::Create("ColCreation", root);
    share = plat::Object::Create("ColPartage", root);
    page = root->AddComponentWith<CadeauPdfPhotos>([&](CadeauPdfPhotos& c) {
      c._colDroiteCreationGO = creation;
      c._colDroitePartageGO = share;
    });
    root->SetActive(true);
    EXPECT_TRUE(StepUntil([this] { return !page->IsCreationEncours(); }));
    Step(2);
    book = FileManager::Instance()->defaultPath() + page->FileName();
    return page;
  }
  void ClosePage() {
    plat::Object::Destroy(root);
    root = nullptr;
    Step(1);
  }
  const std::string& Book() const { return book; }
  int JpegCount() {
    const auto rows = booktest::Images(Book());
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.encoding == "jpeg"; }));
  }

  plat::Object* root = nullptr;
  plat::Object* creation = nullptr;
  plat::Object* share = nullptr;
  CadeauPdfPhotos* page = nullptr;
  std::string book;
};

TEST_F(CadeauPdfPhotosTest, CellTableAndFileName) {
  struct Case {
    int cell;
    float left, top;
  };
  for (const Case& c : {Case{1, 198, 0}, Case{4, 0, 289}, Case{5, 198, 579}, Case{8, 0, 868}, Case{9, 432, 868},
                        Case{12, 630, 579}, Case{16, 630, 0}, Case{0, 0, 0}, Case{17, 0, 0}}) {
    const plat::Vector2 p = CadeauPdfPhotos::GetPositionSelonOrdre(c.cell);
    EXPECT_EQ(p.x, c.left) << c.cell;
    EXPECT_EQ(p.y, c.top) << c.cell;
  }
  EXPECT_EQ(CadeauPdfPhotos::FileNameFor(GameWorldID::dino, 2), "dino_photoBook_user2.pdf");
}

TEST_F(CadeauPdfPhotosTest, PagesAndEmbeddedPhotosForEachAlbumSize) {
  struct Case {
    int entries;
    int pages;
  };
  int added = 0;
  for (const Case& c : {Case{1, 1}, Case{4, 1}, Case{5, 1}, Case{13, 2}, Case{40, 4}}) {
    AddPhotos(c.entries - added);
    added = c.entries;
    store->SetIsAlbumPhotoModifiedForWorld(GameWorldID::dino, true);
    OpenPage();
    ASSERT_TRUE(page->IsBookReady()) << c.entries;
    EXPECT_FALSE(creation->ActiveSelf());
    EXPECT_TRUE(share->ActiveSelf());
    EXPECT_EQ(booktest::PageCount(Book()), c.pages) << c.entries;
    // Each photo in its slot, and the first two again on the front cover of every sheet.
    EXPECT_EQ(JpegCount(), c.entries + std::min(c.entries, 2) * c.pages) << c.entries;
    EXPECT_FALSE(store->GetIsAlbumPhotoModifiedForWorld(GameWorldID::dino));
    ClosePage();
  }
  // The last book's photos come out of it byte for byte.
  const fs::path out = DataFile("extracted");
  fs::create_directories(out);
  booktest::RunTool({"pdfimages", "-j", "-f", "4", "-l", "4", Book(), (out / "img").string()});
  std::vector<std::string> jpegs;
  for (const auto& f : fs::directory_iterator(out))
    if (f.path().extension() == ".jpg") jpegs.push_back(f.path().string());
  ASSERT_EQ(jpegs.size(), 6u);
  std::sort(jpegs.begin(), jpegs.end());
  // The front cover's two photos come first, then the slots.
  EXPECT_EQ(plat::ImageFile::ReadBytes(jpegs[0]), plat::ImageFile::ReadBytes(AlbumPhotoUtils::GetPhotoUrl(1, true)));
  const auto original = plat::ImageFile::ReadBytes(AlbumPhotoUtils::GetPhotoUrl(37, true));
  EXPECT_EQ(plat::ImageFile::ReadBytes(jpegs[2]), original);  // slot 1 of the last sheet
}

TEST_F(CadeauPdfPhotosTest, PlaceholderLeavesItsCellEmptyAndCaptionsUseAnEmbeddedFont) {
  AddPhoto();
  AddPhoto(true);
  AddPhoto();
  OpenPage();
  ASSERT_TRUE(page->IsBookReady());
  EXPECT_EQ(JpegCount(), 4);  // two in their slots, both again on the front cover
  const auto fonts = booktest::Fonts(Book());
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_NE(fonts[0].find("DejaVuSans"), std::string::npos) << fonts[0];
  EXPECT_NE(fonts[0].find(" yes "), std::string::npos) << fonts[0];  // embedded
}

TEST_F(CadeauPdfPhotosTest, JapaneseNamesTakeTheEmbeddedCjkFont) {
  store->SetLanguageOrderForNameForUserId(user, {"ja", "fr"});
  AddPhoto();
  OpenPage();
  ASSERT_TRUE(page->IsBookReady());
  const auto fonts = booktest::Fonts(Book());
  ASSERT_EQ(fonts.size(), 1u);
  EXPECT_NE(fonts[0].find("WenQuanYi"), std::string::npos) << fonts[0];
  EXPECT_NE(fonts[0].find(" yes "), std::string::npos) << fonts[0];
}

TEST_F(CadeauPdfPhotosTest, FailedWriteOffersNoShareAndKeepsTheChangedFlag) {
  AddPhotos(2);
  store->SetIsAlbumPhotoModifiedForWorld(GameWorldID::dino, true);
  // A folder in the way of the temporary file makes the write fail.
  const std::string blocked = FileManager::Instance()->defaultPath() + CadeauPdfPhotos::FileNameFor(GameWorldID::dino, user) + ".tmp";
  fs::create_directories(fs::path(blocked) / "x");
  OpenPage();
  EXPECT_FALSE(page->IsBookReady());
  EXPECT_FALSE(fs::exists(Book()));
  EXPECT_FALSE(share->ActiveSelf());
  EXPECT_FALSE(creation->ActiveSelf());
  EXPECT_TRUE(store->GetIsAlbumPhotoModifiedForWorld(GameWorldID::dino));
  page->OnAskForShare(true);
  EXPECT_TRUE(plat::ShareSheet::Shared().empty());
  ClosePage();
  // Once the way is clear, the next visit makes the book.
  fs::remove_all(blocked);
  OpenPage();
  EXPECT_TRUE(page->IsBookReady());
  EXPECT_EQ(booktest::PageCount(Book()), 1);
}

TEST_F(CadeauPdfPhotosTest, DamagedBookPicturesOfAnEarlierVisitAreMadeAgain) {
  AddPhotos(1);
  const std::string data = FileManager::Instance()->defaultPath();
  // A front cover cut in the middle of its pixel data, a folder for the back cover, a FIFO
  // for the dash.
  std::vector<plat::Color32> pixels(360 * 252, plat::Color32{40, 90, 200, 255});
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i].r = static_cast<uint8_t>(i * 7);
  ASSERT_TRUE(plat::ImageFile::SavePng(plat::Image::FromPixels32(360, 252, pixels), data + "pdf_couv_dino.png"));
  fs::resize_file(data + "pdf_couv_dino.png", fs::file_size(data + "pdf_couv_dino.png") / 2);
  fs::create_directories(data + "pdf_dos_dino.png/inside");
  ASSERT_EQ(::mkfifo((data + "pdf_trait.png").c_str(), 0644), 0);

  OpenPage();
  ASSERT_TRUE(page->IsBookReady());
  struct Picture {
    const char* name;
    int width, height;
  };
  for (const Picture& p : {Picture{"pdf_couv_dino.png", 720, 504}, Picture{"pdf_dos_dino.png", 720, 504},
                           Picture{"pdf_trait.png", 50, 50}}) {
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data + p.name))) << p.name;
    const plat::Image picture = plat::ImageFile::Load(data + p.name);
    EXPECT_EQ(picture.Width(), p.width) << p.name;
    EXPECT_EQ(picture.Height(), p.height) << p.name;
  }
  EXPECT_TRUE(fs::is_directory(data + "pdf_dos_dino.png.bad/inside"));
  // Both covers and the eleven dashes are on the sheet, beside the photo.
  const auto rows = booktest::Images(Book());
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(), [](const auto& r) { return r.encoding == "image"; }), 13);
  EXPECT_EQ(JpegCount(), 2);  // the photo, in its slot and on the front cover
}

TEST_F(CadeauPdfPhotosTest, ShareButtonAsksTheGateWhoseAnswerSharesTheBook) {
  AddPhotos(1);
  OpenPage();
  auto gate = SOManager::Channel<IntGameEvent>("OnAskParentalControl");
  auto answer = SOManager::Channel<BoolGameEvent>("OnAskForShare");
  ASSERT_TRUE(gate && answer);
  std::vector<int> asked;
  gate->AddHandler(this, "journal", [&](const int& destination) { asked.push_back(destination); });
  page->OnBtShareClick();
  gate->RemoveHandler(this, "journal");
  EXPECT_EQ(asked, std::vector<int>{15});  // Share
  EXPECT_TRUE(plat::ShareSheet::Shared().empty());
  answer->Raise(false);
  EXPECT_TRUE(plat::ShareSheet::Shared().empty());
  answer->Raise(true);
  EXPECT_EQ(plat::ShareSheet::Shared(), std::vector<std::string>{Book()});
  // A page that is no longer shown does not answer.
  ClosePage();
  answer->Raise(true);
  EXPECT_EQ(plat::ShareSheet::Shared().size(), 1u);
}

TEST_F(CadeauPdfPhotosTest, BuiltGiftPageComposesWhenShownAndItsButtonAsksTheGate) {
  AddPhotos(2);
  plat::Object* album = plat::Object::Create("Album");
  CadeauPdfPhotos* built = CadeauPdfPhotos::BuildGiftPage(album);
  ASSERT_NE(built, nullptr);
  EXPECT_FALSE(built->GetObject().ActiveSelf());
  built->GetObject().SetActive(true);
  ASSERT_TRUE(StepUntil([built] { return built->IsBookReady(); }));
  Step(2);
  EXPECT_TRUE(built->_colDroitePartageGO->ActiveSelf());
  EXPECT_FALSE(built->_colDroiteCreationGO->ActiveSelf());
  auto gate = SOManager::Channel<IntGameEvent>("OnAskParentalControl");
  std::vector<int> asked;
  gate->AddHandler(this, "journal", [&](const int& destination) { asked.push_back(destination); });
  built->_colDroitePartageGO->GetComponent<plat::Button>()->onClick.Raise();
  gate->RemoveHandler(this, "journal");
  EXPECT_EQ(asked, std::vector<int>{15});
  plat::Object::Destroy(album);
  Step(1);
}

TEST_F(CadeauPdfPhotosTest, EmptyAlbumOffersNoBook) {
  OpenPage();
  EXPECT_TRUE(page->IsAlbumEmpty());
  EXPECT_FALSE(page->IsBookReady());
  EXPECT_FALSE(creation->ActiveSelf());
  EXPECT_FALSE(share->ActiveSelf());
  EXPECT_FALSE(fs::exists(Book()));
  page->OnAskForShare(true);
  EXPECT_TRUE(plat::ShareSheet::Shared().empty());
}

TEST_F(CadeauPdfPhotosTest, UnchangedAlbumSharesTheKeptBookAChangedOneIsComposedAgain) {
  AddPhotos(3);
  OpenPage();
  ASSERT_TRUE(page->IsBookReady());
  const auto first = fs::last_write_time(Book());
  ClosePage();
  fs::last_write_time(Book(), first - std::chrono::hours(1));
  const auto aged = fs::last_write_time(Book());
  OpenPage();
  EXPECT_TRUE(share->ActiveSelf());
  EXPECT_EQ(fs::last_write_time(Book()), aged);
  page->OnAskForShare(false);
  EXPECT_TRUE(plat::ShareSheet::Shared().empty());
  page->OnAskForShare(true);
  EXPECT_EQ(plat::ShareSheet::Shared(), std::vector<std::string>{Book()});
  ClosePage();
  AddPhotos(10);  // the album changed: 13 entries
  store->SetIsAlbumPhotoModifiedForWorld(GameWorldID::dino, true);
  OpenPage();
  EXPECT_NE(fs::last_write_time(Book()), aged);
  EXPECT_EQ(booktest::PageCount(Book()), 2);
}

TEST_F(CadeauPdfPhotosTest, PagesAreA4SoTheyPrintAtFullSize) {
  AddPhotos(13);
  OpenPage();
  ASSERT_TRUE(page->IsBookReady());
  std::istringstream info(booktest::RunTool({"pdfinfo", "-f", "1", "-l", "2", Book()}));
  std::vector<std::string> sizes;
  for (std::string line; std::getline(info, line);)
    if (line.rfind("Page", 0) == 0 && line.find("size:") != std::string::npos) sizes.push_back(line.substr(line.find(':') + 1));
  ASSERT_EQ(sizes.size(), 2u);
  for (std::string& size : sizes) size.erase(0, size.find_first_not_of(' '));
  EXPECT_EQ(sizes, (std::vector<std::string>{"595 x 842 pts (A4)", "595 x 842 pts (A4)"}));
}

TEST_F(CadeauPdfPhotosTest, EachSlotTurnsItsPictureTheWayItsHalfOfTheFoldReads) {
  // Where each slot's picture lies on the rendered A4 page (pixels at 72 dpi, rounded inwards),
  // and which of its corners holds the picture's top left: the right-hand corner at the top
  // for slots 1 to 4 (turned clockwise), the left-hand corner at the bottom for 5 to 12.
  enum Corner { TopLeft, TopRight, BottomLeft, BottomRight };
  struct Slot {
    int left, top, right, bottom;
    Corner marker;
  };
  const Slot slots[12] = {
      {149, 436, 270, 624, TopRight},   {0, 436, 121, 624, TopRight},     {149, 653, 270, 841, TopRight},
      {0, 653, 121, 841, TopRight},     {325, 653, 446, 841, BottomLeft}, {474, 653, 595, 841, BottomLeft},
      {325, 436, 446, 624, BottomLeft}, {474, 436, 595, 624, BottomLeft}, {325, 218, 446, 406, BottomLeft},
      {474, 218, 595, 406, BottomLeft}, {325, 1, 446, 189, BottomLeft},   {474, 1, 595, 189, BottomLeft},
  };
  for (int k = 0; k < 12; ++k) AddMarkedPhoto();
  OpenPage();
  ASSERT_TRUE(page->IsBookReady());
  const Render render = RenderFirstPage();
  ASSERT_EQ(render.width, 595);
  ASSERT_EQ(render.height, 842);
  constexpr int kInside = 6;
  for (int k = 0; k < 12; ++k) {
    const Slot& s = slots[k];
    SCOPED_TRACE("slot " + std::to_string(k + 1));
    const std::pair<int, int> corners[4] = {{s.left + kInside, s.top + kInside},
                                            {s.right - kInside, s.top + kInside},
                                            {s.left + kInside, s.bottom - kInside},
                                            {s.right - kInside, s.bottom - kInside}};
    for (int c = 0; c < 4; ++c)
      EXPECT_EQ(render.IsRed(corners[c].first, corners[c].second), c == s.marker) << "corner " << c;
  }
}

// The front cover (x 0 to 270, y 218 to 407 of the rendered page) is the world's own: its
// card's sky on the left, and the child's first two photos in its frames on the right, whole
// and upright (the red corner of each at its top left). The back cover (y 1 to 190) is drawn.
TEST_F(CadeauPdfPhotosTest, TheFrontCoverShowsTheWorldAndTheChildsFirstPhotos) {
  AddMarkedPhoto();
  AddMarkedPhoto();
  OpenPage();
  ASSERT_TRUE(page->IsBookReady());
  const Render render = RenderFirstPage();
  ASSERT_EQ(render.width, 595);
  const auto isPhotoBlue = [&](int x, int y) {
    const auto c = render.At(x, y);
    return c[0] < 90 && c[1] < 110 && c[2] > 160;
  };
  // The frames: (170, 244) to (260, 301) and (170, 324) to (260, 382).
  for (const int top : {244, 324}) {
    SCOPED_TRACE("photo at " + std::to_string(top));
    EXPECT_TRUE(isPhotoBlue(230, top + 30));
    EXPECT_TRUE(render.IsRed(178, top + 6));    // its top left corner
    EXPECT_FALSE(render.IsRed(252, top + 6));   // not turned nor mirrored
    EXPECT_FALSE(render.IsRed(178, top + 50));  // not upside down
  }
  // The world's sky at the top of its card, and the back cover is not a blank page.
  const auto sky = render.At(83, 250);
  EXPECT_TRUE(sky[2] > 200 && sky[0] < 190) << sky[0] << " " << sky[1] << " " << sky[2];
  int paper = 0;
  for (int x = 10; x < 260; x += 10) paper += render.IsPaper(x, 95);
  EXPECT_LT(paper, 5);
}

TEST_F(CadeauPdfPhotosTest, AVideoStillKeepsItsProportionsInItsCell) {
  // The world's first video still (320 x 180) in slot 1: turned, its 320 run along the cell's
  // 189 points and its 180 across 106 of the cell's 122, centred: 8 points of paper each side.
  auto still = std::make_shared<SavePhoto>();
  still->type = SavePhotoType::Video;
  still->externalPhotoID = 1;
  store->AddPhoto(still, GameWorldID::dino);
  OpenPage();
  ASSERT_TRUE(page->IsBookReady());
  const Render render = RenderFirstPage();
  ASSERT_EQ(render.width, 595);
  // Slot 1: from x 149 to 270, y 436 to 624.
  int paperBeside = 0;
  int pictureInside = 0;
  for (int y = 446; y <= 614; y += 4) {
    paperBeside += render.IsPaper(152, y) && render.IsPaper(267, y);
    pictureInside += !render.IsPaper(160, y) && !render.IsPaper(259, y);
  }
  EXPECT_EQ(paperBeside, 43) << "the still is stretched across the whole cell";
  EXPECT_EQ(pictureInside, 43) << "the still does not reach its own width";
}

}  // namespace
