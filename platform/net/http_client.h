#pragma once
// HttpClient: GET, form POST and file downloads over libcurl's multi interface, advanced
// without blocking by Poll() once per frame. Depends on libcurl (transfers) and the log.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/net/http_request.h"
#include "platform/net/http_types.h"

namespace plat {

namespace detail {
class HttpTransfer;
}

// Every request finishes (success or error) only inside Poll, on the polling thread.
// The client must outlive the frame loop's last Poll; requests still open when it is
// destroyed end as HttpError::Cancelled, with no callback.
class HttpClient {
 public:
  explicit HttpClient(HttpOptions defaults = {});
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::unique_ptr<HttpRequest> Get(std::string url);
  std::unique_ptr<HttpRequest> Get(std::string url, const HttpOptions& options);

  // application/x-www-form-urlencoded body of the fields in their order; text reply.
  std::unique_ptr<HttpRequest> PostForm(std::string url, const FormFields& fields);
  std::unique_ptr<HttpRequest> PostForm(std::string url, const FormFields& fields, const HttpOptions& options);

  // Streams the body into path + ".tmp" and renames it over path once the transfer ends
  // with a status below 400; any failure removes the .tmp and leaves path as it was.
  std::unique_ptr<HttpRequest> DownloadToFile(std::string url, std::string path);
  std::unique_ptr<HttpRequest> DownloadToFile(std::string url, std::string path, const HttpOptions& options);

  // Advances every transfer without waiting, then delivers the completions. A Poll made
  // from inside a completion callback does nothing.
  void Poll();

  // Blocks until a transfer's socket is ready or timeoutMs passes, without delivering
  // anything. For tools and tests that have no frame loop; the game only calls Poll.
  void WaitForActivity(int timeoutMs);

  int ActiveCount() const { return static_cast<int>(_active.size()); }
  const HttpOptions& Defaults() const { return _defaults; }

 private:
  friend class HttpRequest;
  std::unique_ptr<HttpRequest> Start(std::shared_ptr<detail::HttpTransfer> transfer, const std::string& postBody,
                                     const std::string& filePath);
  void Cancel(detail::HttpTransfer& transfer);

  HttpOptions _defaults;
  void* _multi = nullptr;  // CURLM*
  std::unordered_map<detail::HttpTransfer*, std::shared_ptr<detail::HttpTransfer>> _active;
  // Failed before reaching libcurl; reported at the next Poll like any other ending.
  std::vector<std::shared_ptr<detail::HttpTransfer>> _stillborn;
  bool _polling = false;
};

}  // namespace plat
