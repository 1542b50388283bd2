#pragma once
// Turns a libcurl result code (and the socket's errno) into the client's HttpError.
// Depends on http_types.h; takes plain ints so the mapping can be tested without a transfer.

#include "platform/net/http_types.h"

namespace plat {

// curlCode is a CURLcode; osErrno is CURLINFO_OS_ERRNO of the transfer (0 when unknown).
// CURLE_OK maps to HttpError::None; the caller checks the HTTP status separately.
HttpError HttpErrorFromCurl(int curlCode, long osErrno);

}  // namespace plat
