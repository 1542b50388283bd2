#include "platform/net/http.h"

#include <map>

#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

namespace {

// Minimum rates: below them for the given time a request ends in a timeout. A page or the
// online parameters fit in a few kilobytes; a pack or a book crawls along at 1 KiB/s at worst.
constexpr long kRequestLowSpeedBytesPerSecond = 100;
constexpr long kRequestLowSpeedSeconds = 10;
constexpr long kDownloadLowSpeedBytesPerSecond = 1024;
constexpr long kDownloadLowSpeedSeconds = 30;
// A file download whose caller states no cap of its own (a pack's is its catalogue size).
constexpr long long kDownloadMaxFileBytes = 128LL << 20;

HttpOptions DefaultRequestLimits() {
  HttpOptions options;
  options.connectTimeoutMs = 10000;
  options.stallTimeoutMs = 10000;
  options.totalTimeoutMs = 30000;
  options.lowSpeedBytesPerSecond = kRequestLowSpeedBytesPerSecond;
  options.lowSpeedSeconds = kRequestLowSpeedSeconds;
  return options;
}

HttpOptions DefaultDownloadLimits() {
  HttpOptions options;
  options.connectTimeoutMs = 10000;
  options.stallTimeoutMs = 30000;
  options.totalTimeoutMs = 600000;
  options.lowSpeedBytesPerSecond = kDownloadLowSpeedBytesPerSecond;
  options.lowSpeedSeconds = kDownloadLowSpeedSeconds;
  options.maxFileBytes = kDownloadMaxFileBytes;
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
