#pragma once
// PreferencesManagerBase: the framework half of the preference store: app-wide keys, the start-up
// routine, profiles and their save files, and every read and change of a profile's data.
// Depends on singleton.h (the manager), the save records, FileManager (the files) and the
// usage-statistics sink (installed by the application); answers the frame's FramePreferences.
//
// Index: state · start-up · app-wide keys · profiles · device and quality · other apps and
// editions · by-id profile values · active-profile values · album records · language change.
//
// Saving rules. By-id getters given 0 read the active record, given another id that profile's
// file, anew on each call. By-id setters take a real id: for another profile they load its file,
// change it and write it back; for the active profile they change the active record in place and
// write it, so what screens hold and an album id already drawn stay with the saved record.
// Active-profile operations change the active record and write it at once, except
// GetNextIdPhoto and the list getters, whose changes reach the file with the next write.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/cible_definition_id.h"
#include "common/game_id.h"
#include "common/game_world_id.h"
#include "frame/core/frame_preferences.h"
#include "frame/core/singleton.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"
#include "profiles/cross_promotion_sink.h"
#include "profiles/preferences_difficulty_level.h"
#include "profiles/save_game.h"
#include "profiles/save_photo.h"
#include "profiles/stats_world.h"
#include "profiles/store_distribution_infos.h"
#include "profiles/usage_statistics_sink.h"

// ---- content server and online parameters (includes) ----
#include <string_view>

#include "platform/net/http_types.h"
// ---- end of content server and online parameters (includes) ----

class PreferencesManagerBase : public Singleton<PreferencesManagerBase>, public FramePreferences {
 public:
  // ---- state ----------------------------------------------------------------------------
  bool isFirstLaunch = true;
  bool isFirstLaunchSinceUpdate = true;
  std::string appVersion;
  // The version the previous launch stored, or appVersion when none did.
  std::string bakAppVersion;
  // Highest profile id ever created; ids are never reused. Rebuilt at start-up from the save
  // files found when the stored value is missing, unreadable or behind them.
  int32_t lastUserId = 0;
  int32_t currentUserId = 0;
  // The active profile's record. The object stays the same for the manager's life: switching
  // profiles copies the new profile's record into it.
  SaveGamePtr currentSaveGame = std::make_shared<SaveGame>();
  // Screen size in pixels at start-up, before any resolution scaling.
  plat::Vector2 originalScreenSize;
  // System memory below 1000 MB.
  bool isLowMemoryDevice = false;
  // Set once start-up has opened a profile; never cleared.
  bool isPreferencesInitOk = false;

  // ---- what the frame reads (FramePreferences) ----
  bool IsPreferencesInitOk() const override { return isPreferencesInitOk; }
  std::string LanguageForInstructionOf(int32_t userId) const override;
  plat::Vector2 OriginalScreenSize() const override { return originalScreenSize; }

  // ---- start-up ---------------------------------------------------------------------------
  // Start-up switches the process-wide log off in a release build (back on when the store is
  // destroyed). Programs that read the log of a release build (tests, tools) turn this off.
  static inline bool logOnlyInDebugBuild = true;
  // The start-up routine, started at creation (framework steps: device facts, the wait for the
  // localisation system, first or later launch, save).
  virtual plat::Routine Init();

  // ---- app-wide keys (the platform's key-value store) --------------------------------------
  // Getters marked "stored on first read" store their default when the key is absent.
  static bool IsAutoFPS();
  static void SetAutoFPS(bool on);
  static bool IsNeedAskForRate();  // stored on first read (true)
  static void SetNeedAskForRate(bool on);
  static bool IsNeedAskForRateBySDK();  // stored on first read (false)
  static void SetNeedAskForRateBySDK(bool on);
  // Stores n only when the key has never been set.
  static void InitNumMissionForNextAskForRate(int32_t n);
  static void SetNumMissionForNextAskForRate(int32_t n);
  virtual int32_t GetNumMissionForNextAskForRate();
  static bool IsNeedDisplayPrivacy();  // stored on first read (true)
  static void SetNeedDisplayPrivacy(bool on);
  static int32_t GetIdNews();
  static void SetIdNews(int32_t id);
  static int32_t GetLastIdNews();
  static void SetLastIdNews(int32_t id);
  static bool IsVideoAvailable();  // stored on first read (false)
  static void SetVideoAvailable(bool on);
  static bool IsAllMissionsUnlockedForDebug();  // stored on first read (false)
  static void SetAllMissionsUnlockedForDebug(bool on);
  static bool IsToujoursJouerMissionCommePremiereFoisForDebug();  // stored on first read (false)
  static void SetToujoursJouerMissionCommePremiereFoisForDebug(bool on);
  // The installation id made at the first launch (empty before).
  static std::string GetUniqueAppID();
  // The four availability keys of the other apps in the store.
  static void SetGamesAvailabilityOnStore(int32_t animal, int32_t dino, int32_t conte, int32_t pet);

  // ---- profiles ---------------------------------------------------------------------------
  // Profile ids run from 1 to this; a save file of a higher number is not a profile.
  static constexpr int32_t kMaxUserId = 300;
  // Creates the next profile (file, folders, initial values) and returns its id; the active
  // profile does not change. The id follows both lastUserId and every profile file or folder
  // found in the data folder, so no profile is ever written over; once the ids run out, the
  // lowest id with nothing on disk is taken. 0 (logged) when no id is free. The profile's
  // file is written once, whole (quality levels, languages, difficulty): a run ending during
  // the creation leaves either no profile or a complete one.
  virtual int32_t CreateNewUser();
  // Ids of the existing profiles in increasing order (built on first request): the save files
  // "user_<id>.save" present in the data folder.
  const std::vector<int32_t>& GetUsersList();
  void UpdateUsersList();
  // Deletes the profile's file, the copies of it kept aside and its folder; the active profile
  // does not change. When the save file cannot be removed, nothing else is deleted: the
  // failure is logged and false returned, the profile and its data stay.
  bool DeleteUser(int32_t id);
  // Makes a profile active (an id outside 1..kMaxUserId is refused with a log line). A damaged
  // file whose backup is good is restored from it (FileManager::LoadOrRestore). A profile
  // whose file is missing, or damaged without a good backup, starts again as a new one,
  // initialised in the active record even when its file cannot be written; a damaged file is
  // first kept beside it as "user_<id>.save.bad" (".bad.2", ... when earlier copies are there).
  // A file that is there but cannot be read (an I/O error on every try) is not a damaged file:
  // it is left as it is and the profile plays this run on a new record that is never written
  // over it. A record whose instruction language is empty (never filled) is filled as a new
  // profile's; one naming no known locale takes the selected locale's code.
  void ChangeCurrentUser(int32_t id);
  // Selects the locale of the active record's instruction language.
  void SetLocaleForCurrentUser();
  // Fills a fresh profile's record (quality levels, subtitle language, launch count).
  virtual void InitSaveGameForUserId(int32_t id);
  // Starts a profile again from nothing; its recorded voices remain.
  void ResetUserGameForUserId(int32_t id);
  virtual void ResetCurrentUserGame();
  // A new record copied from the profile's file; a default record when it cannot be read.
  SaveGamePtr LoadSaveGameForUserId(int32_t id) const;
  // Writes the record to the profile's file; for the active profile the active record then
  // holds what was written, in its own lists and tables (what screens hold stays attached).
  void SaveSaveGameForUserId(int32_t id, const SaveGame& record);
  // Writes the active record to its file; false (logged) when it could not be written.
  bool SaveCurrentSaveGame();
  // SaveCurrentSaveGame, then the key-value store is flushed.
  void SavePreferences();
  // "user_<id>.save".
  static std::string SaveFileName(int32_t id);

  // ---- device and quality -----------------------------------------------------------------
  // Chooses the profile's quality levels from the device and turns automatic quality on.
  virtual void DetectDeviceParams(int32_t id);
  // The levels DetectDeviceParams gives: {gameQuality, photoQuality, videoQuality}.
  struct QualityDefaults {
    int32_t gameQuality;
    int32_t photoQuality;
    int32_t videoQuality;
  };
  static QualityDefaults QualityDefaultsFor(int graphicsTier, bool isLowMemory, plat::Vector2 screenSize);
  void ResetVsyncCountAndTargetFrameRate();
  static int32_t GetAndroidAPI();

  // ---- other apps and editions ------------------------------------------------------------
  // "com.orvane.brisko2animal" ... for animal, dino, conte, pet, + "full" when isFull; any
  // other GameID gives "com.orvane.".
  static std::string GetExternalGameUrl(GameID gameID, bool isFull);
  // The run state's eight installed flags of the other apps.
  void CheckOtherGames();
  // Launches the full edition, else the lite one; logs when neither is installed.
  void OpenOtherGame(GameID gameID);
  static bool IsPetVersion() { return false; }
  // The child's-voice letter of a world: "b" petdeux, "c" pettrois, "d" petquatre, else "a".
  static std::string GetLettreEnfantSelonModule(GameWorldID world);

  // ---- usage statistics ---------------------------------------------------------------------
  // Where finds are counted and the statistics form comes from; installed by the application
  // at start. Without one nothing is counted and the form carries no statistics.
  static void SetUsageStatistics(std::shared_ptr<UsageStatisticsSink> sink);
  static UsageStatisticsSink* UsageStatistics() { return _usageStatistics.get(); }

  // ---- cross-promotion ads --------------------------------------------------------------------
  // Where the online parameters' ad list goes and who forgets the ads shown when a profile's
  // record is initialised; installed by the application at start. Without one both are dropped.
  static void SetCrossPromotion(std::shared_ptr<CrossPromotionSink> sink);
  static CrossPromotionSink* CrossPromotion() { return _crossPromotion.get(); }

  // ---- configuration ----------------------------------------------------------------------
  bool IsAdsAuthorized() override;
  virtual std::string GetAppIDiOS();
  virtual std::string GetStoreDistributionAppId();

  // ---- by-id profile values (getters: 0 is the active profile) -----------------------------
  std::string GetBakLanguageForInstruction(int32_t id) const override;
  StringListPtr GetLanguageOrderForName(int32_t id) const;
  void SetLanguageOrderForNameForUserId(int32_t id, const StringList& order);
  // The first entry of the name order; empty when the order is.
  std::string GetLanguageForName(int32_t id) const;
  PreferencesDifficultyLevel GetDifficultyLevel(int32_t id) const;
  void SetDifficultyLevelForUserId(int32_t id, PreferencesDifficultyLevel level);
  std::string GetPlayerName(int32_t id) const;
  void SetPlayerNameForUserId(int32_t id, std::string name);
  int32_t GetPlayerIconId(int32_t id) const;
  void SetPlayerIconIdForUserId(int32_t id, int32_t n);
  std::string GetLanguageSubtitle(int32_t id) const;
  void SetLanguageSubtitleForUserId(int32_t id, std::string code);
  int32_t GetGameQuality(int32_t id) const;
  void SetGameQualityForUserId(int32_t id, int32_t q);
  void SetGameQuality(int32_t q);  // the active profile
  int32_t GetPhotoQuality(int32_t id) const;
  void SetPhotoQualityForUserId(int32_t id, int32_t q);
  int32_t GetVideoQuality(int32_t id) const;
  void SetVideoQualityForUserId(int32_t id, int32_t q);

  // ---- active-profile values (setters write the record at once) ----------------------------
  // The table getters return the record's own tables; a caller that changes them saves.
  WorldTablePtr<bool> GetIsCameraUnlocked() const;
  bool GetIsCameraUnlockedForWorld(GameWorldID world) const;
  void SetIsCameraUnlockedForWorld(GameWorldID world, bool on);
  WorldTablePtr<bool> GetIsAlbumEditionUnlocked() const;
  bool GetIsAlbumEditionUnlockedForWorld(GameWorldID world) const;
  void SetIsAlbumEditionUnlockedForWorld(GameWorldID world, bool on);
  WorldTablePtr<bool> GetIsAlbumPhotoModified() const;
  bool GetIsAlbumPhotoModifiedForWorld(GameWorldID world) const;
  void SetIsAlbumPhotoModifiedForWorld(GameWorldID world, bool on);
  WorldTablePtr<bool> GetIsPuzzleUnlocked() const;
  bool GetIsPuzzleUnlockedForWorld(GameWorldID world) const;
  void SetIsPuzzleUnlockedForWorld(GameWorldID world, bool on);
  WorldTablePtr<int32_t> GetLastWorldVariationPlayed() const;
  // -1 for a world never played.
  int32_t GetLastWorldVariationPlayedForWorld(GameWorldID world) const;
  void AddLastWorldVariationPlayedForWorld(GameWorldID world, int32_t index);  // sets
  WorldTablePtr<StatsWorld> GetStatsWorlds() const;
  // A copy of the world's counters, or nothing when the world has none.
  std::optional<StatsWorld> GetStatsWorldsForWorld(GameWorldID world) const;
  void SetStatsWorldsForWorld(GameWorldID world, const StatsWorld& record);
  CommentTablePtr GetUnlockedComments() const;
  // 0 when absent.
  int32_t GetUnlockedCommentsForCible(CibleDefinitionID target) const;
  void AddUnlockedComments(CibleDefinitionID target, int32_t n);  // sets the count to n
  CibleListPtr GetUnlockedTargetsList() const;
  bool IsTutoCarteDone() const;
  void SetIsTutoCarteDone(bool done);
  int32_t GetNumberOfAppLaunch() const;
  void SetNumberOfAppLaunch(int32_t n);
  // Adds 1 to lastPhotoId and returns it; written with the next save.
  int32_t GetNextIdPhoto();

  // ---- album records (active profile) ------------------------------------------------------
  // The world's lists, created empty in the record on first request.
  SavePhotoListPtr GetPhotoListForWorld(GameWorldID world);
  SavePhotoListPtr GetPhotoListEnAttenteForWorld(GameWorldID world);
  // New lists of the album entries of one kind, in album order.
  SavePhotoList GetPhotoQuizListForWorld(GameWorldID world);
  SavePhotoList GetVideoListForWorld(GameWorldID world);
  // The first album entry (laid-aside entries not searched) with that id, or nothing.
  SavePhotoPtr GetPhotoById(int32_t id, GameWorldID world);
  // Appends the entry to the world's album list and writes the record.
  // Appends the entry to the world's album list and writes the record; when the record cannot
  // be written the entry is taken out again (it is not kept) and the answer is false.
  virtual bool AddPhoto(SavePhotoPtr entry, GameWorldID world);
  virtual void AddPhotoEnAttente(SavePhotoPtr entry, GameWorldID world);
  // Removes the entry (the very object) from its list, deletes its files, writes the record.
  void DeletePhoto(const SavePhotoPtr& entry);

  // ---- language change ----------------------------------------------------------------------
  // Clears the waiting flag; when refused, selects the locale of the previous language. Refused
  // at a start (or again while that pack is still missing), the language stays and the waiting
  // flag is set again, so the next scene change tries the pack once more.
  void ConfirmLanguageChange(bool isOk, bool isAppLaunch) override;
  bool IsWaitingForLanguageChange() const override { return _isWaitingForLanguageChange; }
  // Whether the waiting is for the pack of a language the profile keeps whatever comes (a
  // start without the network), not for a change that a failure takes back.
  bool IsLanguagePackMissing() const { return _isLanguagePackMissing; }

  // ---- content server and online parameters ----
  // The full address of a content-server page given with its query ("url.php?action=urlnews"):
  // GetContentServerRoot() + page, "?" when the page has none, then "&package=" + the app id,
  // "&lang=" + the selected locale's code, "&pf=android", "&store=googleplay" and, in a debug
  // build, "&isDebug=1". Nothing is escaped. Every address of a server page is built here.
  static std::string BuildDynamicURL(const std::string& page);
  // The base address (the development server's in a debug build) + the download path: the
  // server's root, below which the content packs are.
  static std::string GetContentServerRoot();
  // ---- end of content server and online parameters ----

 protected:
  // Kept across scene loads; starts Init.
  void Awake() override;
  void OnAwake() override;
  // Hands back the process-wide log switch that start-up set.
  void OnDestroy() override;

  // The record of a profile as the by-id getters read it: the active record for 0, else the file.
  SaveGamePtr RecordForRead(int32_t id) const;
  // Applies a change to a profile's record under the saving rules above. A profile whose file
  // exists but cannot be read is left alone (logged): it starts again at its next switch.
  void ChangeRecordOfUser(int32_t id, const std::function<void(SaveGame&)>& change);
  // Whether the active record is the loaded record of that profile.
  bool IsActiveRecord(int32_t id) const { return id > 0 && id == _activeRecordUserId; }
  // Whether the profile's save file is there (readable or not); no log line.
  bool SaveFileExists(int32_t id) const;
  // Keeps an unreadable save file beside it as "<name>.bad" (or the next free ".bad.<n>").
  void KeepUnreadableSaveFile(int32_t id) const;
  // The active profile's photo files with an id the record has given out but that no entry
  // lists (a photo whose record was never written, an entry thrown away just before a stop)
  // are removed. Run once the record on disk is the active one: after a write of the album and
  // when a profile is opened.
  void RemoveUnlistedPhotoFiles();
  // What the data folder holds of the profiles, in increasing order: the ids of the save files
  // present, and the ids that anything of a profile (its file, a copy kept aside, its folder)
  // carries, with the highest of them. One listing of the folder, never a count up to an id.
  struct ProfilesOnDisk {
    std::vector<int32_t> saveFiles;
    std::vector<int32_t> taken;
    int32_t highestId = 0;
    bool isComplete = false;  // the whole folder could be listed
  };
  ProfilesOnDisk ScanProfilesOnDisk() const;
  // The profile start-up opens: the stored id when its save file is there, else the lowest
  // profile on disk, else a new profile.
  int32_t StartUpUserId(int32_t storedId);
  // The stored "lastUserId", rebuilt from the profiles on disk when it is missing, mistyped,
  // out of range or behind them.
  void RecoverLastUserId();
  // After a switch: fills or mends the active record's instruction language (ChangeCurrentUser).
  void RepairLanguages(int32_t id);
  // The code of the selected locale ("en" when none is selected).
  static std::string SelectedLocaleCode();

  int32_t _originalVsyncCount = 0;
  int32_t _originalTargetFrameRate = 0;
  std::optional<std::vector<int32_t>> _usersList;
  bool _isWaitingForLanguageChange = false;
  // The content pack of the active profile's own instruction language could not be fetched at
  // a start: the language stays and every scene change through the loading screen tries again.
  bool _isLanguagePackMissing = false;
  StoreDistributionInfos _storeDistributionInfos;
  // Advertising is allowed (configuration).
  bool _isAdsAuthorized = true;

 private:
  // Id of the profile whose record currentSaveGame holds; 0 before the first switch and while
  // a switch loads.
  int32_t _activeRecordUserId = 0;
  // The profile whose file could not be read at its switch: nothing is written to it this run.
  int32_t _unreadableUserId = 0;
  // The record of the profile CreateNewUser is making: its changes gather here and reach the
  // file in one write.
  int32_t _creatingUserId = 0;
  std::shared_ptr<SaveGame> _creatingRecord;
  std::optional<bool> _logEnabledBeforeStart;
  static inline std::shared_ptr<UsageStatisticsSink> _usageStatistics;
  static inline std::shared_ptr<CrossPromotionSink> _crossPromotion;
};
