// File helpers: the ".tmp"-then-rename write never goes through what is left at the ".tmp"
// name, and unreadable files are kept aside under numbered names.

#include "platform/runtime/file_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

TEST(FileUtil, TheTemporaryFileIsAlwaysAFreshFileInsideTheFolder) {
  struct Case {
    const char* what;
    // Prepares what an earlier run could have left at the temporary name; outside is a file that
    // must stay untouched.
    std::function<void(const fs::path& tmp, const fs::path& outside)> leave;
  };
  const std::vector<Case> cases = {
      {"nothing", [](const fs::path&, const fs::path&) {}},
      {"a file of an interrupted run", [](const fs::path& tmp, const fs::path&) { testsupport::WriteFile(tmp, "half"); }},
      {"a link to a file outside", [](const fs::path& tmp, const fs::path& outside) { fs::create_symlink(outside, tmp); }},
      {"a link to nowhere", [](const fs::path& tmp, const fs::path& outside) {
         // Writing through this link would create a file named missing in the temporary folder,
         // which is checked for below.
         fs::create_symlink(outside.parent_path() / "missing", tmp);
       }},
  };
  for (const Case& c : cases) {
    testsupport::TempDir dir;
    fs::create_directories(dir.Path() / "data");
    const fs::path outside = dir.Path() / "elsewhere.txt";
    testsupport::WriteFile(outside, "not ours");
    const fs::path target = dir.Path() / "data" / "prefs.json";
    c.leave(fs::path(target.string() + ".tmp"), outside);
    ASSERT_TRUE(plat::WriteFileAtomically(target.string(), "new")) << c.what;
    EXPECT_EQ(testsupport::ReadFile(target), "new") << c.what;
    // A renamed link could read back the right bytes too, so the target itself must not be a link.
    EXPECT_FALSE(fs::is_symlink(target)) << c.what;
    EXPECT_EQ(testsupport::ReadFile(outside), "not ours") << c.what;
    EXPECT_FALSE(fs::exists(dir.Path() / "missing")) << c.what;
    // Looks at the name itself without following a link, so a dangling link would count as left
    // over.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target.string() + ".tmp"))) << c.what;
  }
}

TEST(FileUtil, AStreamedReplacementReachesItsTargetOnlyWhenCommitted) {
  testsupport::TempDir dir;
  const fs::path outside = dir.Path() / "elsewhere.txt";
  testsupport::WriteFile(outside, "not ours");
  const std::string target = (dir.Path() / "pack.bin").string();
  testsupport::WriteFile(target, "old");

  // Abandoned: the target keeps its bytes and no ".tmp" is left.
  fs::create_symlink(outside, target + ".tmp");
  // A replacement starts with Begin and ends with one Abandon or Commit, which takes the stream
  // over; the test never closes it itself.
  std::FILE* file = plat::BeginReplacement(target);
  ASSERT_NE(file, nullptr);
  std::fputs("half", file);
  plat::AbandonReplacement(file, target);
  EXPECT_EQ(testsupport::ReadFile(target), "old");
  EXPECT_FALSE(fs::exists(fs::symlink_status(target + ".tmp")));

  // Committed: the new bytes replace the old, the link's target untouched.
  fs::create_symlink(outside, target + ".tmp");
  file = plat::BeginReplacement(target);
  ASSERT_NE(file, nullptr);
  std::fputs("new", file);
  std::string error;
  EXPECT_TRUE(plat::CommitReplacement(file, target, &error)) << error;
  // fputs may leave the bytes in the stream's buffer; finding them here shows that the commit
  // wrote them out.
  EXPECT_EQ(testsupport::ReadFile(target), "new");
  EXPECT_EQ(testsupport::ReadFile(outside), "not ours");
  EXPECT_FALSE(fs::exists(fs::symlink_status(target + ".tmp")));

  // Never opened (a folder in the way of the ".tmp"): a failure with its reason, nothing moved.
  fs::create_directories(target + ".tmp/inside");
  // The folder is not empty, so it cannot simply be unlinked to free the name.
  EXPECT_EQ(plat::BeginReplacement(target), nullptr);
  // Commit accepts the null stream of a failed Begin and turns it into a failure with a message,
  // so a caller may check once at the end.
  EXPECT_FALSE(plat::CommitReplacement(nullptr, target, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(testsupport::ReadFile(target), "new");
}

TEST(FileUtil, KeptCopiesAreNumberedAndNeverReplaced) {
  testsupport::TempDir dir;
  const std::string path = (dir.Path() / "user_2.save").string();
  std::vector<std::string> kept;
  // The file is written anew in each round because keeping it aside moves it away.
  for (const char* damage : {"first", "second", "third"}) {
    testsupport::WriteFile(path, damage);
    const std::optional<std::string> name = plat::KeepAsideAsBad(path);
    ASSERT_TRUE(name) << damage;
    kept.push_back(*name);
    EXPECT_FALSE(fs::exists(path)) << damage;
  }
  // The first copy has no number and the second gets 2, so .bad.1 is never a name in use.
  EXPECT_EQ(kept, (std::vector<std::string>{path + ".bad", path + ".bad.2", path + ".bad.3"}));
  EXPECT_EQ(testsupport::ReadFile(path + ".bad"), "first");
  EXPECT_EQ(testsupport::ReadFile(path + ".bad.3"), "third");
  for (const std::string& name : kept) EXPECT_TRUE(plat::IsKeptAsideNameOf(path, name)) << name;
  // Close to the pattern but not produced by it: a missing number, a leading zero, a 1, a letter,
  // and extra text before or after the suffix.
  for (const std::string& other : {path, path + ".bad.", path + ".bad.02", path + ".bad.1", path + ".bad.x",
                                  path + "x.bad", path + ".bad.2.tmp"})
    EXPECT_FALSE(plat::IsKeptAsideNameOf(path, other)) << other;
}

}  // namespace

TEST(FileUtil, OnlyRegularFilesAreRead) {
  testsupport::TempDir dir;
  const fs::path file = dir.Path() / "prefs.json";
  testsupport::WriteFile(file, "{}");
  const fs::path fifo = dir.Path() / "fifo.json";
  // Opening a fifo for reading normally blocks until a writer appears, and none does here; a plain
  // open would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  fs::create_directories(dir.Path() / "folder.json");
  fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "dangling.json");
  EXPECT_EQ(plat::ReadWholeFile(file.string()), "{}");
  // None of these waits or reads anything.
  for (const char* name : {"fifo.json", "folder.json", "dangling.json", "missing.json"}) {
    EXPECT_EQ(plat::ReadWholeFile((dir.Path() / name).string()), std::nullopt) << name;
  }
}
