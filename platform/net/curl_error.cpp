/*
 * Reduces libcurl's result codes to a handful of HttpError kinds, using the OS error to split
 * failed connections.
 */
#include "platform/net/curl_error.h"

#include <cerrno>
#include <curl/curl.h>

namespace plat {

HttpError HttpErrorFromCurl(int curlCode, long osErrno) {
  switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_OK:
      return HttpError::None;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpError::Dns;
    case CURLE_COULDNT_CONNECT:
      // ECONNREFUSED gives Refused; another errno, or 0 when none is known, gives Connection.
      return osErrno == ECONNREFUSED ? HttpError::Refused : HttpError::Connection;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::Timeout;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpError::BadUrl;
    case CURLE_WRITE_ERROR:
      return HttpError::File;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpError::TooLarge;
    // Codes not listed above, such as TLS or receive failures, count as connection errors too.
    default:
      return HttpError::Connection;
  }
}

}  // namespace plat
