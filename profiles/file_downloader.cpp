/*
 * Runs one HTTP download as a routine that resumes once per frame and publishes its state in the
 * object's public fields. The routine writes those fields through the object, so the object must
 * outlive it. Failures end up in strError and the log, not in an exception.
 */
#include "profiles/file_downloader.h"

#include <cmath>
#include <memory>

#include "platform/net/http.h"
#include "platform/runtime/log.h"

namespace {

// Clears the flag however the routine ends (finished, stopped, owner destroyed).
struct DownloadingFlag {
  explicit DownloadingFlag(bool& flag) : _flag(flag) { _flag = true; }
  ~DownloadingFlag() { _flag = false; }
  // A copy's destructor would clear the flag while the download still runs.
  DownloadingFlag(const DownloadingFlag&) = delete;
  DownloadingFlag& operator=(const DownloadingFlag&) = delete;

 private:
  bool& _flag;
};

}  // namespace

FileDownloader::FileDownloader() : limits(plat::Http::DownloadLimits()) {}

int32_t FileDownloader::ProgressPercent(float progress) {
  const double percent = static_cast<double>(progress) * 100.0;
  if (!(percent > 0.0)) return 0;  // also NaN
  if (percent >= 100.0) return 100;
  const double low = std::floor(percent);
  const double fraction = percent - low;
  int32_t rounded = static_cast<int32_t>(low);
  // 0.375 gives 37.5: 37 is odd, so it becomes 38; 62.5 stays at 62.
  if (fraction > 0.5 || (fraction == 0.5 && rounded % 2 != 0)) ++rounded;
  return rounded;
}

plat::Routine FileDownloader::DownloadAndSaveFile(std::string fileUrl, std::string localPath) {
  DownloadingFlag downloading(isDownloading);
  downloadProgress = 0;
  plat::HttpClient* client = plat::Http::Client();
  if (!client) {
    strError = "no HTTP client";
    plat::Log::Error("Download error: " + strError);
    co_return;
  }
  std::unique_ptr<plat::HttpRequest> request = client->DownloadToFile(fileUrl, localPath, limits);
  while (!request->IsDone()) {
    downloadProgress = ProgressPercent(request->Progress());
    co_await plat::NextFrame();
  }
  // The transfer can finish between two frames, so the last progress is read once more after the
  // loop.
  downloadProgress = ProgressPercent(request->Progress());
  if (!request->Succeeded()) {
    strError = request->ErrorText();
    if (strError.empty()) strError = plat::HttpErrorName(request->Error());
    plat::Log::Error("Download error: " + strError);
  }
}
