/*
 * Adapts HTTP file downloads to the PackFetch interface of the asset system. Fetch picks a client,
 * makes the target folder and starts a capped download, wrapped in an HttpPackFetch. Problems
 * found before that come back as a FailedPackFetch, so the caller watches one kind of object and
 * does not get a null.
 */
#include "platform/net/http_pack_fetcher.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/net/http.h"
#include "platform/runtime/log.h"

namespace plat {

namespace {

// Forwards state queries to the request it owns; the numbers move only when the HttpClient is
// polled.
class HttpPackFetch : public PackFetch {
 public:
  explicit HttpPackFetch(std::unique_ptr<HttpRequest> request) : _request(std::move(request)) {}

  void Poll() override {}
  bool IsDone() const override { return _request->IsDone(); }
  bool Succeeded() const override { return _request->Succeeded(); }
  float Progress() const override { return _request->Progress(); }
  std::string ErrorText() const override { return _request->ErrorText(); }

 private:
  std::unique_ptr<HttpRequest> _request;
};

// A fetch that is over from the start, carrying just the reason.
class FailedPackFetch : public PackFetch {
 public:
  explicit FailedPackFetch(std::string error) : _error(std::move(error)) {}

  void Poll() override {}
  bool IsDone() const override { return true; }
  bool Succeeded() const override { return false; }
  float Progress() const override { return 0; }
  std::string ErrorText() const override { return _error; }

 private:
  std::string _error;
};

}  // namespace

std::unique_ptr<PackFetch> HttpPackFetcher::Fetch(const std::string& url, const std::string& destinationPath,
                                                  std::int64_t maxBytes) {
  HttpClient* client = _client ? _client : Http::Client();
  if (!client) {
    Log::Error("HttpPackFetcher: no HTTP client to fetch " + url);
    return std::make_unique<FailedPackFetch>("no HTTP client");
  }
  // The cache keeps the server's folders ("packs/lang/..."), which may not exist yet.
  const std::filesystem::path parent = std::filesystem::path(destinationPath).parent_path();
  std::error_code ec;
  // A bare file name has no parent and needs no folder. Folders that already exist are not an
  // error.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  if (ec) {
    Log::Error("HttpPackFetcher: cannot create " + parent.string() + ": " + ec.message());
    return std::make_unique<FailedPackFetch>("cannot create " + parent.string() + ": " + ec.message());
  }
  // Cut as soon as the body passes the catalogue's size (libcurl reads 0 as no cap).
  HttpOptions options = Http::DownloadLimits();
  // This changes a local copy, not the shared limits. A maxBytes of 0 or less becomes a cap of 1
  // byte, so a 2-byte body is refused rather than let through unlimited.
  options.maxFileBytes = std::max<std::int64_t>(maxBytes, 1);
  return std::make_unique<HttpPackFetch>(client->DownloadToFile(url, destinationPath, options));
}

}  // namespace plat
