/*
 * Runs HTTP transfers side by side on one libcurl multi handle and gives each caller an
 * HttpRequest that shares an HttpTransfer with the client. The public calls build a transfer and
 * pass it to Start, which puts it in _active, or in _stillborn when it could not begin. Poll
 * drives libcurl, gathers ended transfers from both into a local list, and calls the callbacks
 * last. Nothing here locks, so requests must be started, polled and destroyed on one thread.
 */
#include "platform/net/http_client.h"

#include <vector>

#include <curl/curl.h>

#include "platform/net/form_encoding.h"
#include "platform/net/http_transfer.h"
#include "platform/runtime/log.h"

namespace plat {

namespace {

CURLM* Multi(void* multi) { return static_cast<CURLM*>(multi); }

// The static makes curl_global_init run once per process; later clients reuse the stored result,
// including a failure.
bool StartLibcurl() {
  static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  return started;
}

}  // namespace

HttpClient::HttpClient(HttpOptions defaults) : _defaults(defaults) {
  if (!StartLibcurl()) {
    Log::Error("HttpClient: libcurl could not start; every request will fail");
    return;
  }
  // When either start-up step fails, _multi stays null. The client can still be used: Start then
  // turns each request into a failed one.
  _multi = curl_multi_init();
  if (!_multi) Log::Error("HttpClient: libcurl could not create its transfer set; every request will fail");
}

HttpClient::~HttpClient() {
  for (auto& [key, transfer] : _active) {
    // libcurl wants an easy handle out of its multi handle before it is cleaned up, and Abort does
    // that cleanup.
    if (_multi && transfer->Easy()) curl_multi_remove_handle(Multi(_multi), transfer->Easy());
    // An HttpRequest may outlive the client; with this pointer cleared its destructor does not
    // call Cancel on a dead object.
    transfer->client = nullptr;
    transfer->Abort(HttpError::Cancelled, "the HTTP client was shut down");
  }
  _active.clear();
  for (auto& transfer : _stillborn) transfer->client = nullptr;
  _stillborn.clear();
  if (_multi) curl_multi_cleanup(Multi(_multi));
}

std::unique_ptr<HttpRequest> HttpClient::Get(std::string url) { return Get(std::move(url), _defaults); }

std::unique_ptr<HttpRequest> HttpClient::Get(std::string url, const HttpOptions& options) {
  auto transfer = std::make_shared<detail::HttpTransfer>("GET", std::move(url), detail::HttpTransfer::Sink::Memory,
                                                         options);
  return Start(std::move(transfer), {}, {});
}

std::unique_ptr<HttpRequest> HttpClient::PostForm(std::string url, const FormFields& fields) {
  return PostForm(std::move(url), fields, _defaults);
}

std::unique_ptr<HttpRequest> HttpClient::PostForm(std::string url, const FormFields& fields,
                                                  const HttpOptions& options) {
  auto transfer = std::make_shared<detail::HttpTransfer>("POST", std::move(url), detail::HttpTransfer::Sink::Memory,
                                                         options);
  return Start(std::move(transfer), FormEncode(fields), {});
}

std::unique_ptr<HttpRequest> HttpClient::DownloadToFile(std::string url, std::string path) {
  return DownloadToFile(std::move(url), std::move(path), _defaults);
}

std::unique_ptr<HttpRequest> HttpClient::DownloadToFile(std::string url, std::string path,
                                                        const HttpOptions& options) {
  // A file download has no memory cap: the bytes go to disk.
  HttpOptions fileOptions = options;
  fileOptions.maxMemoryBytes = 0;
  auto transfer = std::make_shared<detail::HttpTransfer>("GET", std::move(url), detail::HttpTransfer::Sink::File,
                                                         fileOptions);
  return Start(std::move(transfer), {}, path);
}

// Returns a request even when the transfer cannot start, so callers need no null check here. The
// three failure paths leave done unset and park the transfer in _stillborn, and the next Poll
// reports it, so the caller has time to set OnDone first.
std::unique_ptr<HttpRequest> HttpClient::Start(std::shared_ptr<detail::HttpTransfer> transfer,
                                               const std::string& postBody, const std::string& filePath) {
  std::unique_ptr<HttpRequest> request(new HttpRequest(transfer));
  transfer->client = this;
  if (!_multi) {
    transfer->Fail(HttpError::Connection, "the HTTP client is not available");
    _stillborn.push_back(transfer);
    return request;
  }
  if (!transfer->Prepare(postBody, filePath)) {
    _stillborn.push_back(transfer);
    return request;
  }
  if (curl_multi_add_handle(Multi(_multi), transfer->Easy()) != CURLM_OK) {
    transfer->Fail(HttpError::Connection, "libcurl refused the transfer");
    _stillborn.push_back(transfer);
    return request;
  }
  // The raw address is the key because Prepare stored the same pointer in the easy handle, which
  // is how Poll finds the entry again.
  _active.emplace(transfer.get(), transfer);
  return request;
}

// Called by the destructor of an unfinished HttpRequest. An active transfer leaves libcurl and is
// aborted; a stillborn one is simply dropped, as it has no running transfer to stop. No callback
// runs, since the request has already cleared it.
void HttpClient::Cancel(detail::HttpTransfer& transfer) {
  auto it = _active.find(&transfer);
  if (it != _active.end()) {
    // Keeps the transfer referenced after its map entry is erased.
    auto keep = it->second;
    _active.erase(it);
    if (_multi && keep->Easy()) curl_multi_remove_handle(Multi(_multi), keep->Easy());
    keep->client = nullptr;
    keep->Abort(HttpError::Cancelled, "cancelled");
    return;
  }
  for (auto s = _stillborn.begin(); s != _stillborn.end(); ++s) {
    if (s->get() == &transfer) {
      transfer.client = nullptr;
      _stillborn.erase(s);
      return;
    }
  }
}

void HttpClient::WaitForActivity(int timeoutMs) {
  // A stillborn transfer is already waiting to be reported, so blocking would only delay the Poll
  // that delivers it.
  if (!_multi || _active.empty() || !_stillborn.empty()) return;
  curl_multi_poll(Multi(_multi), nullptr, 0, timeoutMs, nullptr);
}

void HttpClient::Poll() {
  if (_polling) {
    Log::Warning("HttpClient::Poll called from inside a completion callback; ignored");
    return;
  }
  _polling = true;

  std::vector<std::shared_ptr<detail::HttpTransfer>> finished;
  // Swapping empties _stillborn first, so a request that fails to start inside a callback waits
  // for the next Poll instead of joining this one.
  finished.swap(_stillborn);
  for (auto& transfer : finished) transfer->done = true;

  if (_multi && !_active.empty()) {
    int running = 0;
    const CURLMcode code = curl_multi_perform(Multi(_multi), &running);
    if (code != CURLM_OK) Log::Error(std::string("HttpClient: libcurl failed: ") + curl_multi_strerror(code));
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(_multi), &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      // The handle and result are copied out now because the message is no longer valid once
      // curl_multi_remove_handle has run.
      CURL* easy = message->easy_handle;
      const CURLcode result = message->data.result;
      char* self = nullptr;
      curl_easy_getinfo(easy, CURLINFO_PRIVATE, &self);
      curl_multi_remove_handle(Multi(_multi), easy);
      auto it = _active.find(reinterpret_cast<detail::HttpTransfer*>(self));
      if (it == _active.end()) continue;
      auto transfer = it->second;
      _active.erase(it);
      // Must come after the removal above, since Finish frees the easy handle.
      transfer->Finish(result);
      finished.push_back(std::move(transfer));
    }
  }

  for (auto& transfer : finished) {
    transfer->client = nullptr;
    if (transfer->error != HttpError::None) {
      Log::Warning("HTTP " + transfer->method + " " + transfer->url + " failed (" + HttpErrorName(transfer->error) +
                   "): " + transfer->errorText);
    }
  }
  // Delivered last, so a callback sees every request of this Poll up to date and may start
  // or destroy requests freely.
  for (auto& transfer : finished) {
    if (!transfer->owner || !transfer->onDone) continue;
    // Moved to a local because the callback may destroy its request, whose destructor clears
    // onDone; the function would otherwise be destroyed while running. The list still holds the
    // transfer itself.
    auto callback = std::move(transfer->onDone);
    transfer->onDone = nullptr;
    callback(*transfer->owner);
  }
  _polling = false;
}

}  // namespace plat
