// The save format against a real .NET runtime: Mono's binary formatter reads what our writer
// makes, and our reader loads what Mono writes, to the same printed fields. Needs mcs and
// mono; with SAFARI_PEER_TESTS=1 or CI=true they are installed when missing, else the tests
// skip. SAFARI_UPDATE_FIXTURES=1 also rewrites the committed reference files.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "platform/runtime/child_process.h"
#include "profiles/save_file_format.h"
#include "tests/profiles/save_game_testing.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

fs::path SourceRoot() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

bool EnvIs(const char* name, const char* value) {
  const char* set = std::getenv(name);
  return set != nullptr && std::string(set) == value;
}

using plat::ChildProcess;

bool HaveMono() { return ChildProcess::IsOnPath("mcs") && ChildProcess::IsOnPath("mono"); }

bool EnsureMono() {
  if (HaveMono()) return true;
  if (!EnvIs("SAFARI_PEER_TESTS", "1") && !EnvIs("CI", "true")) return false;
  std::vector<std::string> asRoot;
  if (::geteuid() != 0) asRoot.push_back("sudo");
  std::vector<std::string> update = asRoot;
  update.insert(update.end(), {"apt-get", "update", "-qq"});
  ChildProcess::Run(update);
  std::vector<std::string> install = asRoot;
  install.insert(install.end(), {"env", "DEBIAN_FRONTEND=noninteractive", "apt-get", "install", "-y", "-qq",
                                 "--no-install-recommends", "mono-mcs", "mono-runtime"});
  ChildProcess::Run(install);
  return HaveMono();
}

class SaveFilePeerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!EnsureMono()) GTEST_SKIP() << "mcs/mono not installed (set SAFARI_PEER_TESTS=1 to install them)";
    _exe = _dir.Path() / "Orvane.exe";
    const auto build = ChildProcess::Run(
        {"mcs", "-nologo", "-out:" + _exe.string(), (SourceRoot() / "tools" / "nrbf_peer" / "Checker.cs").string()}, true);
    ASSERT_TRUE(build.IsSuccess()) << "the checker does not build: " << build.output;
  }

  // Runs the checker; its printout, or empty when it failed.
  std::string Peer(const std::string& mode, const fs::path& file) {
    const fs::path out = _dir.Path() / (mode + ".txt");
    const auto run = ChildProcess::Run({"mono", _exe.string(), mode, file.string(), out.string()}, true);
    if (!run.IsSuccess()) {
      std::cerr << run.output;
      return {};
    }
    return testsupport::ReadFile(out);
  }

  static void UpdateFixture(const std::string& name, const std::string& bytes) {
    if (EnvIs("SAFARI_UPDATE_FIXTURES", "1")) {
      testsupport::WriteFile(SourceRoot() / "tests" / "fixtures" / "serial" / name, bytes);
    }
  }

  testsupport::TempDir _dir;
  fs::path _exe;
};

TEST_F(SaveFilePeerTest, DotNetReadsWhatWeWrite) {
  const SaveGamePtr record = savetest::MakePopulatedSaveGame();
  const std::vector<std::uint8_t> bytes = SaveFileFormat::Write(*record);
  const fs::path file = _dir.Path() / "ours.save";
  testsupport::WriteFile(file, std::string(bytes.begin(), bytes.end()));
  const std::string printed = Peer("dump", file);
  EXPECT_EQ(printed, savetest::Describe(*record, true));
  UpdateFixture("ours_populated.save", std::string(bytes.begin(), bytes.end()));
  UpdateFixture("ours_populated.txt", printed);

  // An empty record too: empty strings, empty tables and lists.
  SaveGame empty;
  const std::vector<std::uint8_t> emptyBytes = SaveFileFormat::Write(empty);
  testsupport::WriteFile(file, std::string(emptyBytes.begin(), emptyBytes.end()));
  EXPECT_EQ(Peer("dump", file), savetest::Describe(empty, true));
}

TEST_F(SaveFilePeerTest, WeReadWhatDotNetWrites) {
  const fs::path file = _dir.Path() / "dotnet.save";
  const std::string printed = Peer("make", file);
  ASSERT_FALSE(printed.empty());
  const std::string bytes = testsupport::ReadFile(file);
  std::string error;
  const SaveGamePtr read =
      SaveFileFormat::Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(savetest::Describe(*read, true), printed);
  UpdateFixture("dotnet_populated.save", bytes);
  UpdateFixture("dotnet_populated.txt", printed);

  // And what we write back from it, .NET reads to the same fields.
  const std::vector<std::uint8_t> again = SaveFileFormat::Write(*read);
  const fs::path back = _dir.Path() / "back.save";
  testsupport::WriteFile(back, std::string(again.begin(), again.end()));
  EXPECT_EQ(Peer("dump", back), printed);
}

}  // namespace
