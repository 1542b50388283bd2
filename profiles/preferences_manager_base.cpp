// PreferencesManagerBase: start-up, app-wide keys, profiles, device defaults, other apps.
// The per-profile values and album records are in preferences_manager_base_profile_data.cpp.

#include "profiles/preferences_manager_base.h"

#include <algorithm>
#include <climits>
#include <filesystem>
#include <random>
#include <set>
#include <string_view>
#include <system_error>

#include "frame/device/can_open_url.h"
#include "frame/core/game_state_manager.h"
#include "platform/runtime/device.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/quality_settings.h"
#include "profiles/album_photo_utils.h"
#include "profiles/album_recorded_audio_utils.h"
#include "profiles/file_manager.h"

namespace {

// Key names of the two service flags that start-up clears (read by nothing yet).
const char* const kAttributionFlagKey = "isAttributionServiceEnabled";
const char* const kPushNotificationFlagKey = "isPushNotificationServiceEnabled";

// Compared with a strict less-than in Init: a device reporting 999 MB is low on memory, one
// reporting 1000 MB is not.
constexpr int kLowMemoryBelowMB = 1000;
// Measured in pixels against the longer side of the screen, with the limit itself counting as
// large.
constexpr float kLargeScreenSide = 1920.0f;
constexpr int kHighestGraphicsTier = 3;

// A boolean key: true when it holds 1. With storeDefault, an absent key is stored first.
bool GetFlag(const std::string& key, bool whenAbsent, bool storeDefault) {
  // With storeDefault the default is written and then read back below, so a first call with
  // whenAbsent true stores 1 and returns true. Without it an absent key stays absent, and a later
  // change of the default in the code would still take effect.
  if (!plat::PlayerPrefs::HasKey(key)) {
    if (!storeDefault) return whenAbsent;
    plat::PlayerPrefs::SetInt(key, whenAbsent ? 1 : 0);
  }
  // Only the exact value 1 reads as true; a key holding 2 or -1 is false.
  return plat::PlayerPrefs::GetInt(key, 0) == 1;
}
void SetFlag(const std::string& key, bool on) { plat::PlayerPrefs::SetInt(key, on ? 1 : 0); }

// What a data-folder entry is of a profile, with the profile's id: "user_<id>.save" (its save
// file), "user_<id>.save.bad..." (a copy kept aside), "user_<id>.save.bak" and
// "user_<id>.save.sum" (its backup and checksum) or "user_<id>" (its folder). None for any
// other name, for an id written otherwise than in plain decimal and for an id out of range.
enum class ProfileEntry { None, SaveFile, Other };
// Reads the name from left to right: the prefix, the run of digits, then the rest, which decides
// the kind. For "user_12.save", end stops at 7, digits is 2, rest is ".save" and id becomes 12. On
// a None result id stays 0, so callers must test the kind first.
ProfileEntry ParseProfileEntry(const std::string& name, int32_t& id) {
  id = 0;
  const std::string prefix = "user_";
  if (name.compare(0, prefix.size(), prefix) != 0) return ProfileEntry::None;
  std::size_t end = prefix.size();
  while (end < name.size() && name[end] >= '0' && name[end] <= '9') ++end;
  const std::size_t digits = end - prefix.size();
  // At most nine digits, so the value fits a long even where that has 32 bits and std::stol cannot
  // throw. A leading zero is refused because SaveFileName never writes one: "user_012.save" would
  // otherwise pass for profile 12.
  if (digits == 0 || digits > 9 || name[prefix.size()] == '0') return ProfileEntry::None;
  const std::string rest = name.substr(end);
  // The ".save.bad" test looks at the first nine characters only, so a longer ending after it is
  // accepted; the backup and checksum suffixes must match to the end.
  const bool isCompanion = rest.compare(0, 9, ".save.bad") == 0 || rest == std::string(".save") + FileManager::kBackupSuffix ||
                           rest == std::string(".save") + FileManager::kChecksumSuffix;
  const ProfileEntry kind = rest == ".save"                    ? ProfileEntry::SaveFile
                            : (rest.empty() || isCompanion) ? ProfileEntry::Other
                                                              : ProfileEntry::None;
  if (kind == ProfileEntry::None) return kind;
  const long value = std::stol(name.substr(prefix.size(), digits));
  // Checked before id is assigned, so an id above the limit never reaches the highest id from
  // which new ids are counted.
  if (value > PreferencesManagerBase::kMaxUserId) return ProfileEntry::None;
  id = static_cast<int32_t>(value);
  return kind;
}

// A number unlikely to repeat between installations, independent of the game's seeded source.
int DrawInstallationNumber() {
  std::random_device device;
  // Both bounds are included, which gives 100000 possible numbers.
  std::uniform_int_distribution<int> draw(0, 99999);
  return draw(device);
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------

void PreferencesManagerBase::Awake() {
  // Set before the base class's Awake runs, so the flag is already in place there.
  _persistent = true;
  Singleton<PreferencesManagerBase>::Awake();
}

// The id provider is handed over before Init starts, because Init scans, loads and saves through
// the same file manager.
void PreferencesManagerBase::OnAwake() {
  if (FileManager* files = FileManager::Instance()) {
    // The lambda holds a reference object and asks it for the store on each call, not a raw this:
    // the file manager may still call it after the store is gone, and then gets 0, which is no
    // profile's id.
    files->SetCurrentUserProvider([self = RefAs<PreferencesManagerBase>()]() -> int32_t {
      const PreferencesManagerBase* store = self.Get();
      return store ? store->currentUserId : 0;
    });
  }
  StartRoutine(Init());
}

void PreferencesManagerBase::OnDestroy() {
  // The optional has a value only when Init changed the logging state, so a store that never
  // touched logging restores nothing.
  if (_logEnabledBeforeStart) plat::Log::SetEnabled(*_logEnabledBeforeStart);
}

// ---- start-up -----------------------------------------------------------------------------

plat::Routine PreferencesManagerBase::Init() {
  const plat::DeviceInfo& device = plat::Device::Info();
  // 1. Logging only in a debug build.
  if (logOnlyInDebugBuild) {
    // The former state is remembered before it is overwritten; OnDestroy puts it back.
    _logEnabledBeforeStart = plat::Log::IsEnabled();
    plat::Log::SetEnabled(device.isDebugBuild);
  }

  // 2. Device facts.
  originalScreenSize = {static_cast<float>(plat::QualitySettings::ScreenWidth()),
                        static_cast<float>(plat::QualitySettings::ScreenHeight())};
  // This and the screen size above are inputs of DetectDeviceParams, so both must be set before
  // the first profile is created or started again further down.
  isLowMemoryDevice = device.systemMemorySizeMB < kLowMemoryBelowMB;
  // Kept before the application changes them: ResetVsyncCountAndTargetFrameRate returns to these
  // two values.
  _originalVsyncCount = plat::QualitySettings::VSyncCount();
  _originalTargetFrameRate = plat::QualitySettings::TargetFrameRate();
  appVersion = device.appVersion;
  // Must be read before the key is overwritten below, as it is the only trace of the version that
  // ran last. With no key it equals appVersion, so no update is detected.
  bakAppVersion = plat::PlayerPrefs::HasKey("appVersion") ? plat::PlayerPrefs::GetString("appVersion") : appVersion;

  // 3.
  plat::Log::Info("graphicsTier: " + std::to_string(device.graphicsTier) +
                  ", systemMemorySize: " + std::to_string(device.systemMemorySizeMB) +
                  ", graphicsMemorySize: " + std::to_string(device.graphicsMemorySizeMB));

  // 4. The localisation system decides the locale new profiles are given.
  std::shared_ptr<plat::AsyncOperation> localization = plat::Localization::InitializationOperation();
  // The rest of start-up runs only once this has completed. Loading a profile compares its
  // language with the known locales, and a new profile copies the selected one, so neither can
  // come earlier.
  co_await localization;

  // 5.
  plat::PlayerPrefs::SetInt(kAttributionFlagKey, 0);
  plat::PlayerPrefs::SetInt(kPushNotificationFlagKey, 0);

  // Taken before a profile can be created, so it shows what earlier runs left. The list is sorted,
  // which makes front() the lowest id.
  const std::vector<int32_t> profilesOnDisk = ScanProfilesOnDisk().saveFiles;
  if (!plat::PlayerPrefs::HasKey("isFirstLaunch") && !profilesOnDisk.empty()) {
    // The keys are gone (a damaged or deleted preference file) but the profiles are there:
    // they are adopted, the lowest opens, and no profile is made.
    plat::Log::Warning("Attention: préférences perdues, " + std::to_string(profilesOnDisk.size()) +
                       " profil(s) trouvé(s), ouverture du profil " + std::to_string(profilesOnDisk.front()));
    plat::PlayerPrefs::SetString("appVersion", appVersion);
    plat::PlayerPrefs::SetInt("currentUserId", profilesOnDisk.front());
    // Storing this key sends the next test into the later-launch branch, where the adopted profile
    // is opened; without it a new profile would be created beside the old ones.
    plat::PlayerPrefs::SetInt("isFirstLaunch", 0);
    // Forces the two versions to be equal, so an adoption is not taken for an update even when the
    // "appVersion" key had survived.
    bakAppVersion = appVersion;
  }
  if (plat::PlayerPrefs::HasKey("isFirstLaunch")) {
    // 6. A later launch.
    isFirstLaunch = false;
    plat::PlayerPrefs::SetInt("isFirstLaunch", 0);
    // Comes before StartUpUserId, which may create a profile and then counts from lastUserId.
    RecoverLastUserId();
    currentUserId = StartUpUserId(plat::PlayerPrefs::GetInt("currentUserId", 0));
    ChangeCurrentUser(currentUserId);
    // Only a difference is tested, not an order, so going back to an older version also counts as
    // an update.
    if (appVersion != bakAppVersion) {
      isFirstLaunchSinceUpdate = true;
      plat::PlayerPrefs::SetString("appVersion", appVersion);
    } else {
      isFirstLaunchSinceUpdate = false;
    }
    // Counted after the profile is loaded, as loading replaces the values of the record. A profile
    // that was just started again has 1 from InitSaveGameForUserId and reaches 2 here.
    currentSaveGame->numberOfAppLaunch += 1;
    SaveCurrentSaveGame();
  } else {
    // 7. The first launch of the installation.
    isFirstLaunch = true;
    // A first launch sets both flags, so code that tests for an update also runs on a new
    // installation. Code that must tell the two apart has to test isFirstLaunch first, as the log
    // at the end does.
    isFirstLaunchSinceUpdate = true;
    plat::PlayerPrefs::SetInt("isFirstLaunch", 1);
    plat::PlayerPrefs::SetString("appVersion", appVersion);
    // The two numbers are joined as text, not added: ticks ending in 700 and a draw of 42 give an
    // id ending in 70042. The draw is not padded, so the length varies.
    plat::PlayerPrefs::SetString("UniqueAppID", std::to_string(plat::Device::UtcNowTicks()) +
                                                    std::to_string(DrawInstallationNumber()));
    // CreateNewUser writes the save file and ChangeCurrentUser then loads it, so the first launch
    // opens its profile by the same path as later ones.
    const int32_t id = CreateNewUser();
    ChangeCurrentUser(id);
    plat::PlayerPrefs::SetInt("currentUserId", id);
    // Written explicitly because the getter takes an absent key as true.
    plat::PlayerPrefs::SetInt("isNeedDisplayPrivacy", 0);
  }

  // 8.
  SavePreferences();
  // isFirstLaunch is tested first, since isFirstLaunchSinceUpdate is true on a first launch too.
  if (isFirstLaunch) {
    plat::Log::Info("Nouveau lancement, app version " + appVersion);
  } else if (isFirstLaunchSinceUpdate) {
    plat::Log::Info("Mise à jour, app version " + bakAppVersion + " vers " + appVersion);
  }
}

// ---- app-wide keys ------------------------------------------------------------------------

bool PreferencesManagerBase::IsAutoFPS() { return GetFlag("isAutoFPS", false, false); }
void PreferencesManagerBase::SetAutoFPS(bool on) { SetFlag("isAutoFPS", on); }
// The getters that pass true as the last argument write their default on the first read, so a mere
// query can create the key.
bool PreferencesManagerBase::IsNeedAskForRate() { return GetFlag("isNeedAskForRate", true, true); }
void PreferencesManagerBase::SetNeedAskForRate(bool on) { SetFlag("isNeedAskForRate", on); }
bool PreferencesManagerBase::IsNeedAskForRateBySDK() { return GetFlag("isNeedAskForRateBySDK", false, true); }
void PreferencesManagerBase::SetNeedAskForRateBySDK(bool on) { SetFlag("isNeedAskForRateBySDK", on); }

void PreferencesManagerBase::InitNumMissionForNextAskForRate(int32_t n) {
  // A number already stored is kept, even 0, so this can be called on each launch without
  // restarting the count.
  if (!plat::PlayerPrefs::HasKey("numMissionForNextAskForRate")) SetNumMissionForNextAskForRate(n);
}
void PreferencesManagerBase::SetNumMissionForNextAskForRate(int32_t n) {
  plat::PlayerPrefs::SetInt("numMissionForNextAskForRate", n);
}
int32_t PreferencesManagerBase::GetNumMissionForNextAskForRate() {
  return plat::PlayerPrefs::GetInt("numMissionForNextAskForRate", 0);
}

bool PreferencesManagerBase::IsNeedDisplayPrivacy() { return GetFlag("isNeedDisplayPrivacy", true, true); }
void PreferencesManagerBase::SetNeedDisplayPrivacy(bool on) { SetFlag("isNeedDisplayPrivacy", on); }
int32_t PreferencesManagerBase::GetIdNews() { return plat::PlayerPrefs::GetInt("idNews", 0); }
void PreferencesManagerBase::SetIdNews(int32_t id) { plat::PlayerPrefs::SetInt("idNews", id); }
int32_t PreferencesManagerBase::GetLastIdNews() { return plat::PlayerPrefs::GetInt("lastIdNews", 0); }
void PreferencesManagerBase::SetLastIdNews(int32_t id) { plat::PlayerPrefs::SetInt("lastIdNews", id); }

bool PreferencesManagerBase::IsVideoAvailable() { return GetFlag("isVideoAvailable", false, true); }
void PreferencesManagerBase::SetVideoAvailable(bool on) { SetFlag("isVideoAvailable", on); }
bool PreferencesManagerBase::IsAllMissionsUnlockedForDebug() {
  return GetFlag("IsAllMissionsUnlockedForDebug", false, true);
}
void PreferencesManagerBase::SetAllMissionsUnlockedForDebug(bool on) { SetFlag("IsAllMissionsUnlockedForDebug", on); }
bool PreferencesManagerBase::IsToujoursJouerMissionCommePremiereFoisForDebug() {
  return GetFlag("isToujoursJouerMissionCommePremiereFoisForDebug", false, true);
}
void PreferencesManagerBase::SetToujoursJouerMissionCommePremiereFoisForDebug(bool on) {
  SetFlag("isToujoursJouerMissionCommePremiereFoisForDebug", on);
}

std::string PreferencesManagerBase::GetUniqueAppID() { return plat::PlayerPrefs::GetString("UniqueAppID"); }

// The values are stored as given, not reduced to 0 or 1;
// PreferencesManager::isGamesAvailableOnStore takes a value above 0 as available.
void PreferencesManagerBase::SetGamesAvailabilityOnStore(int32_t animal, int32_t dino, int32_t conte, int32_t pet) {
  plat::PlayerPrefs::SetInt("isGameAnimalAvailable", animal);
  plat::PlayerPrefs::SetInt("isGameDinoAvailable", dino);
  plat::PlayerPrefs::SetInt("isGameConteAvailable", conte);
  plat::PlayerPrefs::SetInt("isGamePetAvailable", pet);
}

// ---- profiles -----------------------------------------------------------------------------

std::string PreferencesManagerBase::SaveFileName(int32_t id) { return "user_" + std::to_string(id) + ".save"; }

// Reserves an id, creates the folders, fills the record in memory, then writes it and refreshes
// the list. It does not make the profile active; callers do that with ChangeCurrentUser. Returns 0
// when no id is free.
int32_t PreferencesManagerBase::CreateNewUser() {
  // After the stored id and after everything on disk: a lost or stale "lastUserId" never
  // hands out the id of a profile that is still there.
  const ProfilesOnDisk onDisk = ScanProfilesOnDisk();
  // With lastUserId 3 and a highest id of 5 on disk, the new id is 6; with 7 and 5 it is 8, so the
  // ids of deleted profiles are not handed out again while the range lasts. The clamp turns a
  // negative value into 0.
  int32_t id = std::max(std::clamp(lastUserId, 0, kMaxUserId), onDisk.highestId) + 1;
  if (id > kMaxUserId) {
    id = 0;
    // Looks for the lowest id that nothing on disk uses. The search is skipped when the folder
    // could not be listed to its end, because an id missing from an incomplete list may still
    // belong to a profile.
    for (int32_t free = 1; free <= kMaxUserId && id == 0 && onDisk.isComplete; ++free) {
      if (!std::binary_search(onDisk.taken.begin(), onDisk.taken.end(), free)) id = free;
    }
    if (id == 0) {
      plat::Log::Error("Erreur: aucun numéro de profil libre (1 à " + std::to_string(kMaxUserId) +
                       "), pas de nouveau profil");
      return 0;
    }
    plat::Log::Warning("Attention: les numéros de profil sont épuisés, le numéro libre " + std::to_string(id) +
                       " est repris");
  }
  // The maximum keeps the counter at the top of the range when a lower free id was reused, so the
  // next creation searches for a free id again instead of counting up from the reused one.
  lastUserId = std::max(std::clamp(lastUserId, 0, kMaxUserId), id);
  plat::PlayerPrefs::SetInt("lastUserId", lastUserId);
  // Flushed at once: a run that ends before the next flush must not hand this id out again.
  plat::PlayerPrefs::Save();

  if (FileManager* files = FileManager::Instance()) {
    files->CreateDirectory(files->GetPathForUser(id));
    files->CreateDirectory(AlbumPhotoUtils::GetSnapshotDirectoryForUser(id));
    files->CreateDirectory(AlbumRecordedAudioUtils::GetRecordedAudioDirectoryForUser(id));
  }

  // The record is filled in memory and written once, whole: the file never holds a record
  // without its languages.
  _creatingUserId = id;
  // While these two fields are set, LoadSaveGameForUserId and SaveSaveGameForUserId work on this
  // record instead of the file for this id. That is what lets InitSaveGameForUserId use the
  // ordinary per-profile methods before a file exists.
  _creatingRecord = std::make_shared<SaveGame>();
  _creatingRecord->userId = id;
  // A virtual call: the override of the derived store runs and fills in the languages and
  // difficulty as well.
  InitSaveGameForUserId(id);
  // The record is taken out and the creating id cleared before the save below; otherwise
  // SaveSaveGameForUserId would copy it back into memory and write no file.
  const std::shared_ptr<SaveGame> record = std::move(_creatingRecord);
  _creatingUserId = 0;
  SaveSaveGameForUserId(id, *record);
  // After the write, since the list is rebuilt from the save files found on disk.
  UpdateUsersList();
  return id;
}

// One pass over the data folder gives the profiles that can be opened (saveFiles) and the ids that
// must not be reused (taken, highestId). A leftover folder or backup without a save file counts
// for the second purpose only.
PreferencesManagerBase::ProfilesOnDisk PreferencesManagerBase::ScanProfilesOnDisk() const {
  ProfilesOnDisk found;
  FileManager* files = FileManager::Instance();
  if (!files) return found;
  std::error_code ec;
  std::filesystem::directory_iterator entries(files->defaultPath(), ec);
  // Uses the error_code forms, so an unreadable folder ends the loop instead of throwing. If
  // opening fails, ec is already set and the loop body never runs.
  for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
    int32_t id = 0;
    const ProfileEntry kind = ParseProfileEntry(entries->path().filename().string(), id);
    if (kind == ProfileEntry::None) continue;
    if (kind == ProfileEntry::SaveFile) found.saveFiles.push_back(id);
    found.taken.push_back(id);
    found.highestId = std::max(found.highestId, id);
  }
  if (ec) plat::Log::Warning("PreferencesManager: cannot list '" + files->defaultPath() + "' (" + ec.message() + ")");
  // False when the listing stopped early; CreateNewUser then refuses to reuse ids.
  found.isComplete = !ec;
  // One profile usually adds its id to taken several times: "user_2.save", "user_2" and a backup
  // give 2, 2, 2, reduced to a single 2. Sorting must come first, for std::unique and for the
  // binary search in CreateNewUser.
  for (std::vector<int32_t>* ids : {&found.saveFiles, &found.taken}) {
    std::sort(ids->begin(), ids->end());
    ids->erase(std::unique(ids->begin(), ids->end()), ids->end());
  }
  return found;
}

void PreferencesManagerBase::RecoverLastUserId() {
  const bool isStored = plat::PlayerPrefs::HasKey("lastUserId");
  // INT_MIN lies outside the valid range, so it marks a key that is present but gives no number.
  // The message below reports that case apart from an absent key.
  const int stored = plat::PlayerPrefs::GetInt("lastUserId", INT_MIN);
  const bool isValid = isStored && stored >= 0 && stored <= kMaxUserId;
  const int32_t onDisk = ScanProfilesOnDisk().highestId;
  // With 2 stored and profile 5 on disk this gives 5, which is stored again with a warning. With 7
  // stored and 5 on disk, 7 is kept without a word: profiles 6 and 7 were simply deleted.
  lastUserId = std::max(isValid ? stored : 0, onDisk);
  if (isValid && stored >= onDisk) return;
  plat::Log::Warning("Attention: lastUserId " +
                     (isStored ? (stored == INT_MIN ? std::string("illisible") : std::to_string(stored))
                               : std::string("absent")) +
                     ", repris des profils trouvés : " + std::to_string(lastUserId));
  plat::PlayerPrefs::SetInt("lastUserId", lastUserId);
}

// Chooses the profile to open: the stored one if its save file is listed, else the lowest listed,
// else a new one. The result is 0 only when CreateNewUser finds no free id, and ChangeCurrentUser
// refuses that value.
int32_t PreferencesManagerBase::StartUpUserId(int32_t storedId) {
  const std::vector<int32_t>& users = GetUsersList();
  if (std::find(users.begin(), users.end(), storedId) != users.end()) return storedId;
  if (!users.empty()) {
    plat::Log::Warning("Attention: currentUserId " + std::to_string(storedId) +
                       " sans fichier de profil, ouverture du profil " + std::to_string(users.front()));
    return users.front();
  }
  plat::Log::Warning("Attention: currentUserId " + std::to_string(storedId) +
                     " sans fichier de profil et aucun profil trouvé, création d'un profil");
  return CreateNewUser();
}

// The list is scanned on the first call and then served from memory, so code here that adds or
// removes a save file has to call UpdateUsersList. The reference points into that cache: a refresh
// changes what the caller sees and invalidates its iterators.
const std::vector<int32_t>& PreferencesManagerBase::GetUsersList() {
  if (!_usersList) UpdateUsersList();
  return *_usersList;
}

void PreferencesManagerBase::UpdateUsersList() { _usersList = ScanProfilesOnDisk().saveFiles; }

// The save file goes first and decides the outcome. Once it is gone the profile is no longer
// listed, and whatever remains of its folder or copies still keeps the id from being handed out
// while free ids last.
bool PreferencesManagerBase::DeleteUser(int32_t id) {
  if (FileManager* files = FileManager::Instance()) {
    files->Delete(SaveFileName(id));
    const std::string saveFile = files->defaultPath() + SaveFileName(id);
    std::error_code gone;
    // Looks at the entry itself and does not follow a link, so a link whose target is missing
    // still counts as present.
    if (std::filesystem::exists(std::filesystem::symlink_status(saveFile, gone))) {
      // The profile is still listed: its photos and voices must stay with it.
      plat::Log::Error("Erreur: le profil " + std::to_string(id) + " n'a pas pu être supprimé (" + saveFile +
                       "), ses données sont gardées");
      UpdateUsersList();
      return false;
    }
    // The copies an unreadable file was kept as belong to the profile too.
    std::vector<std::string> kept;
    // The paths are gathered first and deleted after the loop, so the folder does not change while
    // it is being listed.
    std::error_code ec;
    std::filesystem::directory_iterator entries(files->defaultPath(), ec);
    for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
      const std::string path = files->defaultPath() + entries->path().filename().string();
      if (plat::IsKeptAsideNameOf(saveFile, path)) kept.push_back(path);
    }
    kept.push_back(saveFile + FileManager::kBackupSuffix);
    kept.push_back(saveFile + FileManager::kChecksumSuffix);
    for (const std::string& path : kept) files->Delete(path);
    // Its photo books, one a world, and what an interrupted write of one left.
    for (const auto& world : GameWorldIDEntries()) {
      // None is an entry of the enumeration but not a world, so it has no book.
      if (world.value == GameWorldID::None) continue;
      const std::string book = AlbumPhotoUtils::GetPhotoBookName(world.value, id);
      files->Delete(book);
      files->Delete(book + ".tmp");
    }
    files->DeleteDirectory(files->GetPathForUser(id));
  }
  UpdateUsersList();
  return true;
}

// A folder of that name does not count, and an error while asking reads as false.
bool PreferencesManagerBase::SaveFileExists(int32_t id) const {
  FileManager* files = FileManager::Instance();
  if (!files) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(files->defaultPath() + SaveFileName(id), ec);
}

void PreferencesManagerBase::KeepUnreadableSaveFile(int32_t id) const {
  FileManager* files = FileManager::Instance();
  if (!files) return;
  const std::optional<std::string> kept = plat::KeepAsideAsBad(files->defaultPath() + SaveFileName(id));
  if (!kept) return;  // logged
  plat::Log::Warning("PreferencesManager: the save file of profile " + std::to_string(id) +
                     " cannot be read; kept as '" + *kept + "', the profile starts again");
}

// Makes a profile active in four steps: store the id, load the file, fill the active record
// according to the load status, then set the locale. currentSaveGame is refilled in place and not
// replaced, so holders of the record keep a valid one.
void PreferencesManagerBase::ChangeCurrentUser(int32_t id) {
  // Also stops the 0 that CreateNewUser returns on failure, leaving the active profile and the
  // stored key untouched.
  if (id < 1 || id > kMaxUserId) {
    plat::Log::Error("PreferencesManager: no profile " + std::to_string(id) + ", the active profile stays " +
                     std::to_string(currentUserId));
    return;
  }
  currentUserId = id;
  plat::PlayerPrefs::SetInt("currentUserId", id);
  plat::PlayerPrefs::Save();
  // Until the new values are in, the record in memory still holds the previous profile's data and
  // must not pass for the record of the new id.
  _activeRecordUserId = 0;

  FileManager* files = FileManager::Instance();
  FileManager::LoadStatus status = FileManager::LoadStatus::Missing;
  SaveGamePtr loaded = files ? files->LoadOrRestore(SaveFileName(id), status) : nullptr;
  // The file has just been tried again, so an earlier block on saving is lifted; the unreadable
  // branch sets it anew if the file still cannot be read.
  if (_unreadableUserId == id) _unreadableUserId = 0;
  if (loaded) {
    currentSaveGame->LoadFromSaveGame(loaded.get());
    _activeRecordUserId = id;
    RepairLanguages(id);
    // Done only after a successful load. On a new, empty record no photo would be listed, and the
    // list is what decides which files stay.
    RemoveUnlistedPhotoFiles();  // what the file on disk lists is what the profile keeps
  } else if (status == FileManager::LoadStatus::Unreadable) {
    // Not damaged, only not readable now: the file stays as it is for the next start, and
    // this run plays on a new record that is never written over it.
    plat::Log::Warning("PreferencesManager: the save file of profile " + std::to_string(id) +
                       " cannot be read now; it is left as it is and nothing is saved to it this run");
    // From here SaveCurrentSaveGame and SaveSaveGameForUserId refuse to write this id. It must be
    // set before InitSaveGameForUserId below, whose changes are saved as they are made.
    _unreadableUserId = id;
    currentSaveGame->LoadFromSaveGame(nullptr);
    currentSaveGame->userId = id;
    _activeRecordUserId = id;
    InitSaveGameForUserId(id);
  } else {
    // The damaged file is set aside before the save below writes a new one under the same name. A
    // missing file leaves nothing to keep.
    if (status == FileManager::LoadStatus::Damaged) KeepUnreadableSaveFile(id);
    // Started again as a new profile in the active record itself, then written: the record
    // has its languages and difficulty even when its file cannot be written.
    currentSaveGame->LoadFromSaveGame(nullptr);
    currentSaveGame->userId = id;
    _activeRecordUserId = id;
    SaveCurrentSaveGame();
    InitSaveGameForUserId(id);
  }
  // Last, because the locale comes from the record that the branches above have just filled.
  SetLocaleForCurrentUser();
}

// Handles two cases after a load: no instruction language at all, where the profile is filled like
// a new one, and a language the application has no locale for, where only the languages are mended
// and progress stays.
void PreferencesManagerBase::RepairLanguages(int32_t id) {
  const std::string code = currentSaveGame->languageForInstruction;
  if (code.empty()) {
    plat::Log::Warning("PreferencesManager: profile " + std::to_string(id) +
                       " has no instruction language (its creation did not finish); it is filled as a new profile");
    InitSaveGameForUserId(id);
    return;
  }
  if (plat::Localization::GetLocale(code) != nullptr) return;
  const std::string selected = SelectedLocaleCode();
  plat::Log::Warning("PreferencesManager: profile " + std::to_string(id) + " has no locale '" + code +
                     "' for the instruction language; it takes '" + selected + "'");
  ChangeRecordOfUser(id, [&](SaveGame& record) {
    record.languageForInstruction = selected;
    // The other two languages are filled only when empty. With "xx" for instructions, "fr" for
    // subtitles and "en" selected, the result is "en" and "fr".
    if (record.languageSubtitle.empty()) record.languageSubtitle = selected;
    if (record.languageForName.empty()) record.languageForName = selected;
  });
}

void PreferencesManagerBase::SetLocaleForCurrentUser() {
  const std::string& code = currentSaveGame->languageForInstruction;
  // An unknown code leaves the selected locale alone, so the texts stay in a language that exists.
  if (plat::Localization::GetLocale(code) == nullptr) {
    plat::Log::Warning("PreferencesManager: no locale '" + code + "' for the instruction language; the locale stays " +
                       SelectedLocaleCode());
    return;
  }
  plat::Localization::SetSelectedLocale(code);
}

std::string PreferencesManagerBase::SelectedLocaleCode() {
  const plat::Locale* locale = plat::Localization::SelectedLocale();
  // "en" stands in when no locale is selected, so the code given to a new profile is never empty
  // for that reason.
  return locale ? locale->code : std::string("en");
}

// Sets the part common to applications: quality levels, subtitle language and launch count.
// Overrides add the rest. It changes the fields it names and clears nothing, so callers that want
// a fresh profile must empty the record first.
void PreferencesManagerBase::InitSaveGameForUserId(int32_t id) {
  DetectDeviceParams(id);
  const std::string code = SelectedLocaleCode();
  ChangeRecordOfUser(id, [&](SaveGame& record) {
    record.languageSubtitle = code;
    record.numberOfAppLaunch = 1;
  });
}

void PreferencesManagerBase::ResetUserGameForUserId(int32_t id) {
  SaveGame fresh;
  fresh.userId = id;
  // The empty record is saved before the defaults are set, so InitSaveGameForUserId builds on it
  // and not on the old progress.
  SaveSaveGameForUserId(id, fresh);
  if (FileManager* files = FileManager::Instance()) {
    const std::string snapshots = AlbumPhotoUtils::GetSnapshotDirectoryForUser(id);
    // The new record lists no photos, so the old pictures would have no album entry. The folder is
    // created again at once for the next picture.
    files->DeleteDirectory(snapshots);
    files->CreateDirectory(snapshots);
  }
  InitSaveGameForUserId(id);
}

void PreferencesManagerBase::ResetCurrentUserGame() {
  ResetUserGameForUserId(currentUserId);
  // Loads the profile again after the reset, so the active record, the repair steps and the locale
  // follow the new file.
  ChangeCurrentUser(currentUserId);
}

// Returns a separate copy, also for the active profile and for one being created: changes to it
// count only once they are passed to SaveSaveGameForUserId.
SaveGamePtr PreferencesManagerBase::LoadSaveGameForUserId(int32_t id) const {
  auto record = std::make_shared<SaveGame>();
  if (id > 0 && id == _creatingUserId && _creatingRecord) {
    record->LoadFromSaveGame(_creatingRecord.get());
    return record;
  }
  FileManager* files = FileManager::Instance();
  FileManager::LoadStatus status = FileManager::LoadStatus::Missing;
  // A profile whose file could not be read at start is not tried again here. loaded stays null and
  // the caller gets a record with default values.
  SaveGamePtr loaded = files && id != _unreadableUserId ? files->LoadOrRestore(SaveFileName(id), status) : nullptr;
  record->LoadFromSaveGame(loaded.get());
  return record;
}

// Chooses the destination: the record in memory while the profile is being created, nothing on
// disk when its file was unreadable, the save file otherwise. In the last two cases the active
// record is brought up to date as well.
void PreferencesManagerBase::SaveSaveGameForUserId(int32_t id, const SaveGame& record) {
  if (id > 0 && id == _creatingUserId && _creatingRecord) {
    // The caller may pass the very record being created; copying it onto itself is skipped.
    if (&record != _creatingRecord.get()) _creatingRecord->LoadFromSaveGame(&record);
    return;
  }
  if (id > 0 && id == _unreadableUserId) {
    plat::Log::Warning("PreferencesManager: profile " + std::to_string(id) +
                       " not saved, its file could not be read at start");
  } else if (FileManager* files = FileManager::Instance()) {
    files->Save(SaveFileName(id), record);
  }
  // The active record takes the values in its own lists and tables (also when the write
  // failed: the caller goes on with the record it had), so what screens hold stays in it.
  if (IsActiveRecord(id) && &record != currentSaveGame.get()) currentSaveGame->AssignKeepingContainers(record);
}

// True only when the file was written. No active profile, a blocked file, no file manager or a
// failed write all give false.
bool PreferencesManagerBase::SaveCurrentSaveGame() {
  if (currentUserId < 1) {
    plat::Log::Warning("PreferencesManager: no active profile, nothing saved");
    return false;
  }
  if (currentUserId == _unreadableUserId) {
    plat::Log::Warning("PreferencesManager: profile " + std::to_string(currentUserId) +
                       " not saved, its file could not be read at start");
    return false;
  }
  FileManager* files = FileManager::Instance();
  return files != nullptr && files->Save(SaveFileName(currentUserId), *currentSaveGame);
}

namespace {

// The id of "photo_<n>.jpg", "thumb_photo_<n>.jpg" or "photo_<n>.mp4"; 0 for any other name.
int64_t PhotoFileId(const std::string& name) {
  // For "thumb_photo_12.jpg" the two prefixes are removed, leaving "12.jpg"; the dot is at 2 and
  // the result is 12. A picture and its thumbnail therefore share one id.
  std::string_view rest(name);
  if (rest.starts_with("thumb_")) rest.remove_prefix(6);
  if (!rest.starts_with("photo_")) return 0;
  rest.remove_prefix(6);
  const size_t dot = rest.find('.');
  // Refuses an empty number and one of more than nine digits, so the sum below cannot overflow.
  if (dot == std::string_view::npos || dot == 0 || dot > 9) return 0;
  // Cut at the first dot, so "photo_12.jpg.tmp" has the extension ".jpg.tmp" and is not taken for
  // a photo.
  const std::string_view extension = rest.substr(dot);
  if (extension != ".jpg" && extension != ".mp4") return 0;
  int64_t id = 0;
  for (char c : rest.substr(0, dot)) {
    if (c < '0' || c > '9') return 0;
    id = id * 10 + (c - '0');
  }
  return id;
}

}  // namespace

// Deletes photo and video files that no album entry refers to. The record must be the one just
// loaded from disk, because an entry missing from it costs the user the file.
void PreferencesManagerBase::RemoveUnlistedPhotoFiles() {
  FileManager* files = FileManager::Instance();
  if (files == nullptr || currentUserId < 1) return;
  std::set<int64_t> listed;
  // Entries laid aside in the second table count as well; leaving that table out would delete the
  // files of photos that are still waiting.
  for (const auto* table : {&*currentSaveGame->albumPhotos, &*currentSaveGame->albumPhotosEnAttente}) {
    for (const auto& [world, list] : *table) {
      if (!list) continue;
      for (const SavePhotoPtr& entry : *list)
        if (entry) listed.insert(entry->id);
    }
  }
  // Only the ids this record has given out: files of a record that was lost (a profile started
  // again after an unreadable save file) are none of its business.
  const std::string folder = AlbumPhotoUtils::GetSnapshotDirectoryForUser(currentUserId);
  std::error_code ec;
  std::filesystem::directory_iterator entries(folder, ec);
  std::vector<std::string> stale;
  for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
    const std::string name = entries->path().filename().string();
    const int64_t id = PhotoFileId(name);
    // With lastPhotoId 5 and entries 2 and 5, "photo_3.jpg" is removed and "photo_9.jpg" stays.
    // The first test also skips names that are not photos, for which PhotoFileId gives 0.
    if (id < 1 || id > currentSaveGame->lastPhotoId || listed.contains(id)) continue;
    stale.push_back(name);
  }
  for (const std::string& name : stale) {
    plat::Log::Warning("Remarque: photo sans entrée d'album supprimée : " + folder + name);
    files->Delete(folder + name);
  }
}

// The keys are flushed even when the record could not be saved.
void PreferencesManagerBase::SavePreferences() {
  SaveCurrentSaveGame();
  plat::PlayerPrefs::Save();
}

// ---- device and quality -------------------------------------------------------------------

PreferencesManagerBase::QualityDefaults PreferencesManagerBase::QualityDefaultsFor(int graphicsTier, bool isLowMemory,
                                                                                 plat::Vector2 screenSize) {
  // Takes the longer side, so 1920 by 1080 and 1080 by 1920 give the same answer.
  const bool isLargeScreen = std::max(screenSize.x, screenSize.y) >= kLargeScreenSide;
  // The tests go from strongest to weakest. A large screen with enough memory gets {6, 2, 1} at
  // tier 3 and {5, 2, 1} at tier 2; a 1280 by 720 screen or a low-memory device gets {5, 0, 0}
  // whatever its tier.
  if (graphicsTier >= kHighestGraphicsTier && !isLowMemory && isLargeScreen) return {6, 2, 1};
  if (!isLowMemory && isLargeScreen) return {5, 2, 1};
  return {5, 0, 0};
}

void PreferencesManagerBase::DetectDeviceParams(int32_t id) {
  const QualityDefaults levels =
      QualityDefaultsFor(plat::Device::Info().graphicsTier, isLowMemoryDevice, originalScreenSize);
  SetGameQualityForUserId(id, levels.gameQuality);
  SetPhotoQualityForUserId(id, levels.photoQuality);
  SetVideoQualityForUserId(id, levels.videoQuality);
  // This key belongs to the application and not to the profile, so creating or resetting one
  // profile turns the setting on for the others too.
  SetAutoFPS(true);
}

// Meaningful only after Init has recorded the two values.
void PreferencesManagerBase::ResetVsyncCountAndTargetFrameRate() {
  plat::QualitySettings::SetVSyncCount(_originalVsyncCount);
  plat::QualitySettings::SetTargetFrameRate(_originalTargetFrameRate);
}

int32_t PreferencesManagerBase::GetAndroidAPI() { return plat::Device::Info().androidSdkLevel; }

// ---- other apps and editions --------------------------------------------------------------

std::string PreferencesManagerBase::GetExternalGameUrl(GameID gameID, bool isFull) {
  std::string name;
  switch (gameID) {
    case GameID::animal: name = "brisko2animal"; break;
    case GameID::dino: name = "brisko2dino"; break;
    case GameID::conte: name = "brisko2conte"; break;
    case GameID::pet: name = "brisko2pet"; break;
    // For other ids the bare prefix is returned and isFull has no effect.
    default: return "com.orvane.";
  }
  // The full edition differs only by its ending: pet gives a name ending in "petfull" when isFull
  // is true and in "pet" otherwise.
  return "com.orvane." + name + (isFull ? "full" : "");
}

// Records the result of eight lookups in the game state, so screens can read flags instead of
// asking the system again. The flags show the moment of the call; an app installed later appears
// after the next call.
void PreferencesManagerBase::CheckOtherGames() {
  GameStateManager* state = GameStateManager::Instance();
  if (!state) return;
  auto installed = [](GameID game, bool isFull) { return CanOpenURL::CheckUrl(GetExternalGameUrl(game, isFull)); };
  state->isGameAnimalFullInstalled = installed(GameID::animal, true);
  state->isGameAnimalLiteInstalled = installed(GameID::animal, false);
  state->isGameDinoFullInstalled = installed(GameID::dino, true);
  state->isGameDinoLiteInstalled = installed(GameID::dino, false);
  state->isGameConteFullInstalled = installed(GameID::conte, true);
  state->isGameConteLiteInstalled = installed(GameID::conte, false);
  state->isGamePetFullInstalled = installed(GameID::pet, true);
  state->isGamePetLiteInstalled = installed(GameID::pet, false);
}

void PreferencesManagerBase::OpenOtherGame(GameID gameID) {
  const std::string full = GetExternalGameUrl(gameID, true);
  const std::string lite = GetExternalGameUrl(gameID, false);
  // The full edition wins when both are installed, and the lite one is looked up only if the full
  // one is absent.
  if (CanOpenURL::CheckUrl(full)) {
    CanOpenURL::OpenApp(full);
  } else if (CanOpenURL::CheckUrl(lite)) {
    CanOpenURL::OpenApp(lite);
  } else {
    plat::Log::Error("OpenOtherGame impossible: " + std::string(ToString(gameID)));
  }
}

std::string PreferencesManagerBase::GetLettreEnfantSelonModule(GameWorldID world) {
  switch (world) {
    case GameWorldID::petdeux: return "b";
    case GameWorldID::pettrois: return "c";
    case GameWorldID::petquatre: return "d";
    // Worlds without a letter of their own, including those outside the pet modules, share "a".
    default: return "a";
  }
}

// ---- usage statistics ---------------------------------------------------------------------

void PreferencesManagerBase::SetUsageStatistics(std::shared_ptr<UsageStatisticsSink> sink) {
  // Replaces the previous sink; the store shares ownership, so the caller may let go of its own
  // pointer.
  _usageStatistics = std::move(sink);
}

void PreferencesManagerBase::SetCrossPromotion(std::shared_ptr<CrossPromotionSink> sink) {
  _crossPromotion = std::move(sink);
}

// ---- configuration ------------------------------------------------------------------------

bool PreferencesManagerBase::IsAdsAuthorized() { return _isAdsAuthorized; }
// An empty default; PreferencesManager overrides both this and the method below.
std::string PreferencesManagerBase::GetAppIDiOS() { return ""; }
std::string PreferencesManagerBase::GetStoreDistributionAppId() { return _storeDistributionInfos.appId; }
