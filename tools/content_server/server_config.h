#pragma once
// ServerConfig: what the content server was asked to do on its command line.
// Depends on std::filesystem only.

#include <filesystem>
#include <string>
#include <vector>

namespace contentserver {

struct ServerConfig {
  int port = 0;                 // 0: pick a free port
  std::filesystem::path root;   // the data folder (content/server of the source tree by default)
  bool testSwitches = false;    // honour "test=" in queries (stall, error status, bad JSON, echo)
  // Where the card books are looked for, first to last (root / "cardbooks" when empty).
  std::vector<std::filesystem::path> cardBookFolders;
};

// Usage: content_server [--port N | N] [--root DIR] [--test-switches]
// False with a message when an argument is not understood.
bool ParseArguments(int argc, const char* const* argv, ServerConfig& config, std::string& error);

const char* Usage();

}  // namespace contentserver
