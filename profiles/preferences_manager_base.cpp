// PreferencesManagerBase: start-up, app-wide keys, profiles, device defaults, other apps.
// The per-profile values and album records are in preferences_manager_base_profile_data.cpp.

#include "profiles/preferences_manager_base.h"

#include <algorithm>
#include <filesystem>
#include <random>
#include <system_error>

#include "frame/can_open_url.h"
#include "frame/game_state_manager.h"
#include "platform/runtime/device.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/quality_settings.h"
#include "profiles/album_photo_utils.h"
#include "profiles/album_recorded_audio_utils.h"
#include "profiles/file_manager.h"
#include "services/statistics_usage_manager.h"

namespace {

// Key names of the two service flags that start-up clears (read by nothing yet).
const char* const kAttributionFlagKey = "isAttributionServiceEnabled";
const char* const kPushNotificationFlagKey = "isPushNotificationServiceEnabled";

constexpr int kLowMemoryBelowMB = 1000;
constexpr float kLargeScreenSide = 1920.0f;
constexpr int kHighestGraphicsTier = 3;

// A boolean key: true when it holds 1. With storeDefault, an absent key is stored first.
bool GetFlag(const std::string& key, bool whenAbsent, bool storeDefault) {
  if (!plat::PlayerPrefs::HasKey(key)) {
    if (!storeDefault) return whenAbsent;
    plat::PlayerPrefs::SetInt(key, whenAbsent ? 1 : 0);
  }
  return plat::PlayerPrefs::GetInt(key, 0) == 1;
}
void SetFlag(const std::string& key, bool on) { plat::PlayerPrefs::SetInt(key, on ? 1 : 0); }

// A number unlikely to repeat between installations, independent of the game's seeded source.
int DrawInstallationNumber() {
  std::random_device device;
  std::uniform_int_distribution<int> draw(0, 99999);
  return draw(device);
}

}  // namespace

// ---- creation -----------------------------------------------------------------------------

void PreferencesManagerBase::Awake() {
  _persistent = true;
  Singleton<PreferencesManagerBase>::Awake();
}

void PreferencesManagerBase::OnAwake() {
  if (FileManager* files = FileManager::Instance()) {
    files->SetCurrentUserProvider([self = RefAs<PreferencesManagerBase>()]() -> int32_t {
      const PreferencesManagerBase* store = self.Get();
      return store ? store->currentUserId : 0;
    });
  }
  StatisticsUsageManager::SetStatsWorldsProvider([self = RefAs<PreferencesManagerBase>()]() {
    const PreferencesManagerBase* store = self.Get();
    return store ? store->currentSaveGame->statsWorlds : WorldTablePtr<StatsWorld>();
  });
  StartRoutine(Init());
}

void PreferencesManagerBase::OnDestroy() {
  if (_logEnabledBeforeStart) plat::Log::SetEnabled(*_logEnabledBeforeStart);
}

// ---- start-up -----------------------------------------------------------------------------

plat::Routine PreferencesManagerBase::Init() {
  const plat::DeviceInfo& device = plat::Device::Info();
  // 1. Logging only in a debug build.
  if (logOnlyInDebugBuild) {
    _logEnabledBeforeStart = plat::Log::IsEnabled();
    plat::Log::SetEnabled(device.isDebugBuild);
  }

  // 2. Device facts.
  originalScreenSize = {static_cast<float>(plat::QualitySettings::ScreenWidth()),
                        static_cast<float>(plat::QualitySettings::ScreenHeight())};
  isLowMemoryDevice = device.systemMemorySizeMB < kLowMemoryBelowMB;
  _originalVsyncCount = plat::QualitySettings::VSyncCount();
  _originalTargetFrameRate = plat::QualitySettings::TargetFrameRate();
  appVersion = device.appVersion;
  bakAppVersion = plat::PlayerPrefs::HasKey("appVersion") ? plat::PlayerPrefs::GetString("appVersion") : appVersion;

  // 3.
  plat::Log::Info("graphicsTier: " + std::to_string(device.graphicsTier) +
                  ", systemMemorySize: " + std::to_string(device.systemMemorySizeMB) +
                  ", graphicsMemorySize: " + std::to_string(device.graphicsMemorySizeMB));

  // 4. The localisation system decides the locale new profiles are given.
  std::shared_ptr<plat::AsyncOperation> localization = plat::Localization::InitializationOperation();
  co_await localization;

  // 5.
  plat::PlayerPrefs::SetInt(kAttributionFlagKey, 0);
  plat::PlayerPrefs::SetInt(kPushNotificationFlagKey, 0);

  if (plat::PlayerPrefs::HasKey("isFirstLaunch")) {
    // 6. A later launch.
    isFirstLaunch = false;
    plat::PlayerPrefs::SetInt("isFirstLaunch", 0);
    lastUserId = plat::PlayerPrefs::GetInt("lastUserId", 0);
    currentUserId = plat::PlayerPrefs::GetInt("currentUserId", 0);
    ChangeCurrentUser(currentUserId);
    if (appVersion != bakAppVersion) {
      isFirstLaunchSinceUpdate = true;
      plat::PlayerPrefs::SetString("appVersion", appVersion);
    } else {
      isFirstLaunchSinceUpdate = false;
    }
    currentSaveGame->numberOfAppLaunch += 1;
    SaveCurrentSaveGame();
  } else {
    // 7. The first launch of the installation.
    isFirstLaunch = true;
    isFirstLaunchSinceUpdate = true;
    plat::PlayerPrefs::SetInt("isFirstLaunch", 1);
    plat::PlayerPrefs::SetString("appVersion", appVersion);
    plat::PlayerPrefs::SetString("UniqueAppID", std::to_string(plat::Device::UtcNowTicks()) +
                                                    std::to_string(DrawInstallationNumber()));
    const int32_t id = CreateNewUser();
    ChangeCurrentUser(id);
    plat::PlayerPrefs::SetInt("currentUserId", id);
    plat::PlayerPrefs::SetInt("isNeedDisplayPrivacy", 0);
  }

  // 8.
  SavePreferences();
  if (isFirstLaunch) {
    plat::Log::Info("Nouveau lancement, app version " + appVersion);
  } else if (isFirstLaunchSinceUpdate) {
    plat::Log::Info("Mise à jour, app version " + bakAppVersion + " vers " + appVersion);
  }
}

// ---- app-wide keys ------------------------------------------------------------------------

bool PreferencesManagerBase::IsAutoFPS() { return GetFlag("isAutoFPS", false, false); }
void PreferencesManagerBase::SetAutoFPS(bool on) { SetFlag("isAutoFPS", on); }
bool PreferencesManagerBase::IsNeedAskForRate() { return GetFlag("isNeedAskForRate", true, true); }
void PreferencesManagerBase::SetNeedAskForRate(bool on) { SetFlag("isNeedAskForRate", on); }
bool PreferencesManagerBase::IsNeedAskForRateBySDK() { return GetFlag("isNeedAskForRateBySDK", false, true); }
void PreferencesManagerBase::SetNeedAskForRateBySDK(bool on) { SetFlag("isNeedAskForRateBySDK", on); }

void PreferencesManagerBase::InitNumMissionForNextAskForRate(int32_t n) {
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

void PreferencesManagerBase::SetGamesAvailabilityOnStore(int32_t animal, int32_t dino, int32_t conte, int32_t pet) {
  plat::PlayerPrefs::SetInt("isGameAnimalAvailable", animal);
  plat::PlayerPrefs::SetInt("isGameDinoAvailable", dino);
  plat::PlayerPrefs::SetInt("isGameConteAvailable", conte);
  plat::PlayerPrefs::SetInt("isGamePetAvailable", pet);
}

// ---- profiles -----------------------------------------------------------------------------

std::string PreferencesManagerBase::SaveFileName(int32_t id) { return "user_" + std::to_string(id) + ".save"; }

int32_t PreferencesManagerBase::CreateNewUser() {
  lastUserId += 1;
  plat::PlayerPrefs::SetInt("lastUserId", lastUserId);
  // Flushed at once: a run that ends before the next flush must not hand this id out again.
  plat::PlayerPrefs::Save();
  const int32_t id = lastUserId;

  SaveGame fresh;
  fresh.userId = id;
  SaveSaveGameForUserId(id, fresh);

  if (FileManager* files = FileManager::Instance()) {
    files->CreateDirectory(files->GetPathForUser(id));
    files->CreateDirectory(AlbumPhotoUtils::GetSnapshotDirectoryForUser(id));
    files->CreateDirectory(AlbumRecordedAudioUtils::GetRecordedAudioDirectoryForUser(id));
  }

  InitSaveGameForUserId(id);
  UpdateUsersList();
  return id;
}

const std::vector<int32_t>& PreferencesManagerBase::GetUsersList() {
  if (!_usersList) UpdateUsersList();
  return *_usersList;
}

void PreferencesManagerBase::UpdateUsersList() {
  std::vector<int32_t> ids;
  FileManager* files = FileManager::Instance();
  for (int32_t id = 1; files && id <= lastUserId; ++id) {
    if (files->IsFileOrDirectoryExists(SaveFileName(id))) ids.push_back(id);
  }
  _usersList = std::move(ids);
}

void PreferencesManagerBase::DeleteUser(int32_t id) {
  if (FileManager* files = FileManager::Instance()) {
    files->Delete(SaveFileName(id));
    // The copy an unreadable file was kept as belongs to the profile too.
    files->Delete(SaveFileName(id) + ".bad");
    files->DeleteDirectory(files->GetPathForUser(id));
  }
  UpdateUsersList();
}

bool PreferencesManagerBase::SaveFileExists(int32_t id) const {
  FileManager* files = FileManager::Instance();
  if (!files) return false;
  std::error_code ec;
  return std::filesystem::is_regular_file(files->defaultPath() + SaveFileName(id), ec);
}

void PreferencesManagerBase::KeepUnreadableSaveFile(int32_t id) const {
  FileManager* files = FileManager::Instance();
  if (!files) return;
  const std::string path = files->defaultPath() + SaveFileName(id);
  const std::string kept = path + ".bad";
  std::error_code ec;
  std::filesystem::rename(path, kept, ec);  // replaces an older copy
  if (ec) {
    plat::Log::Error("PreferencesManager: could not keep the unreadable save file '" + path + "' as '" + kept +
                     "' (" + ec.message() + ")");
    return;
  }
  plat::Log::Warning("PreferencesManager: the save file of profile " + std::to_string(id) +
                     " cannot be read; kept as '" + kept + "', the profile starts again");
}

void PreferencesManagerBase::ChangeCurrentUser(int32_t id) {
  currentUserId = id;
  plat::PlayerPrefs::SetInt("currentUserId", id);
  plat::PlayerPrefs::Save();
  // Until the load below the active record belongs to no profile, so the re-initialisation of
  // a lost profile writes its file and leaves the active record alone.
  _activeRecordUserId = 0;

  FileManager* files = FileManager::Instance();
  SaveGamePtr loaded = files ? files->Load(SaveFileName(id)) : nullptr;
  if (!loaded && id >= 1) {
    if (SaveFileExists(id)) KeepUnreadableSaveFile(id);  // there, but unreadable
    SaveGame fresh;
    fresh.userId = id;
    SaveSaveGameForUserId(id, fresh);
    InitSaveGameForUserId(id);
    loaded = files ? files->Load(SaveFileName(id)) : nullptr;
  }
  currentSaveGame->LoadFromSaveGame(loaded.get());
  _activeRecordUserId = id;
  SetLocaleForCurrentUser();
}

void PreferencesManagerBase::SetLocaleForCurrentUser() {
  const std::string& code = currentSaveGame->languageForInstruction;
  if (plat::Localization::GetLocale(code) == nullptr) {
    plat::Log::Warning("PreferencesManager: no locale '" + code + "' for the instruction language; the locale stays " +
                       SelectedLocaleCode());
    return;
  }
  plat::Localization::SetSelectedLocale(code);
}

std::string PreferencesManagerBase::SelectedLocaleCode() {
  const plat::Locale* locale = plat::Localization::SelectedLocale();
  return locale ? locale->code : std::string("en");
}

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
  SaveSaveGameForUserId(id, fresh);
  if (FileManager* files = FileManager::Instance()) {
    const std::string snapshots = AlbumPhotoUtils::GetSnapshotDirectoryForUser(id);
    files->DeleteDirectory(snapshots);
    files->CreateDirectory(snapshots);
  }
  InitSaveGameForUserId(id);
}

void PreferencesManagerBase::ResetCurrentUserGame() {
  ResetUserGameForUserId(currentUserId);
  ChangeCurrentUser(currentUserId);
}

SaveGamePtr PreferencesManagerBase::LoadSaveGameForUserId(int32_t id) const {
  FileManager* files = FileManager::Instance();
  SaveGamePtr loaded = files ? files->Load(SaveFileName(id)) : nullptr;
  auto record = std::make_shared<SaveGame>();
  record->LoadFromSaveGame(loaded.get());
  return record;
}

void PreferencesManagerBase::SaveSaveGameForUserId(int32_t id, const SaveGame& record) {
  FileManager* files = FileManager::Instance();
  const bool written = files && files->Save(SaveFileName(id), record);
  if (!IsActiveRecord(id)) return;
  // The active record takes what the file now holds (or, when the write failed, the record
  // the caller had); the object itself stays the same.
  SaveGamePtr reloaded = written ? files->Load(SaveFileName(id)) : nullptr;
  currentSaveGame->LoadFromSaveGame(reloaded ? reloaded.get() : &record);
}

void PreferencesManagerBase::SaveCurrentSaveGame() {
  if (currentUserId < 1) {
    plat::Log::Warning("PreferencesManager: no active profile, nothing saved");
    return;
  }
  if (FileManager* files = FileManager::Instance()) files->Save(SaveFileName(currentUserId), *currentSaveGame);
}

void PreferencesManagerBase::SavePreferences() {
  SaveCurrentSaveGame();
  plat::PlayerPrefs::Save();
}

// ---- device and quality -------------------------------------------------------------------

PreferencesManagerBase::QualityDefaults PreferencesManagerBase::QualityDefaultsFor(int graphicsTier, bool isLowMemory,
                                                                                 plat::Vector2 screenSize) {
  const bool isLargeScreen = std::max(screenSize.x, screenSize.y) >= kLargeScreenSide;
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
  SetAutoFPS(true);
}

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
    default: return "com.orvane.";
  }
  return "com.orvane." + name + (isFull ? "full" : "");
}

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
    default: return "a";
  }
}

// ---- configuration ------------------------------------------------------------------------

bool PreferencesManagerBase::IsAdsAuthorized() { return _isAdsAuthorized; }
std::string PreferencesManagerBase::GetAppIDiOS() { return ""; }
std::string PreferencesManagerBase::GetStoreDistributionAppId() { return _storeDistributionInfos.appId; }
