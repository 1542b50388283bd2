#include "platform/net/http.h"

#include <map>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

namespace {

HttpOptions DefaultRequestLimits() {
  HttpOptions options;
  options.connectTimeoutMs = 10000;
  options.stallTimeoutMs = 10000;
  options.totalTimeoutMs = 30000;
  return options;
}

HttpOptions DefaultDownloadLimits() {
  HttpOptions options;
  options.connectTimeoutMs = 10000;
  options.stallTimeoutMs = 30000;
  options.totalTimeoutMs = 600000;
  return options;
}

HttpOptions& RequestLimitsValue() {
  static HttpOptions limits = DefaultRequestLimits();
  return limits;
}

HttpOptions& DownloadLimitsValue() {
  static HttpOptions limits = DefaultDownloadLimits();
  return limits;
}

}  // namespace

std::shared_ptr<HttpClient> Http::SharedClient() {
  if (!Runtime::HasCurrent()) {
    Log::Error("Http: there is no runtime to poll the HTTP client");
    return nullptr;
  }
  // The frame system holds the only owning pointer: the client goes with its runtime.
  static std::map<Runtime*, std::weak_ptr<HttpClient>> byRuntime;
  std::erase_if(byRuntime, [](auto& entry) { return entry.second.expired(); });
  Runtime& rt = Runtime::Current();
  if (auto found = byRuntime[&rt].lock()) return found;
  auto client = std::make_shared<HttpClient>(RequestLimits());
  byRuntime[&rt] = client;
  rt.AddSystem(FramePhase::Poll, [client] { client->Poll(); });
  return client;
}

HttpClient* Http::Client() { return SharedClient().get(); }

HttpOptions& Http::RequestLimits() { return RequestLimitsValue(); }
HttpOptions& Http::DownloadLimits() { return DownloadLimitsValue(); }

void Http::ResetLimits() {
  RequestLimitsValue() = DefaultRequestLimits();
  DownloadLimitsValue() = DefaultDownloadLimits();
}

}  // namespace plat
