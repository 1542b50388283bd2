#pragma once
// NetworkHelper: tells the advertising manager whether the device can reach the internet: the
// platform's reachability, then, unless only that is asked, plain GETs of a list of addresses
// one after another; the outcome goes out on "OnNetworkConnectionChecked". Depends on the
// singleton base, the event channels, the HTTP client and the platform's reachability.
//
// Every GET has a connect and a total time limit (the fields below), so a stalled address
// ends as "not reachable" and the next one is tried: the start-up never hangs on the probe.

#include <memory>
#include <string>
#include <vector>

#include "frame/core/game_event.h"
#include "frame/core/singleton.h"
#include "platform/runtime/routine.h"

class NetworkHelper : public Singleton<NetworkHelper> {
 public:
  // ---- settings ----
  // Seconds to open the connection to one address, and for its whole GET.
  double _connectTimeoutSeconds = 5;
  double _totalTimeoutSeconds = 10;

  NetworkHelper() { _persistent = true; }

  // No reachability: the channel gets false, returns false. justNetwork: the channel gets
  // true, returns true. Otherwise the addresses are tried in order (GetRequest) and false is
  // returned; the answer comes later on the channel.
  bool CheckConnectivity(bool justNetwork, std::vector<std::string> urls);

 protected:
  void OnAwake() override;

 private:
  // One GET after another until one succeeds (true on the channel, once); false once after
  // the last failure.
  plat::Routine GetRequest(std::vector<std::string> urls);
  void Report(bool isConnected);

  std::shared_ptr<BoolGameEvent> _OnNetworkConnectionChecked;
};
