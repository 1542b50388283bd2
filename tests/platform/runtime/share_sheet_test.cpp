// The share sheet of this platform: a finished file is recorded (and, with the System
// launcher, its folder handed to the desktop's opener as an argument vector); a missing file
// or a path with control characters offers nothing.

#include "platform/runtime/share_sheet.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(ShareSheetTest, OffersOnlyAFileThatIsThere) {
  testsupport::TempDir dir;
  const fs::path book = dir.Path() / "dino_photoBook_user1.pdf";
  testsupport::WriteFile(book, "%PDF-1.3\n");
  plat::ShareSheet::SetLauncher(plat::ShareSheet::Launcher::Record);
  plat::ShareSheet::ClearShared();
  EXPECT_TRUE(plat::ShareSheet::ShareFile(book.string()));
  EXPECT_FALSE(plat::ShareSheet::ShareFile((dir.Path() / "missing.pdf").string()));
  EXPECT_FALSE(plat::ShareSheet::ShareFile(""));
  EXPECT_FALSE(plat::ShareSheet::ShareFile(book.string() + "\n; rm -rf /"));
  EXPECT_EQ(plat::ShareSheet::Shared(), std::vector<std::string>{book.string()});
  plat::ShareSheet::ClearShared();
  EXPECT_TRUE(plat::ShareSheet::Shared().empty());
}

TEST(ShareSheetTest, TheOpenerIsGivenTheFolderAsOneArgument) {
  EXPECT_EQ(plat::ShareSheet::OpenerArguments("/data/my books/dino_cardBook_fr.pdf"),
            (std::vector<std::string>{"xdg-open", "/data/my books"}));
  EXPECT_EQ(plat::ShareSheet::OpenerArguments("book.pdf"), (std::vector<std::string>{"xdg-open", "."}));
}

}  // namespace
