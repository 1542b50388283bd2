#pragma once
// HttpRequest: one transfer started by HttpClient, polled by its owner frame by frame.
// Depends on http_types.h; the libcurl state lives in HttpTransfer, shared with the client.

#include <functional>
#include <memory>
#include <string>

#include "platform/net/http_types.h"

namespace plat {

namespace detail {
class HttpTransfer;
}

// Its fields change only inside HttpClient::Poll, on the thread that polls. Destroying a
// request that has not finished cancels its transfer (a file download leaves no .tmp).
class HttpRequest {
 public:
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  bool IsDone() const;
  bool Succeeded() const;  // done, and the server answered below 400
  HttpError Error() const;
  bool IsConnectionError() const { return plat::IsConnectionError(Error()); }
  bool IsProtocolError() const { return Error() == HttpError::Protocol; }
  // Why it failed ("HTTP/1.1 404 Not Found", libcurl's message, ...); empty on success.
  const std::string& ErrorText() const;
  long StatusCode() const;  // the last HTTP status received; 0 when none came

  // Download progress 0..1: bytes received over bytes expected; 0 while the size is
  // unknown, 1 once finished successfully.
  float Progress() const;
  long long BytesReceived() const;
  long long BytesExpected() const;  // -1 while unknown

  // The reply body of a memory request (a file download keeps it on disk).
  const std::string& Text() const;
  const std::string& Method() const;
  const std::string& Url() const;

  // Called once from HttpClient::Poll when the request finishes, after every transfer of
  // that Poll has been brought up to date; never when the request was destroyed before,
  // nor when it is set after the request finished. The callback may destroy this request
  // (the reference is then gone) or start others.
  void OnDone(std::function<void(const HttpRequest&)> callback);

 private:
  friend class HttpClient;
  explicit HttpRequest(std::shared_ptr<detail::HttpTransfer> transfer);

  std::shared_ptr<detail::HttpTransfer> _transfer;
};

}  // namespace plat
