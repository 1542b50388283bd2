// content_server: a local stand-in for the studio's content server, on 127.0.0.1 only.
// Prints "listening on <port>" once it accepts connections; runs until it is killed.

#include <csignal>
#include <iostream>
#include <mutex>
#include <string>

#include <httplib.h>

#include "tools/content_server/ad_network_routes.h"
#include "tools/content_server/content_routes.h"
#include "tools/content_server/server_config.h"
#include "tools/content_server/test_switches.h"

namespace {

// Request lines go to stderr with anything unprintable replaced, query left out.
std::string Printable(const std::string& text) {
  std::string out;
  for (char c : text.substr(0, 200)) out += (c >= 0x20 && c < 0x7F) ? c : '?';
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  contentserver::ServerConfig config;
  config.root = std::filesystem::path(SAFARI_CONTENT_DIR) / "server";
  std::string error;
  if (!contentserver::ParseArguments(argc, argv, config, error)) {
    std::cerr << "content_server: " << error << "\n" << contentserver::Usage() << "\n";
    return 2;
  }
  if (!std::filesystem::is_directory(config.root)) {
    std::cerr << "content_server: no data folder at " << config.root << "\n";
    return 2;
  }
  // Serving its own data folder, the server hands out the card books the build wrote first.
  if (config.root == std::filesystem::path(SAFARI_CONTENT_DIR) / "server")
    config.cardBookFolders.push_back(std::filesystem::path(SAFARI_GENERATED_DIR) / "cardbooks");
  config.cardBookFolders.push_back(config.root / "cardbooks");
  std::signal(SIGPIPE, SIG_IGN);

  httplib::Server server;
  server.set_payload_max_length(1 << 20);
  server.set_logger([](const httplib::Request& req, const httplib::Response& res) {
    // Requests are served on several threads: each line is written whole, one at a time.
    static std::mutex mutex;
    const std::string line = "content_server: " + Printable(req.method) + " " +
                             Printable(req.path) + " -> " + std::to_string(res.status) + "\n";
    const std::lock_guard<std::mutex> lock(mutex);
    std::cerr << line << std::flush;
  });
  if (config.testSwitches) contentserver::InstallTestSwitches(server);
  int port = config.port;
  contentserver::AddContentRoutes(server, config, port);
  contentserver::AddAdNetworkRoutes(server, config.root);

  if (port == 0) {
    port = server.bind_to_any_port("127.0.0.1");
  } else if (!server.bind_to_port("127.0.0.1", port)) {
    port = -1;
  }
  if (port <= 0) {
    std::cerr << "content_server: cannot listen on 127.0.0.1:" << config.port << "\n";
    return 1;
  }
  std::cout << "listening on " << port << std::endl;
  return server.listen_after_bind() ? 0 : 1;
}
