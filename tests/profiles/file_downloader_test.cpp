// FileDownloader against the local content server: a whole file reaches its path with the
// progress rising to 100; an error status, a refused connection, a stalled server and a file
// that cannot be written each end with the error text, a log line and no file; stopping the
// routine cancels the transfer. Progress rounding goes to the even neighbour on halves.

#include "profiles/file_downloader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <vector>

#include "platform/net/http.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "tests/platform/net/net_test_helpers.h"
#include "tests/profiles/online_test_helpers.h"
#include "tests/support/content_server_process.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Drives FileDownloader through real HTTP transfers from a local server process shared by the
// whole suite. Each download runs as a routine on a component made for the test, and frames are
// stepped until it ends while its public fields are sampled. Query switches in the URL make the
// server send a given size, fail, trickle or omit the length, and the tests then compare the error
// text, the log and the files on disk. The rounding test needs neither server nor fixture.
class Owner : public plat::Component {};

// Rebuilds the body expected from the server: the letters a to z repeated, so index 25 is 'z' and
// index 26 is 'a' again. A lost or shifted block would therefore usually show up in the
// comparison.
std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + i % 26);
  return bytes;
}

class FileDownloaderTest : public ::testing::Test {
 protected:
  // One process serves all tests of the suite, which saves a start per test; TearDownTestSuite
  // deletes it.
  static void SetUpTestSuite() { _server = new testsupport::ContentServerProcess({"--test-switches"}); }
  static void TearDownTestSuite() {
    delete _server;
    _server = nullptr;
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // server.
    ASSERT_TRUE(_server->Ok()) << "the content server did not start";
    _owner = plat::Object::Create("gift page")->AddComponent<Owner>();
  }

  static std::string Url(std::string_view path) { return _server->Url(path); }
  std::string Local(const std::string& name) const { return (_dir.Path() / name).string(); }

  // Runs the download to its end, noting the fields seen at each frame.
  void Run(FileDownloader& downloader, const std::string& url, const std::string& path) {
    plat::RoutineHandle handle = _owner->StartRoutine(downloader.DownloadAndSaveFile(url, path));
    // The flag must already be set when StartRoutine returns, before any frame is stepped.
    EXPECT_TRUE(downloader.isDownloading);
    ASSERT_TRUE(onlinetest::StepUntil(_rt, [&] {
      // Progress is noted before the end is tested, so the value of the final frame is included
      // too.
      _progressSeen.push_back(downloader.downloadProgress);
      return !handle.IsRunning();
    }));
    EXPECT_FALSE(downloader.isDownloading);
  }

  // Looks only at the top level of the temporary folder, where Local() puts plain file names.
  bool TmpLeft() const {
    for (const auto& entry : fs::directory_iterator(_dir.Path()))
      if (entry.path().extension() == ".tmp") return true;
    return false;
  }

  testsupport::TempDir _dir;
  plat::Runtime _rt;
  Owner* _owner = nullptr;
  std::vector<int> _progressSeen;
  static testsupport::ContentServerProcess* _server;
};

testsupport::ContentServerProcess* FileDownloaderTest::_server = nullptr;

TEST_F(FileDownloaderTest, AWholeFileIsWrittenWithProgressRisingTo100) {
  // 2 << 20 is 2,097,152 bytes.
  constexpr size_t kSize = 2 << 20;
  FileDownloader downloader;
  const std::string path = Local("book.pdf");
  Run(downloader, Url("/dl/book.pdf?test=bytes&size=" + std::to_string(kSize)), path);

  EXPECT_TRUE(downloader.strError.empty()) << downloader.strError;
  EXPECT_EQ(downloader.downloadProgress, 100);
  EXPECT_EQ(testsupport::ReadFile(path), Pattern(kSize));
  EXPECT_FALSE(TmpLeft());
  for (size_t i = 0; i < _progressSeen.size(); ++i) {
    EXPECT_GE(_progressSeen[i], 0);
    EXPECT_LE(_progressSeen[i], 100);
    if (i > 0) {
      // Equal neighbours are allowed, since a frame may pass without new data; only a step
      // backwards fails.
      EXPECT_GE(_progressSeen[i], _progressSeen[i - 1]) << "frame " << i;
    }
  }
}

TEST_F(FileDownloaderTest, FailedDownloadsLeaveTheirErrorAndNoFile) {
  fs::create_directories(_dir.Path() / "a_folder");
  // A regular file stands where the "unwritable" case needs a folder, so not_a_folder/book.pdf
  // cannot be created.
  testsupport::WriteFile(_dir.Path() / "not_a_folder", "x");
  struct Case {
    const char* what;
    std::string url;
    std::string path;
    std::string error;  // expected exactly when not empty
  };
  // An empty error means that only the presence of some text is checked, not its wording.
  const std::vector<Case> cases = {
      {"404", Url("/dl/no_such_book.pdf"), Local("missing.pdf"), "HTTP/1.1 404 Not Found"},
      {"500", Url("/dl/book.pdf?test=500"), Local("broken.pdf"), "HTTP/1.1 500 Internal Server Error"},
      {"refused", "http://127.0.0.1:" + std::to_string(nettest::ClosedPort()) + "/book.pdf", Local("refused.pdf"), ""},
      {"stalled", Url("/dl/book.pdf?test=trickle&size=100000&sent=4000&ms=8000"), Local("stalled.pdf"), ""},
      {"unwritable", Url("/dl/book.pdf?test=bytes&size=100"), Local("not_a_folder/book.pdf"), ""},
      {"over its cap, no length announced", Url("/dl/book.pdf?test=chunked&size=16777216"), Local("big.pdf"),
       "file larger than 1048576 bytes"},
      {"over its cap, a length announced", Url("/dl/book.pdf?test=bytes&size=16777216"), Local("big.pdf"),
       "file larger than 1048576 bytes"},
  };
  for (const Case& c : cases) {
    // A fresh capture and downloader for each case keep an earlier error or log line from
    // satisfying a later check.
    plat::LogCapture log;
    FileDownloader downloader;
    // Half a second is far below the 8000 ms given to the trickling server, so the stall limit
    // ends that case first.
    downloader.limits.stallTimeoutMs = 500;
    // The cap is 1,048,576 bytes and the two oversized bodies are 16 times that. The 100-byte
    // "unwritable" body stays below it, so that case fails on the path and not on size.
    downloader.limits.maxFileBytes = 1 << 20;
    Run(downloader, c.url, c.path);
    EXPECT_FALSE(downloader.strError.empty()) << c.what;
    if (!c.error.empty()) {
      EXPECT_EQ(downloader.strError, c.error) << c.what;
    }
    EXPECT_TRUE(log.Contains("Download error: " + downloader.strError)) << c.what;
    // For a path that runs through a regular file, exists() returns false and does not throw.
    EXPECT_FALSE(fs::exists(c.path)) << c.what;
    EXPECT_FALSE(TmpLeft()) << c.what;
  }
}

TEST_F(FileDownloaderTest, AFailedDownloadKeepsAnEarlierCopy) {
  const std::string path = Local("book.pdf");
  testsupport::WriteFile(path, "earlier copy");
  FileDownloader downloader;
  Run(downloader, Url("/dl/no_such_book.pdf"), path);
  EXPECT_EQ(downloader.strError, "HTTP/1.1 404 Not Found");
  // A failed transfer must leave the target untouched, so the old file may not be removed or
  // truncated up front.
  EXPECT_EQ(testsupport::ReadFile(path), "earlier copy");
}

TEST_F(FileDownloaderTest, StoppingTheRoutineCancelsTheTransferAndClearsTheFlag) {
  const std::string path = Local("slow.pdf");
  FileDownloader downloader;
  plat::RoutineHandle handle = _owner->StartRoutine(
      downloader.DownloadAndSaveFile(Url("/dl/slow.pdf?test=trickle&size=100000&sent=30000&ms=8000"), path));
  // Waiting for progress above 0 makes sure the stop hits a transfer under way; the server sends
  // 30,000 of 100,000 bytes before it lingers, so the download cannot have finished.
  ASSERT_TRUE(onlinetest::StepUntil(_rt, [&] { return downloader.downloadProgress > 0; }));
  EXPECT_TRUE(downloader.isDownloading);
  EXPECT_LT(downloader.downloadProgress, 100);

  // Destroying the owner stops its routine from outside; the flag must be cleared although the
  // routine never reaches its normal end.
  plat::Object::Destroy(&_owner->GetObject());
  _rt.Step(1.0 / 60.0);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_FALSE(downloader.isDownloading);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_FALSE(TmpLeft());
}

TEST(FileDownloaderProgressTest, PercentRoundsHalvesToTheEvenNeighbour) {
  struct Case {
    float progress;
    int percent;
  };
  // The first four values are exact in binary, so they give true halves: 62.5 becomes 62 and 87.5
  // becomes 88, both even. Values outside 0 to 1 are clamped, as with 1.5 giving 100, and NaN
  // gives 0.
  const std::vector<Case> cases = {
      {0.625f, 62}, {0.875f, 88}, {0.125f, 12}, {0.375f, 38}, {0.0f, 0},    {1.0f, 100},
      {0.994f, 99}, {0.996f, 100}, {-0.5f, 0},  {1.5f, 100},  {0.2f, 20}, {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FileDownloader::ProgressPercent(c.progress), c.percent) << c.progress;
  }
}

}  // namespace
