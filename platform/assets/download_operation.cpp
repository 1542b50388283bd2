/*
 * Drives a key's pack downloads in sequence from one polled method. The first Poll builds the job
 * list; each later step advances the current fetch and, once it finishes, checks the staged file,
 * renames it into the cache and moves on to the next job. _next indexes the job in progress and
 * equals the job count when all are cached. Errors met while fetching go through Abandon, which
 * ends the operation but leaves the packs already moved in place.
 */
#include "platform/assets/download_operation.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/assets/asset_registry.h"
#include "platform/assets/sha256.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

// Finished packs count in full and the current one by its fetch's fraction: 100 bytes done plus a
// 50-byte pack at 0.5 gives 125.
std::int64_t DownloadOperation::DownloadedBytes() const {
  std::int64_t bytes = _doneBytes;
  if (_fetch && _next < _jobs.size())
    bytes += static_cast<std::int64_t>(static_cast<double>(_jobs[_next].pack.size) * _fetch->Progress());
  return bytes;
}

std::string DownloadOperation::StagingPath(const Job& job) { return job.path + ".download"; }

void DownloadOperation::Resolve() { Fail("no runtime to run the download of \"" + Key() + "\""); }

// Runs once, as _prepared is set before anything can fail. False means the operation has already
// failed. An empty job list returns true before the fetcher and address are checked, so a fully
// cached key needs neither.
bool DownloadOperation::Prepare() {
  _prepared = true;
  auto registry = Registry();
  if (!registry) {
    Fail("the asset system was reset before the download of \"" + Key() + "\" began");
    return false;
  }
  for (PackInfo& pack : registry->UncachedPacksOfKey(Key())) {
    _totalBytes += pack.size;
    AssetRegistry::ClearWayForPack(pack);
    Job job{pack, registry->PackUrl(pack), AssetRegistry::CachedPackPath(pack)};
    _jobs.push_back(std::move(job));
  }
  // Copied, so later changes to these registry settings do not touch a download under way.
  _fetcher = registry->fetcher;
  _stallSeconds = registry->downloadStallSeconds;
  if (_jobs.empty()) return true;
  if (!_fetcher) {
    Abandon("no pack fetcher is installed");
    return false;
  }
  if (registry->contentServerUrl.empty()) {
    Abandon("no content-server address is set");
    return false;
  }
  return true;
}

void DownloadOperation::UpdatePercent() {
  if (_jobs.empty()) return;
  float current = _fetch ? _fetch->Progress() : 0.0f;
  if (_totalBytes > 0) {
    _percent = static_cast<float>(static_cast<double>(DownloadedBytes()) / static_cast<double>(_totalBytes));
  } else {
    // With no bytes to weigh by, packs count equally: one of two done and the second at 0.5 gives
    // (1 + 0.5) / 2 = 0.75.
    _percent = (static_cast<float>(_next) + current) / static_cast<float>(_jobs.size());
  }
  if (_percent > 1.0f) _percent = 1.0f;
  SetProgress(_percent);
}

void DownloadOperation::Abandon(const std::string& error) {
  _fetch.reset();
  Log::Error("Erreur: téléchargement du contenu " + Key() + " impossible : " + error);
  Fail(error);
}

void DownloadOperation::Poll() {
  if (IsDone()) return;
  if (!_prepared && !Prepare()) return;
  const double now = Runtime::Current().Clock().unscaledTime;
  // Goes round again only after a pack is moved in, so several packs can finish in one frame; an
  // empty list succeeds at once.
  while (true) {
    if (!_fetch) {
      if (_next >= _jobs.size()) {
        _percent = 1.0f;
        Succeed();
        return;
      }
      const Job& job = _jobs[_next];
      // Fetched beside the cache, and moved in only once its size and digest are checked:
      // the cache itself is checked by size alone, so it must never hold an unchecked pack.
      _fetch = _fetcher->Fetch(job.url, StagingPath(job), job.pack.size);
      if (!_fetch) {
        Abandon("the fetcher could not start " + job.url);
        return;
      }
      // Below the 0..1 range, so the first poll of each fetch counts as a change and starts its
      // stall clock.
      _lastProgress = -1.0f;
      _lastProgressTime = now;
    }
    const Job& job = _jobs[_next];
    _fetch->Poll();
    if (!_fetch->IsDone()) {
      float progress = _fetch->Progress();
      if (progress != _lastProgress) {
        _lastProgress = progress;
        _lastProgressTime = now;
      } else if (now - _lastProgressTime >= _stallSeconds) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", _stallSeconds);
        Abandon("pack " + job.pack.name + ": no progress for " + seconds + " s");
        return;
      }
      UpdatePercent();
      return;
    }
    if (!_fetch->Succeeded()) {
      std::string why = _fetch->ErrorText();
      Abandon("pack " + job.pack.name + ": " + (why.empty() ? "fetch failed" : why));
      return;
    }
    const std::string staged = StagingPath(job);
    std::error_code ec;
    const bool written = std::filesystem::is_regular_file(staged, ec);
    const std::uintmax_t size = written ? std::filesystem::file_size(staged, ec) : 0;
    if (!written || ec || static_cast<std::int64_t>(size) != job.pack.size) {
      // A body of another size than the catalogue's (cut short, or a page answered in its
      // place) is removed: it must never pass for the pack later.
      std::filesystem::remove(staged, ec);
      Abandon("pack " + job.pack.name + ": " +
              (written ? "received " + std::to_string(size) + " bytes instead of " + std::to_string(job.pack.size)
                       : "nothing was written at " + staged));
      return;
    }
    if (!job.pack.sha256.empty()) {
      // Bytes of the right length but not the pack's (a damaged or replaced file) are removed.
      const std::optional<std::string> digest = Sha256::OfFile(staged);
      if (!digest || *digest != job.pack.sha256) {
        std::filesystem::remove(staged, ec);
        Abandon("pack " + job.pack.name + ": SHA-256 " + (digest ? *digest : std::string("unreadable")) +
                " instead of " + job.pack.sha256);
        return;
      }
    }
    // The staged name only adds a suffix, so both paths share a folder and the move needs no copy
    // between volumes.
    std::filesystem::rename(staged, job.path, ec);
    if (ec) {
      // A separate code for the removal keeps the rename's error for the message below.
      std::error_code ignored;
      std::filesystem::remove(staged, ignored);
      Abandon("pack " + job.pack.name + ": cannot move it into " + job.path + ": " + ec.message());
      return;
    }
    Log::Info("Assets: pack " + job.pack.name + " downloaded into " + job.path);
    // Must be cleared before _next moves: a finished fetch left here would be counted against the
    // next pack, and the loop would not start that pack's own fetch.
    _fetch.reset();
    _doneBytes += job.pack.size;
    ++_next;
    UpdatePercent();
  }
}

}  // namespace plat
