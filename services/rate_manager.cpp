/*
 * Decides once, at the manager's start, whether a rating message is due, and later handles the
 * parent's reply. CheckAtStart waits for the store, then picks the system-dialog path, the
 * ordinary path or nothing; both paths wait before acting. The message leaves on OnMessage and the
 * reply comes in on OnAskForRate, where the threshold moves on or asking is switched off. The
 * threshold and both flags live in the preference store, not in this object.
 */
#include "services/rate_manager.h"

#include <algorithm>
#include <functional>
#include <limits>

#include "frame/core/so_manager.h"
#include "platform/runtime/device.h"
#include "platform/runtime/external_url.h"
#include "platform/runtime/log.h"
#include "platform/runtime/ref.h"
#include "profiles/preferences_manager.h"
#include "services/message.h"
#include "services/statistics_usage_manager.h"

namespace {

// a + b held within int32_t (a threshold never wraps round to a negative number).
int32_t ClampedSum(int32_t a, int32_t b) {
  // Added in 64 bits, because a signed 32-bit overflow is undefined; 2147483647 + 5 stays at
  // 2147483647.
  const int64_t sum = static_cast<int64_t>(a) + b;
  return static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

bool IsIOS() { return plat::Device::Info().platform == plat::RuntimePlatform::IPhonePlayer; }

PreferencesManager* RunningStore() {
  return PreferencesManager::IsInstanceExist() ? PreferencesManager::Instance() : nullptr;
}

}  // namespace

// ---- lifecycle --------------------------------------------------------------------------------

void RateManager::OnAwake() {
  _OnMessage = SOManager::Channel<MessageGameEvent>("OnMessage");
  _OnAskForRateBySDK = SOManager::Channel<VoidGameEvent>("OnAskForRateBySDK");
  _OnAskForRate = SOManager::Channel<BoolGameEvent>("OnAskForRate");
}

void RateManager::OnEnable() {
  if (_OnAskForRateBySDK) _OnAskForRateBySDK->AddListener(this, &RateManager::OnAskForRateBySDK);
  if (_OnAskForRate) _OnAskForRate->AddListener(this, &RateManager::OnAskForRate);
}

void RateManager::OnDisable() {
  if (_OnAskForRateBySDK) _OnAskForRateBySDK->RemoveListener(this, &RateManager::OnAskForRateBySDK);
  if (_OnAskForRate) _OnAskForRate->RemoveListener(this, &RateManager::OnAskForRate);
}

void RateManager::Start() { StartRoutine(CheckAtStart()); }

// ---- the first-frame decision -----------------------------------------------------------------

plat::Routine RateManager::CheckAtStart() {
  PreferencesManager* store = RunningStore();
  if (!store) {
    plat::Log::Warning("RateManager: no preference store, no rating request");
    co_return;
  }
  if (!store->isPreferencesInitOk) {
    // The profile is normally loaded by now; the counts of a profile still loading read 0.
    const plat::Ref<PreferencesManager> ref = store->RefAs<PreferencesManager>();
    // Also true once the store is gone, otherwise the wait would never end; the pointer is
    // therefore read again from the ref afterwards.
    const std::function<bool()> ready = [ref] { return !ref.IsAlive() || ref.Get()->isPreferencesInitOk; };
    plat::WaitUntil waitReady(ready);
    co_await waitReady;
    store = ref.Get();
    if (!store) co_return;
  }

  // Must come before the comparison below, which on a new install would otherwise read a threshold
  // not yet set.
  PreferencesManager::InitNumMissionForNextAskForRate(_nbMissionsForAskFirst);
  // Tested first, so a pending system request is served even when the ordinary one is switched off
  // or its threshold is not reached.
  if (PreferencesManager::IsNeedAskForRateBySDK()) {
    StartRoutine(AskForRateBySDK());
    co_return;
  }
  if (!PreferencesManager::IsNeedAskForRate()) co_return;
  // The comparison is strict: with a threshold of 10, a total of 10 stays quiet and 11 asks. A
  // game that was started and finished adds two to the total.
  if (store->GetNumMissionForNextAskForRate() < GetGamesPlayed()) StartRoutine(AskForRate());
}

plat::Routine RateManager::AskForRate() {
  plat::WaitForSeconds wait(kSecondsBeforeAsking);
  co_await wait;
  RaiseRatingMessage();
}

plat::Routine RateManager::AskForRateBySDK() {
  plat::WaitForSeconds wait(kSecondsBeforeAsking);
  co_await wait;
  // Cleared only after the wait, so if the routine is stopped before then the flag is still set at
  // the next start.
  PreferencesManager::SetNeedAskForRateBySDK(false);
  if (IsIOS()) {
    // The system shows its own rating dialog; ask again later on our side.
    plat::Log::Info("RateManager: system rating dialog requested");
    // With a total of 12 and the default 5 the threshold becomes 17, so the next ordinary message
    // needs a total of at least 18.
    PreferencesManager::SetNumMissionForNextAskForRate(ClampedSum(GetGamesPlayed(), _nbMissionsForAskAgainIfRateBySdk));
  } else {
    RaiseRatingMessage();
  }
}

void RateManager::RaiseRatingMessage() {
  if (!_OnMessage) {
    plat::Log::Warning("RateManager: no \"OnMessage\" channel, rating request not shown");
    return;
  }
  _OnMessage->Raise(std::make_shared<Message>(MessageType::AskForRate, MessageReloadOnClose::No));
}

// ---- answers ----------------------------------------------------------------------------------

void RateManager::OnAskForRateBySDK() { PreferencesManager::SetNeedAskForRateBySDK(true); }

void RateManager::OnAskForRate(bool isRating) {
  if (!isRating) {
    // Counted from the total at the moment of the refusal, not from the old threshold: at 14 with
    // the default 10 it becomes 24.
    PreferencesManager::SetNumMissionForNextAskForRate(ClampedSum(GetGamesPlayed(), _nbMissionsForAskAgainIfIgnored));
    return;
  }
  // Stored before the address is looked up, so the message stays off even when no page can be
  // opened.
  PreferencesManager::SetNeedAskForRate(false);
  const std::string url = GetStoreReviewURL();
  if (url.empty()) {
    plat::Log::Warning("RateManager: no store id for this app, review page not opened");
    return;
  }
  plat::ExternalUrl::Open(url);
}

// ---- addresses and counts ---------------------------------------------------------------------

std::string RateManager::GetStoreReviewURL() const {
  if (IsIOS()) {
    PreferencesManager* store = RunningStore();
    const std::string storeId = store ? store->GetAppIDiOS() : std::string();
    if (storeId.empty()) return "";
    std::string base = _iOSStoreAddress;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/us/app/id" + storeId + "?mt=8&action=write-review";
  }
  const std::string& appId = plat::Device::Info().applicationIdentifier;
  if (appId.empty()) return "";
  return "market://details?id=" + appId;
}

int32_t RateManager::GetGamesPlayed() {
  StatisticsUsageManager* stats = StatisticsUsageManager::Instance();
  if (!stats) return 0;
  return ClampedSum(stats->GetTotalOfStartedWorlds(), stats->GetTotalOfFinishedWorlds());
}
