#pragma once
// PreferencesManager (stand-in): the content-server base address and the ready flag that
// start-up reads, until the preference store itself is built. Depends on singleton.h.

#include <string>

#include "frame/singleton.h"
#include "platform/runtime/math.h"

// ---- for the world catalogue (availability of the other apps) ----
#include "common/game_id.h"
#include "platform/runtime/player_prefs.h"
// ---- end of the world catalogue's includes ----

// ---- content server and online parameters (includes) ----
#include <string_view>

#include "platform/net/http_types.h"
#include "platform/runtime/routine.h"
// ---- end of content server and online parameters (includes) ----

class PreferencesManagerBase : public Singleton<PreferencesManagerBase> {
 public:
  // Set once start-up has opened a profile; never cleared.
  bool isPreferencesInitOk = false;
  // Screen size in pixels at start-up, before any resolution scaling.
  plat::Vector2 originalScreenSize;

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
};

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
  // never awaited.
  plat::Routine CheckParamsOnline();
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

  // ---- for the audio manager and the voice keys ----
  // The instruction language of a profile (0: the active one). Until profiles exist every
  // profile speaks `languageForInstructionStandIn`.
  static inline std::string languageForInstructionStandIn = "en";
  static std::string GetLanguageForInstruction(int /*userId*/) { return languageForInstructionStandIn; }
  // Edition switches of this edition: no per-edition suffix on character voices, not the tales.
  static std::string GetSuffixPersonnageIfNeeded() { return ""; }
  static bool IsConteVersion() { return false; }
  // ---- end of the audio manager's block ----
};
