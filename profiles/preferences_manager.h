#pragma once
// PreferencesManager: the application's preference store: the name-language orders, the
// start-up after the framework's (update migration, other apps, online parameters), album
// entries of quiz pictures and videos, and the instruction-language change. Depends on
// preferences_manager_base.h (everything else of the store; finds are counted through its
// usage-statistics sink).

#include <string>

#include "profiles/preferences_manager_base.h"

// ---- for the world catalogue (availability of the other apps) ----
#include "common/game_id.h"
#include "platform/runtime/player_prefs.h"
// ---- end of the world catalogue's includes ----

// ---- content server and online parameters (includes) ----
#include <string_view>

#include "platform/net/http_types.h"
#include "platform/runtime/routine.h"
// ---- end of content server and online parameters (includes) ----

class PreferencesManager : public PreferencesManagerBase {
  SAFARI_APPLICATION_SINGLETON(PreferencesManager, PreferencesManagerBase)

 public:
  // Base address of the content server: secure scheme and host, no trailing slash.
  static inline std::string domainURL = "https://www.orvane.com";

  // ---- content server and online parameters ----
  // Base address of the development server used by debug builds: plain scheme, host, a path.
  static inline std::string localDomainURL = "http://localhost/orvane";
  // The server's download path, with a leading and a trailing "/".
  static inline std::string pathURL = "/brisko2dino/";
  // The support address of the mail composer.
  static inline std::string mailTo = "support@orvane.com";

  // Overrides of the four settings from the environment, for a local server:
  // SAFARI_CONTENT_SERVER_URL (domainURL), SAFARI_DEV_CONTENT_SERVER_URL (localDomainURL),
  // SAFARI_CONTENT_SERVER_PATH (pathURL), SAFARI_SUPPORT_MAIL (mailTo). A value that is not a
  // http(s) address, or a path without its slashes, is fixed up or refused with a log line.
  static void LoadServerSettings();

  // The once-per-run request of the online parameters: posts GetParamsOnlineForm() to
  // GetParamsOnlineURL() and applies the reply (ApplyParamsOnline). Any failure (no connection,
  // an error status, a stalled server, a reply that cannot be read) logs
  // "CheckParamsOnline error: <reason>" and changes nothing. Started by the start-up routine,
  // never awaited; it uses no state of the instance, so any component may run it.
  static plat::Routine CheckParamsOnline();
  // The address of "params.php?action=getParams&nocache=<n>", n drawn from 1 to 999 afresh on
  // every call and every run (not from the game's seeded random source).
  static std::string GetParamsOnlineURL();
  // The usage counters of the active profile, then "userid" = the stored "UniqueAppID".
  static plat::FormFields GetParamsOnlineForm();
  // Reads a reply and, when it can be read, stores "idNews" (and 0 under "lastIdNews" too when
  // it is 0), the four availability keys, and hands the ad list to the cross-promotion manager.
  // False, with a log line, and nothing changed otherwise.
  static bool ApplyParamsOnline(std::string_view reply);
  // ---- end of content server and online parameters ----

  // ---- start-up ---------------------------------------------------------------------------
  // The framework's start-up, then: the name-order migration after an update, the other apps,
  // the online parameters (not awaited), the save and the ready flag.
  plat::Routine Init() override;

  // ---- name languages -------------------------------------------------------------------------
  // "en", "es", "fr", "de", "pt", "it", "ru", "zh-Hans", "ko", "ja".
  static const StringList& DefaultLanguageOrderForName();
  // code, then every default entry other than code, in the default order.
  static StringList GetDefaultLanguageOrderForName(const std::string& code);
  // Appends to every existing profile's name order the default codes it lacks.
  void CheckLanguageOrderForNameForEachUser();

  // ---- profiles ---------------------------------------------------------------------------
  // The framework's values, then the languages (the selected locale's), the default name order,
  // difficulty Medium; the cross-promotion ads already shown are forgotten.
  void InitSaveGameForUserId(int32_t id) override;
  std::string GetAppIDiOS() override;
  std::string GetStoreDistributionAppId() override;

  // ---- profile data -----------------------------------------------------------------------
  // Marks the world's album as changed, then appends the entry and writes the record.
  bool AddPhoto(SavePhotoPtr entry, GameWorldID world) override;
  // A quiz-picture or video entry, once per target and world; counted in the usage counters.
  // A video entry laid aside in the album counts as present.
  void AddPhotoQuiz(CibleDefinitionID target, int32_t quizPhotoID, GameWorldID world);
  void AddPhotoVideo(CibleDefinitionID target, int32_t videoPhotoID, GameWorldID world);
  // Appends a target found for the first time, writes the record and counts it for the world
  // being played; a target already found changes nothing.
  void AddUnlockedTarget(CibleDefinitionID target);
  // Whether every first-variation target of the world in the loaded database has been found.
  bool IsAllTargetUnlockedForWorld(GameWorldID world) const;

  // ---- language change ----------------------------------------------------------------------
  // The profile's previous language becomes its current one, code the current one, the name
  // order the default one led by code; the change then waits for its confirmation.
  void SetLanguageForInstructionForUserId(int32_t id, std::string code);
  // When refused, the previous language is set again (and waits for its own confirmation).
  void ConfirmLanguageChange(bool isOk, bool isAppLaunch) override;

  // ---- for the world catalogue (availability of the other apps) ----
  // Whether the online parameters said the app is offered on the store: its key
  // ("isGameAnimalAvailable", "isGameDinoAvailable", "isGameConteAvailable",
  // "isGamePetAvailable") exists and holds a value above 0. Any other GameID: false.
  static bool isGamesAvailableOnStore(GameID gameID) {
    const char* key = nullptr;
    switch (gameID) {
      case GameID::animal: key = "isGameAnimalAvailable"; break;
      case GameID::dino: key = "isGameDinoAvailable"; break;
      case GameID::conte: key = "isGameConteAvailable"; break;
      case GameID::pet: key = "isGamePetAvailable"; break;
      default: return false;
    }
    return plat::PlayerPrefs::HasKey(key) && plat::PlayerPrefs::GetInt(key, 0) > 0;
  }
  // ---- end of the world catalogue's block ----

  // ---- for the frame ----
  // Offers the store to the frame (FramePreferences): found or created as this class. Done when
  // a store wakes and by the start-up bundle, so the loading screen can create it at launch.
  static void InstallFrameLookup();

 protected:
  void Awake() override;
};
