#pragma once
// SimulatedAdNetwork: the ad network of this build. It asks the content server for its
// configuration and for each ad ("adnet/init", "adnet/ad"), plays an interstitial or a rewarded
// video for the ad's duration on the runtime's unscaled clock, and queues every callback for
// Dispatch. Depends on ad_network.h, the HTTP client and the runtime's clock.
//
// Tests script what an ad does next, per format: completed (the default), never ready, failing
// to load, closed before its end, failing to display; and whether the initialisation answers.

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/ads/ad_network.h"
#include "platform/net/http_request.h"

namespace plat {

enum class SimulatedAdOutcome { Completed, NotReady, FailToLoad, ClosedEarly, DisplayFails };
enum class SimulatedInitOutcome { AsServerSays, NoAnswer };

class SimulatedAdNetwork : public AdNetwork, public std::enable_shared_from_this<SimulatedAdNetwork> {
 public:
  // serverRoot: the content server's address with its download path ("http://host:port/dl/").
  explicit SimulatedAdNetwork(std::string serverRoot);
  ~SimulatedAdNetwork() override;

  void SetMetaData(const std::string& key, const std::string& value) override;
  void SetAdaptersDebug(bool enabled) override { _adaptersDebug = enabled; }
  void ValidateIntegration() override;
  void Init(const std::string& appKey, std::function<void(const std::string& config)> onSuccess,
            std::function<void(const AdError&)> onFailure) override;
  void InitAdQuality(const std::string& appKey) override;
  void LaunchTestSuite() override;

  std::unique_ptr<AdBanner> CreateBanner(const std::string& adUnitId, const AdBannerConfig& config) override;
  std::unique_ptr<AdInterstitial> CreateInterstitial(const std::string& adUnitId) override;
  std::unique_ptr<AdRewarded> CreateRewarded(const std::string& adUnitId) override;

  void Dispatch() override;

  // ---- scripting ----
  // What the next ads of a format ("banner", "interstitial", "rewarded") do, until changed.
  void Script(const std::string& format, SimulatedAdOutcome outcome) { _scripts[format] = outcome; }
  void ScriptInit(SimulatedInitOutcome outcome) { _initOutcome = outcome; }

  // ---- state ----
  // The metadata pairs in the order they were set.
  const std::vector<std::pair<std::string, std::string>>& MetaData() const { return _metaData; }
  bool IsInitRequested() const { return _isInitRequested; }
  bool IsTestSuiteOpen() const { return _isTestSuiteOpen; }
  // The full-screen ad playing ("interstitial" or "rewarded"), empty when none.
  const std::string& PlayingFormat() const { return _playing.format; }

  // Internal to the ad objects.
  struct Slot;
  void LoadSlot(const std::shared_ptr<Slot>& slot);
  void ShowSlot(const std::shared_ptr<Slot>& slot);
  void Queue(std::function<void()> callback) { _queue.push_back(std::move(callback)); }
  SimulatedAdOutcome OutcomeOf(const std::string& format) const;

 private:
  struct Playing {
    std::string format;
    std::shared_ptr<Slot> slot;
    double endsAt = 0;
    bool isCompleted = true;
  };
  struct Pending {
    std::unique_ptr<HttpRequest> request;
    std::function<void(const HttpRequest&)> done;
  };
  void Fetch(const std::string& pathAndQuery, std::function<void(const HttpRequest&)> done);

  std::string _serverRoot;
  std::vector<std::pair<std::string, std::string>> _metaData;
  std::map<std::string, SimulatedAdOutcome> _scripts;
  SimulatedInitOutcome _initOutcome = SimulatedInitOutcome::AsServerSays;
  bool _adaptersDebug = false;
  bool _isInitRequested = false;
  bool _isInitialized = false;
  bool _isTestSuiteOpen = false;
  std::deque<std::function<void()>> _queue;
  std::vector<Pending> _pending;
  Playing _playing;
  int _nextImpression = 1;
};

}  // namespace plat
