/*
 * Drives simulated ads through one small record per ad, shared by the ad object handed to the
 * game, the requests in flight and the queued callbacks. Calls from the game change that record or
 * start a request. Dispatch then collects finished requests, ends the full-screen ad whose time is
 * up and runs the queue, in that order, so a reply and its callback fall in the same frame.
 * Loading does nothing until the initialisation reply has succeeded. The network must be held by a
 * shared_ptr, since it hands out weak pointers to itself.
 */
#include "platform/ads/simulated_ad_network.h"

#include <nlohmann/json.hpp>

#include "platform/net/form_encoding.h"
#include "platform/net/http.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace plat {

// Outlives its ad object while a request or a queued callback still holds it. The ad object's
// constructor sets the one pointer of its own kind and the other two stay null, so code shared by
// the formats tests each pointer to find whom to notify. A load moves the state from Idle to
// Loading, then to Ready or back to Idle; a full-screen ad goes on to Showing and ends in Idle.
struct SimulatedAdNetwork::Slot {
  enum class State { Idle, Loading, Ready, Showing };
  std::string format;
  std::string adUnitId;
  std::string adId;
  // Seconds on the unscaled clock.
  double duration = 0;
  std::string reward;
  State state = State::Idle;
  bool isShown = false;  // the banner
  // The ad object; cleared when it is destroyed, so queued callbacks find nothing.
  AdBanner* banner = nullptr;
  AdInterstitial* interstitial = nullptr;
  AdRewarded* rewarded = nullptr;
  // Weak, so an ad object kept by the game does not keep the network alive; once the network is
  // gone, Load and Show do nothing.
  std::weak_ptr<SimulatedAdNetwork> network;

  AdInfo Info() const { return {adUnitId, format, adId}; }
};

namespace {

using Slot = SimulatedAdNetwork::Slot;

class SimulatedBanner : public AdBanner {
 public:
  explicit SimulatedBanner(std::shared_ptr<Slot> slot) : _slot(std::move(slot)) { _slot->banner = this; }
  ~SimulatedBanner() override { Destroy(); }
  void Load() override {
    if (auto n = _slot->network.lock(); n && _slot->banner) n->LoadSlot(_slot);
  }
  void Show() override {
    auto n = _slot->network.lock();
    // A banner that is not ready is ignored without a failure callback, unlike the full-screen
    // formats. Showing leaves the state at Ready, so it can be hidden and shown again without
    // another load.
    if (!n || !_slot->banner || _slot->state != Slot::State::Ready) return;
    _slot->isShown = true;
    // The callback holds the slot rather than this, because the banner may be destroyed before the
    // next Dispatch.
    std::shared_ptr<Slot> slot = _slot;
    n->Queue([slot] {
      if (slot->banner && slot->banner->events.onAdDisplayed) slot->banner->events.onAdDisplayed(slot->Info());
    });
  }
  void Hide() override { _slot->isShown = false; }
  // May run twice, once from the game and once from the destructor; the second run changes
  // nothing.
  void Destroy() override {
    _slot->isShown = false;
    _slot->banner = nullptr;
  }
  bool IsShown() const override { return _slot->isShown; }

 private:
  std::shared_ptr<Slot> _slot;
};

class SimulatedInterstitial : public AdInterstitial {
 public:
  explicit SimulatedInterstitial(std::shared_ptr<Slot> slot) : _slot(std::move(slot)) { _slot->interstitial = this; }
  ~SimulatedInterstitial() override { Destroy(); }
  void Load() override {
    if (auto n = _slot->network.lock(); n && _slot->interstitial) n->LoadSlot(_slot);
  }
  bool IsReady() const override { return _slot->interstitial && _slot->state == Slot::State::Ready; }
  void Show() override {
    if (auto n = _slot->network.lock(); n && _slot->interstitial) n->ShowSlot(_slot);
  }
  // Only the link to the object is cut. An interstitial already playing still occupies the screen
  // until its end time, then ends without calling anyone.
  void Destroy() override { _slot->interstitial = nullptr; }

 private:
  std::shared_ptr<Slot> _slot;
};

class SimulatedRewarded : public AdRewarded {
 public:
  explicit SimulatedRewarded(std::shared_ptr<Slot> slot) : _slot(std::move(slot)) { _slot->rewarded = this; }
  ~SimulatedRewarded() override { Destroy(); }
  void Load() override {
    if (auto n = _slot->network.lock(); n && _slot->rewarded) n->LoadSlot(_slot);
  }
  bool IsReady() const override { return _slot->rewarded && _slot->state == Slot::State::Ready; }
  void Show() override {
    if (auto n = _slot->network.lock(); n && _slot->rewarded) n->ShowSlot(_slot);
  }
  void Destroy() override { _slot->rewarded = nullptr; }

 private:
  std::shared_ptr<Slot> _slot;
};

// The load callbacks of a slot, whatever its format.
void LoadedEvent(const Slot& slot) {
  const AdInfo info = slot.Info();
  if (slot.banner && slot.banner->events.onAdLoaded) slot.banner->events.onAdLoaded(info);
  if (slot.interstitial && slot.interstitial->events.onAdLoaded) slot.interstitial->events.onAdLoaded(info);
  if (slot.rewarded && slot.rewarded->events.onAdLoaded) slot.rewarded->events.onAdLoaded(info);
}

void LoadFailedEvent(const Slot& slot, const AdError& error) {
  const AdInfo info = slot.Info();
  if (slot.banner && slot.banner->events.onAdLoadFailed) slot.banner->events.onAdLoadFailed(info, error);
  if (slot.interstitial && slot.interstitial->events.onAdLoadFailed)
    slot.interstitial->events.onAdLoadFailed(info, error);
  // The rewarded format's load failure carries the error alone, without the ad's info.
  if (slot.rewarded && slot.rewarded->events.onAdLoadFailed) slot.rewarded->events.onAdLoadFailed(error);
}

constexpr int kNoFill = 509;
constexpr int kNoConnection = 520;
constexpr int kNotReady = 510;

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(std::string serverRoot) : _serverRoot(std::move(serverRoot)) {
  // Paths are appended directly, so a root ending in "dl" becomes "dl/" and gives "dl/adnet/init".
  // An empty root stays empty.
  if (!_serverRoot.empty() && _serverRoot.back() != '/') _serverRoot += '/';
}

SimulatedAdNetwork::~SimulatedAdNetwork() = default;

void SimulatedAdNetwork::SetMetaData(const std::string& key, const std::string& value) {
  if (_isInitRequested) {
    Log::Warning("[SimulatedAdNetwork] metadata after the start ignored: " + key);
    return;
  }
  _metaData.emplace_back(key, value);
}

void SimulatedAdNetwork::ValidateIntegration() {
  Log::Info("[SimulatedAdNetwork] integration: simulated network, served by " + _serverRoot);
}

void SimulatedAdNetwork::Fetch(const std::string& pathAndQuery, std::function<void(const HttpRequest&)> done) {
  HttpClient* client = Http::Client();
  if (client == nullptr) {
    Log::Error("[SimulatedAdNetwork] no HTTP client: " + pathAndQuery + " not asked");
    return;
  }
  Pending pending;
  // The request is only started here; Dispatch polls it and calls done on the frame it finds it
  // finished.
  pending.request = client->Get(_serverRoot + pathAndQuery, Http::RequestLimits());
  pending.done = std::move(done);
  _pending.push_back(std::move(pending));
}

void SimulatedAdNetwork::Init(const std::string& appKey, std::function<void(const std::string& config)> onSuccess,
                              std::function<void(const AdError&)> onFailure) {
  if (_isInitRequested) {
    Log::Warning("[SimulatedAdNetwork] second start ignored");
    return;
  }
  // Set before the outcome is known, so a later call is ignored even if this one fails, and
  // metadata is closed from here on.
  _isInitRequested = true;
  if (_initOutcome == SimulatedInitOutcome::NoAnswer) return;
  // The handler is stored inside the network's own pending list; a strong pointer there would form
  // a cycle and keep the network alive.
  std::weak_ptr<SimulatedAdNetwork> self = weak_from_this();
  Fetch("adnet/init?appKey=" + FormEscape(appKey), [self, onSuccess, onFailure](const HttpRequest& request) {
    auto network = self.lock();
    if (!network) return;
    if (!request.Succeeded()) {
      // A server that answered keeps its status, so a 404 reply reports code 404; a status of 0 or
      // below becomes kNoConnection.
      const AdError error{request.StatusCode() > 0 ? static_cast<int>(request.StatusCode()) : kNoConnection,
                          request.ErrorText().empty() ? "no answer" : request.ErrorText()};
      network->Queue([onFailure, error] {
        if (onFailure) onFailure(error);
      });
      return;
    }
    // Parsing runs without exceptions: malformed text gives a value that is not an object, so the
    // configuration is empty and the start still counts as a success.
    const nlohmann::json reply = nlohmann::json::parse(request.Text(), nullptr, false);
    const std::string config = reply.is_object() && reply.contains("config") && reply["config"].is_string()
                                   ? reply["config"].get<std::string>()
                                   : std::string();
    // Set before the success callback is delivered, so the game can load ads from inside that
    // callback.
    network->_isInitialized = true;
    network->Queue([onSuccess, config] {
      if (onSuccess) onSuccess(config);
    });
  });
}

void SimulatedAdNetwork::InitAdQuality(const std::string&) {
  Log::Info("[SimulatedAdNetwork] ad quality: on");
}

void SimulatedAdNetwork::LaunchTestSuite() {
  _isTestSuiteOpen = true;
  Log::Info("[SimulatedAdNetwork] test suite: " + std::to_string(_metaData.size()) + " metadata keys, " +
            (_isInitialized ? "started" : "not started"));
}

std::unique_ptr<AdBanner> SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, const AdBannerConfig&) {
  auto slot = std::make_shared<Slot>();
  slot->format = "banner";
  slot->adUnitId = adUnitId;
  slot->network = weak_from_this();
  return std::make_unique<SimulatedBanner>(slot);
}

std::unique_ptr<AdInterstitial> SimulatedAdNetwork::CreateInterstitial(const std::string& adUnitId) {
  auto slot = std::make_shared<Slot>();
  slot->format = "interstitial";
  slot->adUnitId = adUnitId;
  slot->network = weak_from_this();
  return std::make_unique<SimulatedInterstitial>(slot);
}

std::unique_ptr<AdRewarded> SimulatedAdNetwork::CreateRewarded(const std::string& adUnitId) {
  auto slot = std::make_shared<Slot>();
  slot->format = "rewarded";
  slot->adUnitId = adUnitId;
  slot->network = weak_from_this();
  return std::make_unique<SimulatedRewarded>(slot);
}

SimulatedAdOutcome SimulatedAdNetwork::OutcomeOf(const std::string& format) const {
  const auto found = _scripts.find(format);
  // Formats without a script play through normally.
  return found == _scripts.end() ? SimulatedAdOutcome::Completed : found->second;
}

void SimulatedAdNetwork::LoadSlot(const std::shared_ptr<Slot>& slot) {
  // Repeated loads while one is in flight or the ad is on screen are dropped silently. A Ready
  // slot may be loaded again, and the new reply replaces its ad.
  if (!_isInitialized || slot->state == Slot::State::Loading || slot->state == Slot::State::Showing) return;
  slot->state = Slot::State::Loading;
  // Fixed when the load starts; a script changed while the request is in flight affects the next
  // load, not this one.
  const SimulatedAdOutcome outcome = OutcomeOf(slot->format);
  if (outcome == SimulatedAdOutcome::NotReady) return;  // stays loading: never ready, no callback
  std::weak_ptr<SimulatedAdNetwork> self = weak_from_this();
  Fetch("adnet/ad?format=" + slot->format + "&unit=" + FormEscape(slot->adUnitId),
        [self, slot, outcome](const HttpRequest& request) {
          auto network = self.lock();
          if (!network) return;
          const nlohmann::json reply =
              request.Succeeded() ? nlohmann::json::parse(request.Text(), nullptr, false) : nlohmann::json();
          // A reply counts as an ad only if it is an object with a text adId; anything else is
          // treated as no fill.
          const bool isFilled = reply.is_object() && reply.contains("adId") && reply["adId"].is_string();
          // A scripted load failure still sends its request, and the error code follows that
          // request: kNoFill if it succeeded, kNoConnection if it did not.
          if (outcome == SimulatedAdOutcome::FailToLoad || !isFilled) {
            slot->state = Slot::State::Idle;
            const AdError error{request.Succeeded() ? kNoFill : kNoConnection,
                                request.Succeeded() ? "no fill" : "no answer from the ad server"};
            network->Queue([slot, error] { LoadFailedEvent(*slot, error); });
            return;
          }
          slot->adId = reply["adId"].get<std::string>();
          slot->duration = reply.contains("duration") && reply["duration"].is_number() ? reply["duration"].get<double>()
                                                                                       : 5.0;
          slot->reward = reply.contains("reward") && reply["reward"].is_string() ? reply["reward"].get<std::string>()
                                                                                 : std::string();
          // IsReady turns true here, slightly before the loaded callback runs from the queue.
          slot->state = Slot::State::Ready;
          network->Queue([slot] { LoadedEvent(*slot); });
        });
}

void SimulatedAdNetwork::ShowSlot(const std::shared_ptr<Slot>& slot) {
  const SimulatedAdOutcome outcome = OutcomeOf(slot->format);
  // One full-screen ad plays at a time across both formats, so a ready ad is refused while another
  // is on screen.
  if (slot->state != Slot::State::Ready || !_playing.format.empty() || outcome == SimulatedAdOutcome::DisplayFails) {
    const AdError error{kNotReady, slot->state != Slot::State::Ready ? "not ready" : "cannot be displayed"};
    // A refused ready ad is given up and needs a new Load. Other states stay put: a second Show on
    // a playing ad reports "not ready" while the ad plays on.
    if (slot->state == Slot::State::Ready) slot->state = Slot::State::Idle;
    Queue([slot, error] {
      const AdInfo info = slot->Info();
      if (slot->interstitial && slot->interstitial->events.onAdDisplayFailed)
        slot->interstitial->events.onAdDisplayFailed(info, error);
      if (slot->rewarded && slot->rewarded->events.onAdDisplayedFailed)
        slot->rewarded->events.onAdDisplayedFailed(info, error);
    });
    return;
  }
  slot->state = Slot::State::Showing;
  const bool isCompleted = outcome != SimulatedAdOutcome::ClosedEarly;
  // With a 30 second ad shown at time 100, a completed run ends at 130 and one closed early at
  // 115.
  _playing = {slot->format, slot, Time::UnscaledTime() + (isCompleted ? slot->duration : slot->duration / 2),
              isCompleted};
  Log::Info("[SimulatedAdNetwork] " + slot->format + " " + slot->adId + " shown for " +
            std::to_string(static_cast<int>(_playing.endsAt - Time::UnscaledTime())) + " s");
  AdImpressionData impression;
  impression.info = slot->Info();
  impression.allData = nlohmann::json{{"impressionId", _nextImpression++},
                                      {"adUnit", slot->adUnitId},
                                      {"format", slot->format},
                                      {"adId", slot->adId},
                                      {"network", "simulated"}}
                           .dump();
  std::weak_ptr<SimulatedAdNetwork> self = weak_from_this();
  // The impression was built at show time and travels by value. The displayed callback comes
  // first, then the impression data, which is skipped if the network is gone.
  Queue([self, slot, impression] {
    const AdInfo info = slot->Info();
    if (slot->interstitial && slot->interstitial->events.onAdDisplayed) slot->interstitial->events.onAdDisplayed(info);
    if (slot->rewarded && slot->rewarded->events.onAdDisplayed) slot->rewarded->events.onAdDisplayed(info);
    auto network = self.lock();
    if (network && network->onImpressionDataReady) network->onImpressionDataReady(impression);
  });
}

void SimulatedAdNetwork::Dispatch() {
  // Requests that have ended hand over their results (which queue callbacks).
  for (size_t i = 0; i < _pending.size();) {
    if (_pending[i].request && _pending[i].request->IsDone()) {
      // Taken out of the list before its handler runs, so a handler that starts another request
      // cannot disturb the entry in use. The index stays put because the next entry has moved into
      // this place.
      Pending done = std::move(_pending[i]);
      _pending.erase(_pending.begin() + static_cast<long>(i));
      if (done.done) done.done(*done.request);
    } else {
      ++i;
    }
  }
  // The full-screen ad playing ends at its time.
  if (!_playing.format.empty() && Time::UnscaledTime() >= _playing.endsAt) {
    // Playback is cleared before the callbacks run, so a closed handler can show another ready ad
    // at once.
    Playing ended = std::move(_playing);
    _playing = {};
    ended.slot->state = Slot::State::Idle;
    ended.slot->adId.clear();
    std::shared_ptr<Slot> slot = ended.slot;
    const std::string reward = slot->reward;
    const AdInfo info = slot->Info();
    // The reward needs a full run and an ad object that still exists. It is queued ahead of the
    // closing callback, so the game learns of the reward before the ad is reported closed.
    if (ended.isCompleted && slot->rewarded) {
      Queue([slot, info, reward] {
        if (slot->rewarded && slot->rewarded->events.onAdRewarded) slot->rewarded->events.onAdRewarded(info, reward);
      });
    }
    Queue([slot, info] {
      if (slot->interstitial && slot->interstitial->events.onAdClosed) slot->interstitial->events.onAdClosed(info);
      if (slot->rewarded && slot->rewarded->events.onAdClosed) slot->rewarded->events.onAdClosed(info);
    });
  }
  // Callbacks queued by the callbacks themselves wait for the next frame.
  std::deque<std::function<void()>> now;
  // Swapping also keeps the loop valid, since adding to a deque while iterating over it would
  // invalidate its iterators.
  now.swap(_queue);
  for (auto& callback : now) callback();
}

}  // namespace plat
