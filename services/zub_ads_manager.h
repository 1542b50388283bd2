#pragma once
// ZubAdsManager: the studio's own cross-promotion ads listed by the online parameters: which
// were viewed and completed and how many paced interstitial requests have passed (three app-wide
// preference keys), the priority and the normal pick, and the overlay scene "ZubAdsScene" that
// freezes the game's time and sound while an ad shows. Depends on frame/core/singleton.h, the
// ad record, the preference store's sink interface and the key-value preferences.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/zub_ads_params_on_line.h"
#include "frame/core/singleton.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/routine.h"
#include "profiles/cross_promotion_sink.h"

class ZubAdsManager : public Singleton<ZubAdsManager> {
 public:
  // Preference keys: viewed ids (oldest first), completed ids, paced requests counted.
  static constexpr const char* NAMEPREFS = "zubAdsViewed";
  static constexpr const char* NAMEPREFS_COMPLETED = "zubAdsCompleted";
  static constexpr const char* NAMEPREFS_POSINQUEUE = "zubAdsPosInQueue";
  static constexpr const char* kSceneName = "ZubAdsScene";

  // Replaces the whole list (never stored; the next run asks the server again).
  void SetZubAdsFromParamsOnLine(std::vector<ZubAdsParamsOnLine> ads) { _zubAds = std::move(ads); }
  const std::vector<ZubAdsParamsOnLine>& GetZubAds() const { return _zubAds; }

  // Forgets the ads already shown: both lists emptied, position back to 0.
  void ResetZubAds();

  int GetPosInQueue() const;
  void SetPosInQueue(int position);
  void IncrementPosInQueue();

  // The stored lists; a part that is not a whole decimal number is skipped (logged).
  std::vector<int> GetZubAdsViewed() const;
  std::vector<int> GetZubAdsCompleted() const;
  // Moves the id to the end of the viewed list.
  void AddZubAdsViewed(int id);
  void AddZubAdsCompleted(int id);
  void RemoveZubAdsCompleted(int id);
  // In neither list or in both: not an ad shown whose content never loaded.
  bool IsZubAdsWithoutProblem(int id) const;

  // Counts one paced request, then whether a priority ad is due.
  bool isZubAdsAvailableForDisplayFirst();
  // Whether the normal pick finds an ad (may reshuffle the list).
  bool isZubAdsAvailableForDisplay();
  // The priority pick, else the normal pick; nullopt when none can be shown.
  std::optional<ZubAdsParamsOnLine> GetNextZubAdsToDisplay();
  int GetZubAdsIDForDisplayFirst() const;
  int GetZubAdsIDForDisplay();

  // Opens the overlay when an ad can be shown.
  void ShowZubAds();
  // The overlay is up (from its start until it is closed).
  bool IsAdsEnded() const { return !_adClosed; }
  // The overlay is closed; its routine removes the scene on its next step.
  void AdsCloseEvent() { _adClosed = true; }

  // What the application installs in the preference store: each call reaches the manager of the
  // moment (created on first use), so the store never includes this manager.
  static std::shared_ptr<CrossPromotionSink> PreferenceStoreSink();

  // "1,2,3" of a list of ids, and back (parts that are not numbers skipped).
  static std::string JoinIds(const std::vector<int>& ids);
  static std::vector<int> ParseIds(const std::string& text, const char* key);

 protected:
  // The list lasts the whole run, across scene loads.
  void Awake() override {
    _persistent = true;
    Singleton<ZubAdsManager>::Awake();
  }
  void Start() override;

 private:
  plat::Routine ShowZubAdsScene();
  static bool Contains(const std::vector<int>& ids, int id);

  std::vector<ZubAdsParamsOnLine> _zubAds;
  bool _adClosed = true;
};
