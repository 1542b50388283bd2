/*
 * Keeps the history of cross-promotion ads in PlayerPrefs, picks the next ad from _zubAds and
 * holds the game still while the overlay scene shows it. Two stored id lists steer the picks: the
 * viewed list, latest last, and the completed list; an ad found in only one of them is passed
 * over. A stored queue position, raised by isZubAdsAvailableForDisplayFirst, decides when a
 * priority ad is due. ShowZubAds only checks that something can be shown and loads the scene;
 * GetNextZubAdsToDisplay makes the actual choice.
 */
#include "services/zub_ads_manager.h"

#include <algorithm>
#include <charconv>

#include "frame/core/extension_methods.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/runtime/time.h"

namespace {

// Forwards the preference store's calls to the manager of the moment.
class ManagerSink : public CrossPromotionSink {
 public:
  // The manager is looked up at each call, so the sink may be made before the manager exists or
  // outlive it; calls made without one are dropped.
  void ResetZubAds() override {
    if (ZubAdsManager* ads = ZubAdsManager::Instance()) ads->ResetZubAds();
  }
  void SetZubAdsFromParamsOnLine(std::vector<ZubAdsParamsOnLine> ads) override {
    if (ZubAdsManager* manager = ZubAdsManager::Instance()) manager->SetZubAdsFromParamsOnLine(std::move(ads));
  }
};

}  // namespace

std::shared_ptr<CrossPromotionSink> ZubAdsManager::PreferenceStoreSink() { return std::make_shared<ManagerSink>(); }

// ---- the stored lists ----------------------------------------------------------------------------

void ZubAdsManager::Start() {
  // Only missing keys are written, so the history of earlier sessions survives a start.
  // ResetZubAds is the one that overwrites it.
  if (!plat::PlayerPrefs::HasKey(NAMEPREFS)) plat::PlayerPrefs::SetString(NAMEPREFS, "");
  if (!plat::PlayerPrefs::HasKey(NAMEPREFS_COMPLETED)) plat::PlayerPrefs::SetString(NAMEPREFS_COMPLETED, "");
  if (!plat::PlayerPrefs::HasKey(NAMEPREFS_POSINQUEUE)) plat::PlayerPrefs::SetInt(NAMEPREFS_POSINQUEUE, 0);
}

void ZubAdsManager::ResetZubAds() {
  plat::PlayerPrefs::SetString(NAMEPREFS, "");
  plat::PlayerPrefs::SetString(NAMEPREFS_COMPLETED, "");
  plat::PlayerPrefs::SetInt(NAMEPREFS_POSINQUEUE, 0);
}

int ZubAdsManager::GetPosInQueue() const { return plat::PlayerPrefs::GetInt(NAMEPREFS_POSINQUEUE, 0); }
void ZubAdsManager::SetPosInQueue(int position) { plat::PlayerPrefs::SetInt(NAMEPREFS_POSINQUEUE, position); }
void ZubAdsManager::IncrementPosInQueue() { SetPosInQueue(GetPosInQueue() + 1); }

// The inverse of ParseIds: 3 and 7 give "3,7", and an empty list gives an empty text.
std::string ZubAdsManager::JoinIds(const std::vector<int>& ids) {
  std::string text;
  for (size_t i = 0; i < ids.size(); ++i) {
    if (i > 0) text += ',';
    text += std::to_string(ids[i]);
  }
  return text;
}

std::vector<int> ZubAdsManager::ParseIds(const std::string& text, const char* key) {
  std::vector<int> ids;
  size_t start = 0;
  // The test is <= so that an empty text or a trailing comma ends in one empty part, which is
  // skipped. "3,,x,7" gives 3 and 7 and logs the x.
  while (start <= text.size()) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view part(text.data() + start, end - start);
    if (!part.empty()) {
      int id = 0;
      const auto [last, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
      // A number too large for int or followed by other characters is logged and left out; the
      // remaining ids are still read.
      if (ec == std::errc() && last == part.data() + part.size()) {
        ids.push_back(id);
      } else {
        plat::Log::Warning("Attention: identifiant de pub illisible dans " + std::string(key) + " : \"" +
                           std::string(part) + "\"");
      }
    }
    start = end + 1;
  }
  return ids;
}

bool ZubAdsManager::Contains(const std::vector<int>& ids, int id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

std::vector<int> ZubAdsManager::GetZubAdsViewed() const {
  return ParseIds(plat::PlayerPrefs::GetString(NAMEPREFS, ""), NAMEPREFS);
}

std::vector<int> ZubAdsManager::GetZubAdsCompleted() const {
  return ParseIds(plat::PlayerPrefs::GetString(NAMEPREFS_COMPLETED, ""), NAMEPREFS_COMPLETED);
}

void ZubAdsManager::AddZubAdsViewed(int id) {
  std::vector<int> ids = GetZubAdsViewed();
  // Removing the id before adding it again keeps it unique and moves it to the end: 4,7,9 with 7
  // viewed again becomes 4,9,7. GetZubAdsIDForDisplay relies on the last entry being the latest
  // ad.
  std::erase(ids, id);
  ids.push_back(id);
  plat::PlayerPrefs::SetString(NAMEPREFS, JoinIds(ids));
}

void ZubAdsManager::AddZubAdsCompleted(int id) {
  std::vector<int> ids = GetZubAdsCompleted();
  // Order has no meaning in this list, so an id already there stays in place and nothing is
  // written.
  if (Contains(ids, id)) return;
  ids.push_back(id);
  plat::PlayerPrefs::SetString(NAMEPREFS_COMPLETED, JoinIds(ids));
}

void ZubAdsManager::RemoveZubAdsCompleted(int id) {
  std::vector<int> ids = GetZubAdsCompleted();
  if (!Contains(ids, id)) return;
  std::erase(ids, id);
  plat::PlayerPrefs::SetString(NAMEPREFS_COMPLETED, JoinIds(ids));
}

bool ZubAdsManager::IsZubAdsWithoutProblem(int id) const {
  // True when the id is in both lists or in neither. An ad that was started but not completed is
  // in the viewed list alone and gives false.
  return Contains(GetZubAdsViewed(), id) == Contains(GetZubAdsCompleted(), id);
}

// ---- the picks ----------------------------------------------------------------------------------

int ZubAdsManager::GetZubAdsIDForDisplayFirst() const {
  // An ad is due once the stored position has reached its own: with position 3, ads placed at 1 to
  // 3 qualify and one at 4 does not. Among those, the first unseen one in the list's order wins,
  // not the one with the lowest position.
  const int position = GetPosInQueue();
  const std::vector<int> viewed = GetZubAdsViewed();
  for (const ZubAdsParamsOnLine& ad : _zubAds) {
    if (ad.adsID <= 0) continue;
    if (ad.adsPosInQueue <= position && !Contains(viewed, ad.adsID) && IsZubAdsWithoutProblem(ad.adsID))
      return ad.adsID;
  }
  return 0;
}

// Tries unseen ads first, then a random one other than the last shown, then the last shown itself.
// With ads 4 and 7 both completed and 7 shown last, the result is 4; if 7 is the only ad, it is
// shown again. 0 means none.
int ZubAdsManager::GetZubAdsIDForDisplay() {
  if (_zubAds.empty()) return 0;
  const std::vector<int> viewed = GetZubAdsViewed();
  for (const ZubAdsParamsOnLine& ad : _zubAds)
    if (ad.adsID > 0 && !Contains(viewed, ad.adsID) && IsZubAdsWithoutProblem(ad.adsID)) return ad.adsID;
  // Reorders _zubAds itself, so later searches see the new order and two calls in a row may give
  // different ids.
  ExtensionMethods::Shuffle(_zubAds);
  const bool hasLast = !viewed.empty();
  const int last = hasLast ? viewed.back() : 0;
  for (const ZubAdsParamsOnLine& ad : _zubAds)
    if (ad.adsID > 0 && (!hasLast || ad.adsID != last) && IsZubAdsWithoutProblem(ad.adsID)) return ad.adsID;
  for (const ZubAdsParamsOnLine& ad : _zubAds)
    if (ad.adsID > 0 && IsZubAdsWithoutProblem(ad.adsID)) return ad.adsID;
  return 0;
}

bool ZubAdsManager::isZubAdsAvailableForDisplayFirst() {
  // Asking moves the queue forward and stores the new position, so each call counts as one
  // occasion, whatever the answer.
  IncrementPosInQueue();
  return GetZubAdsIDForDisplayFirst() > 0;
}

bool ZubAdsManager::isZubAdsAvailableForDisplay() { return GetZubAdsIDForDisplay() > 0; }

// Returns a copy, so the overlay's ad does not change when the list is shuffled or replaced.
std::optional<ZubAdsParamsOnLine> ZubAdsManager::GetNextZubAdsToDisplay() {
  int id = GetZubAdsIDForDisplayFirst();
  if (id > 0) {
    plat::Log::Info("id zubAds Prioritaire " + std::to_string(id));
  } else {
    id = GetZubAdsIDForDisplay();
    plat::Log::Info("id zubAds " + std::to_string(id));
  }
  if (id > 0)
    for (const ZubAdsParamsOnLine& ad : _zubAds)
      if (ad.adsID == id) return ad;
  plat::Log::Info("zubAds non dispo");
  return std::nullopt;
}

// ---- the overlay --------------------------------------------------------------------------------

void ZubAdsManager::ShowZubAds() {
  // Testing the general pick is enough: an ad that qualifies as a priority one is unseen and also
  // passes the first search there.
  if (GetZubAdsIDForDisplay() <= 0) {
    plat::Log::Error("Erreur: tentative de charger ZubAds sans pub dispo");
    return;
  }
  // Refuses a second overlay while one is up, which would load the scene twice.
  if (!_adClosed) {
    plat::Log::Warning("Attention: une pub maison est déjà affichée");
    return;
  }
  StartRoutine(ShowZubAdsScene());
}

plat::Routine ZubAdsManager::ShowZubAdsScene() {
  // Cleared before the scene loads, because the controller may close in its own Start when there
  // is no ad.
  _adClosed = false;
  plat::Runtime& runtime = plat::Runtime::Current();
  runtime.Scenes().LoadSceneAsync(kSceneName, plat::LoadSceneMode::Additive);
  // Game time stops here, which is why the controller counts in unscaled time.
  plat::Time::SetTimeScale(0);
  runtime.SetAudioPaused(true);
  // Waits frame by frame, since a wait in game time would not end at scale 0. Time and sound come
  // back only after _adClosed is set, so every way out of the overlay has to lead to it.
  while (!_adClosed) {
    plat::NextFrame nextFrame;
    co_await nextFrame;
  }
  plat::Runtime::Current().Scenes().UnloadSceneAsync(kSceneName);
  plat::Time::SetTimeScale(1);
  plat::Runtime::Current().SetAudioPaused(false);
}
