// PreferencesManager: the application's start-up steps, name-language orders, profile
// initialisation, quiz and video entries, found targets and the instruction-language change.
// The content-server side is in preferences_manager_online.cpp.

#include "profiles/preferences_manager.h"

#include <algorithm>

#include "frame/core/game_state_manager.h"
#include "common/world_menu_definition.h"
#include "platform/runtime/log.h"
#include "platform/runtime/player_prefs.h"
#include "profiles/file_manager.h"
#include "profiles/target_manager.h"

namespace {

// The app's numeric id in the other platform's store (its review link).
const char* const kAppIDiOS = "1490000000";
// The application id under which the store distributes the app.
const char* const kStoreDistributionAppId = "com.orvane.brisko2dino";

}  // namespace

// ---- start-up -----------------------------------------------------------------------------

plat::Routine PreferencesManager::Init() {
  plat::Routine framework = PreferencesManagerBase::Init();
  co_await std::move(framework);

  // 9. The first run after an update brings every profile's name order up to date.
  if (plat::PlayerPrefs::GetInt("isFirstLaunch", 0) != 1 && appVersion != bakAppVersion) {
    CheckLanguageOrderForNameForEachUser();
  }
  // 10.
  CheckOtherGames();
  // 11. Not awaited: start-up goes on while the server answers.
  StartRoutine(CheckParamsOnline());
  // 12.
  SavePreferences();
  isPreferencesInitOk = true;
}

// ---- name languages -----------------------------------------------------------------------

const StringList& PreferencesManager::DefaultLanguageOrderForName() {
  static const StringList order = {"en", "es", "fr", "de", "pt", "it", "ru", "zh-Hans", "ko", "ja"};
  return order;
}

StringList PreferencesManager::GetDefaultLanguageOrderForName(const std::string& code) {
  StringList order{code};
  for (const std::string& entry : DefaultLanguageOrderForName()) {
    if (entry != code) order.push_back(entry);
  }
  return order;
}

void PreferencesManager::CheckLanguageOrderForNameForEachUser() {
  FileManager* files = FileManager::Instance();
  if (!files) return;
  for (int32_t id = 1; id <= lastUserId; ++id) {
    if (!files->IsFileOrDirectoryExists(SaveFileName(id))) continue;  // logged
    SaveGamePtr loaded = files->Load(SaveFileName(id));
    if (!loaded) {
      // Left as it is: the switch to the profile keeps the file aside and starts it again.
      plat::Log::Warning("PreferencesManager: profile " + std::to_string(id) +
                         " cannot be read; its name languages are not brought up to date");
      continue;
    }
    SaveGame record;
    record.LoadFromSaveGame(loaded.get());
    StringList& order = *record.languageOrderForName;
    for (const std::string& code : DefaultLanguageOrderForName()) {
      if (std::find(order.begin(), order.end(), code) == order.end()) order.push_back(code);
    }
    SaveSaveGameForUserId(id, record);
  }
}

// ---- profiles -----------------------------------------------------------------------------

void PreferencesManager::InitSaveGameForUserId(int32_t id) {
  DetectDeviceParams(id);
  const std::string code = SelectedLocaleCode();
  auto order = std::make_shared<StringList>(GetDefaultLanguageOrderForName(code));
  ChangeRecordOfUser(id, [&](SaveGame& record) {
    record.languageSubtitle = code;
    record.languageForInstruction = code;
    record.languageForName = code;
    record.numberOfAppLaunch = 1;
    record.bakLanguageForInstruction = "en";
    record.languageOrderForName = order;
    record.difficultyLevel = PreferencesDifficultyLevel::Medium;
  });
  if (CrossPromotionSink* ads = CrossPromotion()) ads->ResetZubAds();
}

std::string PreferencesManager::GetAppIDiOS() { return kAppIDiOS; }
std::string PreferencesManager::GetStoreDistributionAppId() { return kStoreDistributionAppId; }

void PreferencesManager::InstallFrameLookup() {
  FramePreferences::SetLookup({[]() -> FramePreferences* { return Instance(); }, [] { return IsInstanceExist(); },
                               &PreferencesManagerBase::IsNeedDisplayPrivacy});
}

void PreferencesManager::Awake() {
  InstallFrameLookup();
  PreferencesManagerBase::Awake();
}

// ---- profile data -------------------------------------------------------------------------

bool PreferencesManager::AddPhoto(SavePhotoPtr entry, GameWorldID world) {
  if (!entry) {
    plat::Log::Error("PreferencesManager.AddPhoto: no entry");
    return false;
  }
  SetIsAlbumPhotoModifiedForWorld(world, true);
  return PreferencesManagerBase::AddPhoto(std::move(entry), world);
}

namespace {

// The entry of a quiz picture or a video, about one target.
SavePhotoPtr MakeExternalEntry(SavePhotoType type, CibleDefinitionID target, int32_t externalId) {
  auto entry = std::make_shared<SavePhoto>();
  entry->id = 0;
  entry->type = type;
  entry->mainCible = target;
  entry->externalPhotoID = externalId;
  entry->listeCiblesDansViseur->push_back({target, 100.0f, 100.0f, 0.0f});
  return entry;
}

bool AlbumHolds(const SavePhotoList& album, SavePhotoType type, CibleDefinitionID target) {
  return std::any_of(album.begin(), album.end(), [&](const SavePhotoPtr& entry) {
    return entry && entry->type == type && entry->mainCible == target;
  });
}

}  // namespace

void PreferencesManager::AddPhotoQuiz(CibleDefinitionID target, int32_t quizPhotoID, GameWorldID world) {
  // A quiz picture the child laid aside in the album is still theirs: no second entry for it.
  if (AlbumHolds(*GetPhotoListForWorld(world), SavePhotoType::Quiz, target) ||
      AlbumHolds(*GetPhotoListEnAttenteForWorld(world), SavePhotoType::Quiz, target))
    return;
  AddPhoto(MakeExternalEntry(SavePhotoType::Quiz, target, quizPhotoID), world);
  if (UsageStatisticsSink* stats = UsageStatistics()) stats->AddPhotoQuizToWorld(world);
}

void PreferencesManager::AddPhotoVideo(CibleDefinitionID target, int32_t videoPhotoID, GameWorldID world) {
  // A video the child laid aside in the album is still theirs: no second entry for it.
  if (AlbumHolds(*GetPhotoListForWorld(world), SavePhotoType::Video, target) ||
      AlbumHolds(*GetPhotoListEnAttenteForWorld(world), SavePhotoType::Video, target))
    return;
  AddPhoto(MakeExternalEntry(SavePhotoType::Video, target, videoPhotoID), world);
  if (UsageStatisticsSink* stats = UsageStatistics()) stats->AddVideoToWorld(world);
}

void PreferencesManager::AddUnlockedTarget(CibleDefinitionID target) {
  CibleList& found = *currentSaveGame->unlockedTargetsList;
  if (std::find(found.begin(), found.end(), target) != found.end()) return;
  found.push_back(target);
  SaveCurrentSaveGame();

  GameWorldID world = GameWorldID::None;
  if (GameStateManager* state = GameStateManager::Instance()) {
    if (const auto& definition = state->currentWorldMenuDefinition()) world = definition->gameWorldID;
  }
  if (UsageStatisticsSink* stats = UsageStatistics()) stats->AddAnimalToWorld(world);
}

bool PreferencesManager::IsAllTargetUnlockedForWorld(GameWorldID world) const {
  TargetManager* targets = TargetManager::Instance();
  if (!targets) return true;
  const CibleList& found = *currentSaveGame->unlockedTargetsList;
  for (const auto& definition : targets->GetAllByWorldID(world, true)) {
    if (definition && std::find(found.begin(), found.end(), definition->id) == found.end()) return false;
  }
  return true;
}

// ---- language change ----------------------------------------------------------------------

void PreferencesManager::SetLanguageForInstructionForUserId(int32_t id, std::string code) {
  auto order = std::make_shared<StringList>(GetDefaultLanguageOrderForName(code));
  ChangeRecordOfUser(id, [&](SaveGame& record) {
    record.bakLanguageForInstruction = record.languageForInstruction;
    record.languageForInstruction = code;
    record.languageOrderForName = order;
  });
  _isWaitingForLanguageChange = true;
  if (id == currentUserId) _isLanguagePackMissing = false;  // a change now, which a failure takes back
}

void PreferencesManager::ConfirmLanguageChange(bool isOk, bool isAppLaunch) {
  PreferencesManagerBase::ConfirmLanguageChange(isOk, isAppLaunch);
  if (isOk || IsLanguagePackMissing()) return;
  // By value: the record's own field changes during the call.
  const std::string previous = currentSaveGame->bakLanguageForInstruction;
  SetLanguageForInstructionForUserId(currentUserId, previous);
}
