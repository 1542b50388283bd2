// Fuzz entry point for the save-file reader (MS-NRBF parse and record mapping). Built with
// libFuzzer when SAFARI_LIBFUZZER is defined; otherwise a replay program that feeds it every
// file named on the command line (folders are walked), for g++ builds and ctest.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <span>
#include <vector>

#include "profiles/save_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const SaveGamePtr record = SaveFileFormat::Read(std::span(data, size));
  if (record) {
    // Whatever was accepted must write out again.
    (void)SaveFileFormat::Write(*record);
  }
  return 0;
}

#ifndef SAFARI_LIBFUZZER
int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  for (int i = 1; i < argc; ++i) {
    const fs::path path(argv[i]);
    if (fs::is_directory(path)) {
      for (const auto& entry : fs::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
    } else {
      files.push_back(path);
    }
  }
  for (const fs::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  std::cout << "replayed " << files.size() << " inputs\n";
  return 0;
}
#endif
