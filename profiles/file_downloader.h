#pragma once
// FileDownloader: fetches one file from an address into a local path and shows its progress,
// one object per download. Depends on the runtime's HTTP client (platform/net/http.h).

#include <cstdint>
#include <string>

#include "platform/net/http_types.h"
#include "platform/runtime/routine.h"

class FileDownloader {
 public:
  // Percent 0-100 while running.
  int32_t downloadProgress = 0;
  // Empty until a failure; then why it failed.
  std::string strError;
  bool isDownloading = false;

  // Limits of this download (Http::DownloadLimits() unless set before it starts).
  plat::HttpOptions limits;

  FileDownloader();

  // GETs fileUrl and writes the reply as the whole file localPath. The bytes go to
  // localPath + ".tmp", renamed over localPath only once complete, so a failed download (no
  // connection, an error status, a stalled server, a write failure) leaves no new file there:
  // strError holds the reason and "Download error: <reason>" is logged. The caller runs it on
  // one of its components, keeps this object alive while it runs, and reads the three fields
  // once per frame. Stopping the routine cancels the transfer.
  plat::Routine DownloadAndSaveFile(std::string fileUrl, std::string localPath);

  // Progress 0..1 as a percentage, rounded to the nearest integer with halves to the even
  // neighbour (0.625 gives 62, 0.875 gives 88), kept within 0-100.
  static int32_t ProgressPercent(float progress);
};
