#pragma once
// HTTP vocabulary shared by the client and its callers: outcomes, per-request limits, form fields.
// Depends on the standard library only, so callers can name results without seeing libcurl.

#include <string>
#include <vector>

namespace plat {

// How a finished request ended. Connection errors mean the server gave no usable answer;
// a protocol error means it answered with a status of 400 or above.
enum class HttpError {
  None,        // the server answered with a status below 400
  Refused,     // nothing listens at the address
  Dns,         // the host name could not be resolved
  Timeout,     // the connect, stall or total time limit passed
  Connection,  // any other network failure (reset, TLS, broken reply)
  BadUrl,      // the address is malformed or uses a scheme other than http/https
  Protocol,    // the server answered with a status of 400 or above
  File,        // the received bytes could not be written to disk
  TooLarge,    // the reply passed the request's size limit
  Cancelled,   // the client shut down before the transfer ended
};

const char* HttpErrorName(HttpError error);
bool IsConnectionError(HttpError error);  // Refused, Dns, Timeout, Connection, BadUrl

// Limits of one request. A stalled server always ends in HttpError::Timeout, never a hang.
struct HttpOptions {
  long connectTimeoutMs = 10000;          // to open the connection
  long stallTimeoutMs = 30000;            // no byte sent or received for this long
  long totalTimeoutMs = 0;                // the whole transfer; 0 = no overall limit
  long long maxMemoryBytes = 64LL << 20;  // replies kept in memory; 0 = no limit
  // A file download stops with HttpError::TooLarge as soon as its body passes this many bytes
  // (an announced length above it is refused before any byte is written); 0 = no limit.
  long long maxFileBytes = 0;
  // Minimum transfer rate: averaging under lowSpeedBytesPerSecond for lowSpeedSeconds ends the
  // request in HttpError::Timeout, so a server that drips a byte now and then is cut long before
  // the total limit. 0 in either = no rate limit.
  long lowSpeedBytesPerSecond = 0;
  long lowSpeedSeconds = 0;
  long maxRedirects = 5;
};

// One field of a form POST; fields are sent in the order given.
struct FormField {
  std::string name;
  std::string value;
};
using FormFields = std::vector<FormField>;

}  // namespace plat
