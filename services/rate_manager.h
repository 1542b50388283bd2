#pragma once
// RateManager: asks the parent, after enough games, to rate the app, and opens the store's
// review page when they accept. Depends on frame/singleton.h and the event channels (the
// rating message goes out on "OnMessage"); the .cpp reads the preference store's rate keys and
// the usage totals, and opens the page through the platform's external-address bridge.
//
// Games played = started + finished games over every world of the active profile. The stored
// threshold ("numMissionForNextAskForRate") is compared only at the manager's first frame.

#include <cstdint>
#include <memory>
#include <string>

#include "frame/core/game_event.h"
#include "frame/core/singleton.h"
#include "platform/runtime/routine.h"

class RateManager : public Singleton<RateManager> {
 public:
  // ---- authored fields ----
  // Threshold of a new install (stored once, never reset).
  int32_t _nbMissionsForAskFirst = 10;
  // Games to wait for after the system's own rating dialog (iOS).
  int32_t _nbMissionsForAskAgainIfRateBySdk = 5;
  // Games to wait for after the parent declined.
  int32_t _nbMissionsForAskAgainIfIgnored = 10;
  // Scheme and host of the iOS store's application pages.
  std::string _iOSStoreAddress = "itms-apps://itunes.apple.com";

  // Seconds between the start and the rating message (or the system dialog).
  static constexpr double kSecondsBeforeAsking = 6.0;

  // The review page of this app on the device's store: on iOS _iOSStoreAddress +
  // "/us/app/id" + the store id + "?mt=8&action=write-review", elsewhere
  // "market://details?id=" + the application id. Empty when the id is unknown.
  std::string GetStoreReviewURL() const;

  // Games played in the active profile (started + finished over every world).
  static int32_t GetGamesPlayed();

  // "OnAskForRateBySDK": the system dialog is wanted at the next start.
  void OnAskForRateBySDK();
  // "OnAskForRate": true rates now (never asked again, the review page opens); false asks
  // again after _nbMissionsForAskAgainIfIgnored more games.
  void OnAskForRate(bool isRating);

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  // The first-frame decision, once the preference store is ready.
  plat::Routine CheckAtStart();
  // Waits, then raises the rating message.
  plat::Routine AskForRate();
  // Waits, clears the system-dialog flag, then moves the threshold (iOS) or raises the
  // rating message (elsewhere).
  plat::Routine AskForRateBySDK();
  void RaiseRatingMessage();

  std::shared_ptr<MessageGameEvent> _OnMessage;
  std::shared_ptr<VoidGameEvent> _OnAskForRateBySDK;
  std::shared_ptr<BoolGameEvent> _OnAskForRate;
};
