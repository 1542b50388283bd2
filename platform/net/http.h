#pragma once
// Http: the one HttpClient of the current runtime, polled by a frame system at FramePhase::Poll,
// and the time limits the game's requests use. Depends on the HTTP client and the runtime.
//
// Requests started from routines complete inside the runtime's poll phase, so a routine that
// waits on a request resumes in the same frame. The client ends with its runtime; requests still
// open then end as cancelled.

#include <memory>

#include "platform/net/http_client.h"
#include "platform/net/http_types.h"

namespace plat {

class Http {
 public:
  // The client of the current runtime, made on first use; nullptr (logged) without a runtime.
  static HttpClient* Client();
  static std::shared_ptr<HttpClient> SharedClient();

  // Limits of small requests (pages, the online parameters): connect 10 s, 10 s without a byte,
  // under 100 bytes/s for 10 s, 30 s in all. A stalled server ends the request in a timeout,
  // never a hang.
  static HttpOptions& RequestLimits();
  // Limits of file downloads (books, content packs, ad videos): connect 10 s, 30 s without a
  // byte, under 1 KiB/s for 30 s, 10 minutes in all; files of at most 128 MiB unless the
  // caller states its own cap.
  static HttpOptions& DownloadLimits();
  // Both back to the values above (tests shorten them).
  static void ResetLimits();
};

}  // namespace plat
