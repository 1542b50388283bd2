/*
 * Gives each TempDir a folder of its own, named from the process id and a counter shared by all
 * instances, and reads and writes whole files as raw bytes.
 */
#include "tests/support/temp_dir.h"

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace testsupport {

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const char* base = std::getenv("SAFARI_TEST_TMP");
  std::filesystem::path root = base ? base : std::filesystem::temp_directory_path() / "safari-tests";
  _path = root / ("t" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
  // A past process with the same id may have left a folder of this name.
  std::filesystem::remove_all(_path);
  std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(_path, ec);
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

}  // namespace testsupport
