#pragma once
// IPackFetcher: how the asset system fetches a content pack from the content server into the
// data folder. Depends on pack_fetch.h; the tests and the headless game use InProcessPackFetcher.
//
// The HTTP fetcher belongs to the network layer (it would pull libcurl into every user of the
// assets): an HttpPackFetcher holding the app's plat::HttpClient answers Fetch(url, path, maxBytes) with
// client.DownloadToFile(url, path), which already writes through "path.tmp" and renames, and
// wraps the HttpRequest: Poll() calls nothing when the app polls the client once per frame,
// IsDone / Succeeded / Progress / ErrorText map one to one, and destroying the wrapper cancels
// the request. The app installs it at start with Assets::SetPackFetcher(...) and gives the
// content-server base address with Assets::SetContentServerUrl(...).

#include <cstdint>
#include <memory>
#include <string>

#include "platform/assets/pack_fetch.h"

namespace plat {

class IPackFetcher {
 public:
  virtual ~IPackFetcher() = default;
  // Starts fetching url into destinationPath: written through destinationPath + ".tmp" and
  // renamed over it, so a failed or cancelled fetch leaves nothing there. A body longer than
  // maxBytes (the pack's size in the catalogue) fails as soon as it passes it. Never nullptr.
  virtual std::unique_ptr<PackFetch> Fetch(const std::string& url, const std::string& destinationPath,
                                           std::int64_t maxBytes) = 0;
};

}  // namespace plat
