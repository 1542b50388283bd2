#pragma once
// HttpPackFetcher: fetches the asset system's content packs from the content server over HTTP.
// Depends on IPackFetcher (platform/assets) and the runtime's HTTP client (http.h).

#include <memory>
#include <string>

#include "platform/assets/pack_fetcher.h"
#include "platform/net/http_client.h"

namespace plat {

// Each fetch is one DownloadToFile of the current runtime's client (Http::Client()) with the
// download limits and maxBytes as its size cap, so a pack reaches its path through "path.tmp" only when complete; missing
// parent folders of the path are created first. The app
// polls the client once per frame; the fetch's own Poll does nothing. Destroying the fetch
// cancels the transfer.
class HttpPackFetcher : public IPackFetcher {
 public:
  HttpPackFetcher() = default;
  // Uses this client instead of the runtime's (it must outlive the fetches).
  explicit HttpPackFetcher(HttpClient* client) : _client(client) {}

  // Without a client the fetch has failed already, with the reason as its error text.
  std::unique_ptr<PackFetch> Fetch(const std::string& url, const std::string& destinationPath,
                                   std::int64_t maxBytes) override;

 private:
  HttpClient* _client = nullptr;
};

}  // namespace plat
