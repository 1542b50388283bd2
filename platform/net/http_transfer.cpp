/*
 * Carries one HTTP exchange on a libcurl easy handle and records its outcome. Prepare configures
 * the handle; while the client polls, libcurl calls the static callbacks, which get this object as
 * a void pointer and store body, status line and byte counts. A callback that stops the transfer
 * leaves its reason in _localError, which Finish prefers to libcurl's code. Finish, or Abort for a
 * cancelled transfer, closes the file, frees the handle and sets done; both do nothing once done
 * is set.
 */
#include "platform/net/http_transfer.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <utility>

#include <unistd.h>

#include "platform/net/curl_error.h"
#include "platform/runtime/file_util.h"

namespace plat::detail {

namespace {

// Local addresses never go through a proxy, whatever the environment says.
std::string NoProxyList() {
  std::string list = "localhost,127.0.0.1,::1";
  for (const char* name : {"no_proxy", "NO_PROXY"}) {
    if (const char* value = std::getenv(name); value && *value) {
      list += ',';
      list += value;
      break;
    }
  }
  return list;
}

// Takes the length because libcurl's header data is not null-terminated.
std::string TrimLine(const char* data, size_t length) {
  std::string line(data, length);
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n' || line.back() == ' ')) line.pop_back();
  return line;
}

}  // namespace

HttpTransfer::HttpTransfer(std::string method_, std::string url_, Sink sink, const HttpOptions& options)
    : method(std::move(method_)), url(std::move(url_)), _sink(sink), _options(options) {}

HttpTransfer::~HttpTransfer() {
  // Finish and Abort have closed the file already when done is set; otherwise the partial file is
  // given up here.
  if (!done) CloseFile(false);
  ReleaseEasy();
}

// On false, Fail has stored the error and freed the handle, so the transfer must not be added to
// libcurl.
bool HttpTransfer::Prepare(const std::string& postBody, const std::string& filePath) {
  _easy = curl_easy_init();
  if (!_easy) {
    Fail(HttpError::Connection, "libcurl could not create a transfer");
    return false;
  }
  static const std::string noProxy = NoProxyList();

  bool ok = curl_easy_setopt(_easy, CURLOPT_URL, url.c_str()) == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https") == CURLE_OK;
  ok = ok && curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https") == CURLE_OK;
  if (!ok) {
    Fail(HttpError::BadUrl, "unusable address: " + url);
    return false;
  }
  // HttpClient::Poll reads this pointer back to find the transfer, so the object must stay at one
  // address.
  curl_easy_setopt(_easy, CURLOPT_PRIVATE, this);
  curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _curlError);
  curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &HttpTransfer::OnBody);
  curl_easy_setopt(_easy, CURLOPT_WRITEDATA, this);
  curl_easy_setopt(_easy, CURLOPT_HEADERFUNCTION, &HttpTransfer::OnHeader);
  curl_easy_setopt(_easy, CURLOPT_HEADERDATA, this);
  curl_easy_setopt(_easy, CURLOPT_XFERINFOFUNCTION, &HttpTransfer::OnProgress);
  curl_easy_setopt(_easy, CURLOPT_XFERINFODATA, this);
  // libcurl calls OnProgress only with this set to 0; without it the byte counts and the stall
  // check would stand still.
  curl_easy_setopt(_easy, CURLOPT_NOPROGRESS, 0L);
  // libcurl reads 0 as its long default connect timeout, hence at least 1 ms. For the total time
  // below, 0 means no limit.
  curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, std::max(1L, _options.connectTimeoutMs));
  curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, std::max(0L, _options.totalTimeoutMs));
  curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
  // A negative value would mean unlimited redirects to libcurl; here it becomes 0, which follows
  // none.
  curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, std::max(0L, _options.maxRedirects));
  if (_options.lowSpeedBytesPerSecond > 0 && _options.lowSpeedSeconds > 0) {
    curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_LIMIT, _options.lowSpeedBytesPerSecond);
    curl_easy_setopt(_easy, CURLOPT_LOW_SPEED_TIME, _options.lowSpeedSeconds);
  }
  if (_sink == Sink::File && _options.maxFileBytes > 0)
    curl_easy_setopt(_easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(_options.maxFileBytes));
  curl_easy_setopt(_easy, CURLOPT_USERAGENT, "SafariGame/1.0");
  curl_easy_setopt(_easy, CURLOPT_NOPROXY, noProxy.c_str());

  if (method == "POST") {
    // libcurl does not copy POSTFIELDS, so the body is kept in a member that lives as long as the
    // handle.
    _postBody = postBody;
    _headers = curl_slist_append(_headers, "Content-Type: application/x-www-form-urlencoded");
    curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
    curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_postBody.size()));
    curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, _postBody.c_str());
  }
  if (_sink == Sink::File) {
    _filePath = filePath;
    _tmpPath = filePath + ".tmp";
    std::error_code ec;
    std::filesystem::remove(_tmpPath, ec);  // left over from an interrupted run
  }
  return true;
}

// Returning fewer bytes than were given makes libcurl end the transfer with a write error, so each
// return of 0 comes after _localError has been set.
size_t HttpTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<HttpTransfer*>(self);
  const size_t length = size * count;
  long code = 0;
  curl_easy_getinfo(t->_easy, CURLINFO_RESPONSE_CODE, &code);
  if (t->_sink == Sink::File) {
    if (code >= 400) return length;  // an error page never reaches the file
    // Cut as soon as the body passes its cap, whatever length the server announced (or not).
    const long long cap = t->_options.maxFileBytes;
    // Checked before writing: with a cap of 1000 and 900 bytes stored, a block of 200 is refused
    // whole, while one of 100 fits exactly.
    if (cap > 0 && t->_fileBytes + static_cast<long long>(length) > cap) {
      t->_localError = HttpError::TooLarge;
      t->_localErrorText = "file larger than " + std::to_string(cap) + " bytes";
      return 0;
    }
    if (!t->WriteToFile(data, length)) return 0;
    t->_fileBytes += static_cast<long long>(length);
    return length;
  }
  const long long limit = t->_options.maxMemoryBytes;
  // Same rule for a reply held in memory; a limit of 0 turns the check off.
  if (limit > 0 && static_cast<long long>(t->body.size() + length) > limit) {
    t->_localError = HttpError::TooLarge;
    t->_localErrorText = "reply larger than " + std::to_string(limit) + " bytes";
    return 0;
  }
  t->body.append(data, length);
  return length;
}

size_t HttpTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
  auto* t = static_cast<HttpTransfer*>(self);
  const size_t length = size * count;
  // Each response in a redirect chain overwrites the line, so the last one remains for Finish to
  // quote.
  if (length > 5 && std::memcmp(data, "HTTP/", 5) == 0) t->_statusLine = TrimLine(data, length);
  return length;
}

int HttpTransfer::OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t ulNow) {
  auto* t = static_cast<HttpTransfer*>(self);
  t->bytesReceived = static_cast<long long>(dlNow);
  t->bytesExpected = dlTotal > 0 ? static_cast<long long>(dlTotal) : -1;
  const auto now = std::chrono::steady_clock::now();
  // Bytes sent count as activity too, so a slow upload is not taken for a stall.
  if (dlNow != t->_lastDown || ulNow != t->_lastUp) {
    t->_lastDown = dlNow;
    t->_lastUp = ulNow;
    t->_lastActivity = now;
    return 0;
  }
  // A limit of 0 or less becomes 1 ms; it does not switch the check off. With 10000, a transfer
  // last active at 5 s is stopped at the first call from 15 s on.
  const long limit = std::max(1L, t->_options.stallTimeoutMs);
  if (now - t->_lastActivity < std::chrono::milliseconds(limit)) return 0;
  t->_localError = HttpError::Timeout;
  t->_localErrorText = "no data for " + std::to_string(limit) + " ms";
  return 1;  // aborts the transfer
}

// Opens the file on the first block, so a transfer that fails earlier has opened none. A length of
// 0 only opens it.
bool HttpTransfer::WriteToFile(const char* data, size_t length) {
  if (!_file) {
    // A fresh file: a leftover or a link planted in its place is never written through.
    _file = BeginReplacement(_filePath);
    if (!_file) {
      _localError = HttpError::File;
      _localErrorText = "cannot write " + _tmpPath + ": " + std::strerror(errno);
      return false;
    }
  }
  if (length > 0 && std::fwrite(data, 1, length, _file) != length) {
    _localError = HttpError::File;
    _localErrorText = "cannot write " + _tmpPath + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

void HttpTransfer::CloseFile(bool keep) {
  // Clears _file before handing it on, so a second call cannot use the old handle.
  std::FILE* file = std::exchange(_file, nullptr);
  // The path is empty for memory requests and for transfers that failed early in Prepare; there is
  // nothing to close.
  if (_tmpPath.empty()) return;
  if (!keep) {
    AbandonReplacement(file, _filePath);
    return;
  }
  std::string why;
  if (CommitReplacement(file, _filePath, &why)) return;
  // A failed commit turns a completed download into a file error, so Finish closes the file before
  // it sets done.
  error = HttpError::File;
  errorText = "cannot finish writing " + _tmpPath + ": " + why;
}

void HttpTransfer::Finish(CURLcode result) {
  if (done) return;
  long osErrno = 0;
  // Must be read before ReleaseEasy frees the handle.
  curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
  curl_easy_getinfo(_easy, CURLINFO_OS_ERRNO, &osErrno);
  // Tested first because libcurl only knows that a callback stopped it, not that a cap, the disk
  // or a stall was the cause.
  if (_localError != HttpError::None) {
    error = _localError;
    errorText = _localErrorText;
  } else if (result == CURLE_FILESIZE_EXCEEDED) {
    error = HttpError::TooLarge;
    errorText = "file larger than " + std::to_string(_options.maxFileBytes) + " bytes";
  } else if (result != CURLE_OK) {
    error = HttpErrorFromCurl(result, osErrno);
    // The error buffer has the more specific text but may be empty; libcurl's general message then
    // stands in. An HTTP status of 400 or more still arrives as CURLE_OK and is caught by the next
    // branch.
    errorText = _curlError[0] ? std::string(_curlError) : std::string(curl_easy_strerror(result));
  } else if (status >= 400) {
    error = HttpError::Protocol;
    errorText = _statusLine.empty() ? "HTTP status " + std::to_string(status) : _statusLine;
  }
  if (_sink == Sink::File) {
    // A successful reply of no bytes still gives an (empty) file.
    if (error == HttpError::None && !_file && !WriteToFile(nullptr, 0)) {
      error = _localError;
      errorText = _localErrorText;
    }
    CloseFile(error == HttpError::None);
  }
  // With no announced length, the received count becomes the expected one, so both agree after a
  // success.
  if (error == HttpError::None && bytesExpected < 0) bytesExpected = bytesReceived;
  ReleaseEasy();
  done = true;
}

void HttpTransfer::Abort(HttpError why, std::string text) {
  if (done) return;
  CloseFile(false);
  ReleaseEasy();
  error = why;
  errorText = std::move(text);
  done = true;
}

// Unlike Abort, leaves done unset: the client sets it in its next Poll, where the failure is
// reported.
void HttpTransfer::Fail(HttpError why, std::string text) {
  ReleaseEasy();
  error = why;
  errorText = std::move(text);
}

// 512 of 2048 bytes gives 0.25. A failed transfer keeps its last fraction, and the clamp holds if
// more bytes arrive than announced.
float HttpTransfer::Progress() const {
  if (done && error == HttpError::None) return 1.0f;
  if (bytesExpected <= 0) return 0.0f;
  const double fraction = static_cast<double>(bytesReceived) / static_cast<double>(bytesExpected);
  return static_cast<float>(std::clamp(fraction, 0.0, 1.0));
}

// Frees the handle before the header list it refers to. The pointers are cleared, so repeated
// calls do no harm.
void HttpTransfer::ReleaseEasy() {
  if (_easy) {
    curl_easy_cleanup(_easy);
    _easy = nullptr;
  }
  if (_headers) {
    curl_slist_free_all(_headers);
    _headers = nullptr;
  }
}

}  // namespace plat::detail
