/*
 * CheckConnectivity settles at once what reachability alone can settle, and hands the rest to the
 * GetRequest coroutine. Both paths end in Report, so listeners hear the outcome the same way
 * whichever one ran.
 */
#include "services/network/network_helper.h"

#include "frame/core/so_manager.h"
#include "platform/net/http.h"
#include "platform/net/network_reachability.h"
#include "platform/runtime/log.h"

void NetworkHelper::OnAwake() {
  _OnNetworkConnectionChecked = SOManager::Channel<BoolGameEvent>("OnNetworkConnectionChecked");
}

void NetworkHelper::Report(bool isConnected) {
  if (_OnNetworkConnectionChecked) _OnNetworkConnectionChecked->Raise(isConnected);
}

bool NetworkHelper::CheckConnectivity(bool justNetwork, std::vector<std::string> urls) {
  if (plat::NetworkReachability::Current() == plat::InternetReachability::NotReachable) {
    Report(false);
    return false;
  }
  if (justNetwork) {
    Report(true);
    return true;
  }
  StartRoutine(GetRequest(std::move(urls)));
  // This false only means that there is no answer yet; the caller must take the result from the
  // channel.
  return false;
}

plat::Routine NetworkHelper::GetRequest(std::vector<std::string> urls) {
  plat::HttpOptions limits = plat::Http::RequestLimits();
  limits.connectTimeoutMs = static_cast<long>(_connectTimeoutSeconds * 1000);
  limits.stallTimeoutMs = static_cast<long>(_totalTimeoutSeconds * 1000);
  limits.totalTimeoutMs = static_cast<long>(_totalTimeoutSeconds * 1000);
  for (const std::string& url : urls) {
    plat::HttpClient* client = plat::Http::Client();
    // Without a client no address can be tried, so the loop ends and the check reports false, as
    // it also does for an empty list.
    if (client == nullptr) break;
    std::unique_ptr<plat::HttpRequest> request = client->Get(url, limits);
    while (!request->IsDone()) {
      plat::NextFrame nextFrame;
      co_await nextFrame;
    }
    const bool isOk = request->Succeeded();
    if (!isOk)
      plat::Log::Info("NetworkHelper: " + url + " : " +
                      (request->ErrorText().empty() ? plat::HttpErrorName(request->Error()) : request->ErrorText()));
    // Dropped only after the log line above has read its error, and before listeners run or the
    // next GET starts.
    request.reset();
    if (isOk) {
      Report(true);
      co_return;
    }
  }
  Report(false);
}
