/*
 * Fills a ServerConfig from the command line, left to right, and stops at the first argument it
 * cannot use. Fields without an argument keep the caller's values, so defaults are set before the
 * call; after a failure, earlier arguments have already been applied.
 */
#include "tools/content_server/server_config.h"

#include <charconv>
#include <string_view>

namespace contentserver {

namespace {

bool ParsePort(std::string_view text, int& port) {
  int value = -1;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test refuses leftovers such as "80x". `port` is written only on success, and 0 is
  // allowed.
  if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 65535) return false;
  port = value;
  return true;
}

}  // namespace

const char* Usage() { return "usage: content_server [--port N | N] [--root DIR] [--test-switches]"; }

bool ParseArguments(int argc, const char* const* argv, ServerConfig& config, std::string& error) {
  bool portSeen = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--test-switches") {
      config.testSwitches = true;
    } else if (arg == "--root" || arg == "--port") {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return false;
      }
      const std::string_view value = argv[++i];
      if (arg == "--root") {
        config.root = std::filesystem::path(std::string(value));
      } else if (!ParsePort(value, config.port)) {
        error = "not a port: " + std::string(value);
        return false;
      }
      // A bare number is taken only while no port was given: "--port 80 90" fails on 90.
      portSeen = portSeen || arg == "--port";
    } else if (!portSeen && ParsePort(arg, config.port)) {
      portSeen = true;
    } else {
      error = "unknown argument: " + std::string(arg);
      return false;
    }
  }
  return true;
}

}  // namespace contentserver
