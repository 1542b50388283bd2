/*
 * Turns an HttpError into a fixed lower-case name and picks out the errors that mean no usable
 * answer came.
 */
#include "platform/net/http_types.h"

namespace plat {

const char* HttpErrorName(HttpError error) {
  switch (error) {
    case HttpError::None: return "none";
    case HttpError::Refused: return "refused";
    case HttpError::Dns: return "dns";
    case HttpError::Timeout: return "timeout";
    case HttpError::Connection: return "connection";
    case HttpError::BadUrl: return "bad-url";
    case HttpError::Protocol: return "protocol";
    case HttpError::File: return "file";
    case HttpError::TooLarge: return "too-large";
    case HttpError::Cancelled: return "cancelled";
  }
  return "unknown";
}

// False for None and Protocol, where the server did answer, and for the local endings File,
// TooLarge and Cancelled.
bool IsConnectionError(HttpError error) {
  return error == HttpError::Refused || error == HttpError::Dns || error == HttpError::Timeout ||
         error == HttpError::Connection || error == HttpError::BadUrl;
}

}  // namespace plat
