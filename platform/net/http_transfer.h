#pragma once
// HttpTransfer: the state of one libcurl easy transfer, shared by HttpClient and HttpRequest.
// Depends on libcurl (the easy handle and its callbacks); internal to platform/net.

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include <curl/curl.h>

#include "platform/net/http_types.h"

namespace plat {

class HttpClient;
class HttpRequest;

namespace detail {

class HttpTransfer {
 public:
  enum class Sink { Memory, File };

  HttpTransfer(std::string method, std::string url, Sink sink, const HttpOptions& options);
  ~HttpTransfer();
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;

  // Builds the easy handle; false (with the error set) when libcurl refuses the set-up.
  bool Prepare(const std::string& postBody, const std::string& filePath);

  // Ends the transfer with libcurl's result; moves a file download into place or removes it.
  void Finish(CURLcode result);
  // Ends it without a result (the request or the client went away); removes any .tmp.
  void Abort(HttpError error, std::string text);
  // Records a failure found before the transfer started; the client marks it done later.
  void Fail(HttpError error, std::string text);

  CURL* Easy() const { return _easy; }
  float Progress() const;

  // Read by HttpRequest.
  std::string method;
  std::string url;
  bool done = false;
  HttpError error = HttpError::None;
  std::string errorText;
  long status = 0;
  long long bytesReceived = 0;
  long long bytesExpected = -1;
  std::string body;

  // Set by HttpClient and HttpRequest.
  HttpClient* client = nullptr;
  HttpRequest* owner = nullptr;
  std::function<void(const HttpRequest&)> onDone;

 private:
  static size_t OnBody(char* data, size_t size, size_t count, void* self);
  static size_t OnHeader(char* data, size_t size, size_t count, void* self);
  static int OnProgress(void* self, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal, curl_off_t ulNow);

  bool WriteToFile(const char* data, size_t length);
  void CloseFile(bool keep);
  void ReleaseEasy();

  Sink _sink;
  HttpOptions _options;
  CURL* _easy = nullptr;
  curl_slist* _headers = nullptr;
  std::string _postBody;
  std::string _statusLine;
  std::string _filePath;
  std::string _tmpPath;
  std::FILE* _file = nullptr;
  long long _fileBytes = 0;  // written to the .tmp so far
  HttpError _localError = HttpError::None;  // set when a body callback aborted the transfer
  std::string _localErrorText;
  char _curlError[CURL_ERROR_SIZE] = {};
  // Stall watch: the time the byte counts last moved (libcurl's own low-speed check
  // averages over several seconds, so a burst would hide a stall behind it).
  std::chrono::steady_clock::time_point _lastActivity{};
  curl_off_t _lastDown = -1;
  curl_off_t _lastUp = -1;
};

}  // namespace detail
}  // namespace plat
