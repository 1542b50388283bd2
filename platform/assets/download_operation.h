#pragma once
// DownloadOperation: fetches the uncached content packs of a key, one after another, through
// the installed IPackFetcher into the data folder, with progress. Depends on
// AssetOperationBase, IPackFetcher and the runtime clock (the stall limit).
//
// It always ends: Succeeded once every pack is cached (at once, at the next poll, when none is
// due), Failed with an error when there is no fetcher or no content-server address, when a
// fetch fails, when a fetched pack is not of the catalogue's size or SHA-256 (the file is removed), or
// when a fetch makes no progress for the stall limit (unscaled seconds).
// A pack is fetched beside its cached path and moved there only once its size and digest are
// checked. A failed download leaves the packs fetched before the failure cached.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_operation.h"
#include "platform/assets/pack_fetcher.h"

namespace plat {

class DownloadOperation : public AssetOperationBase {
 public:
  explicit DownloadOperation(std::string key) : AssetOperationBase(std::move(key)) {}

  // 0..1 over the bytes of every pack of this download; stays where it was on failure.
  float PercentComplete() const { return _percent; }
  std::int64_t TotalBytes() const { return _totalBytes; }
  std::int64_t DownloadedBytes() const;

  void Poll() override;

 protected:
  // Only reached when it cannot be polled (no runtime): fails.
  void Resolve() override;
  void DropResult() override { _fetch.reset(); }

 private:
  bool Prepare();
  void UpdatePercent();
  void Abandon(const std::string& error);

  struct Job;
  // Where a pack is fetched to before its checks move it into the cache.
  static std::string StagingPath(const Job& job);

  struct Job {
    PackInfo pack;
    std::string url;
    std::string path;
  };

  bool _prepared = false;
  std::vector<Job> _jobs;
  std::size_t _next = 0;
  std::int64_t _doneBytes = 0;
  std::int64_t _totalBytes = 0;
  float _percent = 0.0f;
  std::shared_ptr<IPackFetcher> _fetcher;
  std::unique_ptr<PackFetch> _fetch;
  float _lastProgress = -1.0f;
  double _lastProgressTime = 0.0;
  double _stallSeconds = 60.0;
};

}  // namespace plat
