// The file fault seam: the chosen call of an operation on a path fails with the chosen errno,
// once or from then on, and a planted kill ends a forked child right before that operation.

#include "platform/runtime/file_faults.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/runtime/file_util.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

class FileFaults : public ::testing::Test {
 protected:
  // Planted faults are global to the process; clearing them here keeps them from later tests even
  // when an assertion ends a test early.
  void TearDown() override { plat::ClearFileFaults(); }
  testsupport::TempDir _dir;
};

TEST_F(FileFaults, TheNthReadFailsOnceOrFromThenOn) {
  const fs::path path = _dir.Path() / "user_1.save";
  testsupport::WriteFile(path, "intact");
  struct Case {
    bool persistent;
    const char* results;  // one letter a read: o read, x failed
  };
  // With the fault on call 2, the first read works and the second fails; the once-only fault is
  // then spent, while the persistent one goes on failing calls 3 and 4.
  for (const Case& c : {Case{false, "oxoo"}, Case{true, "oxxx"}}) {
    plat::FailFileOp(plat::FileOp::Open, "user_1.save", 2, EIO, c.persistent);
    std::string results;
    for (int call = 0; call < 4; ++call) {
      // Starts at -1 so that the 0 expected after a good read must have been written by the call.
      int error = -1;
      const std::optional<std::string> bytes = plat::ReadWholeFile(path.string(), &error);
      results += bytes ? 'o' : 'x';
      if (bytes) {
        EXPECT_EQ(*bytes, "intact");
        EXPECT_EQ(error, 0);
      } else {
        EXPECT_EQ(error, EIO);
      }
    }
    EXPECT_EQ(results, c.results) << c.persistent;
    plat::ClearFileFaults();
  }
  EXPECT_EQ(testsupport::ReadFile(path), "intact");
}

TEST_F(FileFaults, EachOperationFailsWithItsErrnoAndOnlyOnMatchingPaths) {
  const std::string target = (_dir.Path() / "prefs.json").string();
  struct Case {
    plat::FileOp op;
    const char* suffix;
    int error;
  };
  // The steps of the atomic write in order: open the temporary file, write it, flush it to disk,
  // rename it over the target.
  for (const Case& c : {Case{plat::FileOp::Open, "prefs.json.tmp", EMFILE}, Case{plat::FileOp::Write, ".tmp", ENOSPC},
                        Case{plat::FileOp::Fsync, "prefs.json.tmp", EIO}, Case{plat::FileOp::Rename, ".json.tmp", EROFS}}) {
    testsupport::WriteFile(target, "old");
    // A lasting fault on another path: if paths were ignored, the second write below would fail as
    // well.
    plat::FailFileOp(plat::FileOp::Open, "other.json", 1, EIO, true);
    plat::FailFileOp(c.op, c.suffix, 1, c.error);
    EXPECT_FALSE(plat::WriteFileAtomically(target, "new")) << c.suffix;
    EXPECT_EQ(testsupport::ReadFile(target), "old") << c.suffix;
    // symlink_status does not follow links, so even a dangling link left at the name would be
    // noticed.
    EXPECT_FALSE(fs::exists(fs::symlink_status(target + ".tmp"))) << c.suffix;
    EXPECT_TRUE(plat::WriteFileAtomically(target, "new")) << c.suffix;
    EXPECT_EQ(testsupport::ReadFile(target), "new") << c.suffix;
    plat::ClearFileFaults();
  }
  int error = 0;
  plat::FailFileOp(plat::FileOp::Remove, "prefs.json", 1, EROFS);
  EXPECT_FALSE(plat::RemoveFile(target, &error));
  EXPECT_EQ(error, EROFS);
  EXPECT_TRUE(fs::exists(target));
  EXPECT_TRUE(plat::RemoveFile(target, &error));
  EXPECT_FALSE(fs::exists(target));
  EXPECT_TRUE(plat::RemoveFile(target)) << "a missing file counts as removed";
}

TEST_F(FileFaults, AKillEndsTheChildBeforeTheOperation) {
  const std::string target = (_dir.Path() / "prefs.json").string();
  testsupport::WriteFile(target, "old");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  // Status 41 means the kill struck at the rename; reaching _exit(0) would mean the write ran to
  // its end. _exit also skips the test's destructors, so the folder stays for the parent to
  // inspect.
  if (child == 0) {
    plat::KillAtFileOp(plat::FileOp::Rename, "prefs.json.tmp", 1, 41);
    plat::WriteFileAtomically(target, "new");
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 41);
  EXPECT_EQ(testsupport::ReadFile(target), "old");
  EXPECT_EQ(testsupport::ReadFile(target + ".tmp"), "new") << "written and flushed, never renamed";
}

}  // namespace
