// PreferencesManagerBase: the values of a profile (by id), the active profile's tables, the
// album records and the framework half of the language change.

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "profiles/album_photo_utils.h"
#include "profiles/file_manager.h"
#include "profiles/preferences_manager_base.h"

// ---- saving rules ---------------------------------------------------------------------------

SaveGamePtr PreferencesManagerBase::RecordForRead(int32_t id) const {
  // This hands out the live record itself, so a pointer read through it, such as a list, is the
  // one the active profile uses. The test is for 0 alone: the active profile's real id takes the
  // line below and sees its file, without changes that are still waiting for a write.
  if (id == 0) return currentSaveGame;
  return LoadSaveGameForUserId(id);
}

// The target of the change is picked in a fixed order: the profile being created, then the active
// record, then a file. The first two must come before the file path, because their latest state is
// in memory and a load from disk would miss it. The change runs once, or not at all when the id or
// the file is refused.
void PreferencesManagerBase::ChangeRecordOfUser(int32_t id, const std::function<void(SaveGame&)>& change) {
  // The 0 that means the active profile for the getters is refused here, so a setter needs the
  // real id.
  if (id < 1) {
    plat::Log::Error("PreferencesManager: no profile " + std::to_string(id) + " to change");
    return;
  }
  // No write here: the changes gather in the record under construction and reach the disk
  // together. Writing each one would leave a half-filled profile if the run stopped in between.
  if (id == _creatingUserId && _creatingRecord) {
    change(*_creatingRecord);
    return;
  }
  // The comparison uses the id of the record actually loaded, not currentUserId. While a switch is
  // loading that id is 0, so a change cannot land in a record that is about to be replaced.
  if (IsActiveRecord(id)) {
    change(*currentSaveGame);
    SaveCurrentSaveGame();
    return;
  }
  FileManager* files = FileManager::Instance();
  // Starting from Missing covers the case without a FileManager: the null record alone then
  // decides nothing, and SaveFileExists below settles whether there is a file to protect.
  FileManager::LoadStatus status = FileManager::LoadStatus::Missing;
  SaveGamePtr loaded = files ? files->LoadOrRestore(SaveFileName(id), status) : nullptr;
  // A null record is acceptable only when there is no file at all. With any other status, or with
  // a file still present, going on would save a nearly blank record over the player's data.
  if (!loaded && (status != FileManager::LoadStatus::Missing || SaveFileExists(id))) {
    // Writing would replace what may still be recovered; the next switch to the profile keeps
    // the file aside and starts the profile again.
    plat::Log::Error("PreferencesManager: the save file of profile " + std::to_string(id) +
                     " cannot be read; the change is not written");
    return;
  }
  // Reached with a loaded record, or with none when the profile has no file. The change is made on
  // this local record and then saved, so the active record plays no part in it.
  SaveGame record;
  record.LoadFromSaveGame(loaded.get());
  change(record);
  SaveSaveGameForUserId(id, record);
}

// ---- by-id values ---------------------------------------------------------------------------

std::string PreferencesManagerBase::GetBakLanguageForInstruction(int32_t id) const {
  // With an id other than 0 the record is a temporary loaded for this call, and the text is copied
  // out before it goes. Reading several values of another profile this way loads its file once per
  // value.
  return RecordForRead(id)->bakLanguageForInstruction;
}

std::string PreferencesManagerBase::LanguageForInstructionOf(int32_t id) const {
  return RecordForRead(id)->languageForInstruction;
}

StringListPtr PreferencesManagerBase::GetLanguageOrderForName(int32_t id) const {
  // What comes back is shared, not copied. For 0 it is the active record's own list; for another
  // id it belongs to a record loaded for this call, stays alive through the pointer, and editing
  // it does not alter that profile's file.
  return RecordForRead(id)->languageOrderForName;
}

void PreferencesManagerBase::SetLanguageOrderForNameForUserId(int32_t id, const StringList& order) {
  // A copy first: the caller's list may be the record's own.
  auto copy = std::make_shared<StringList>(order);
  // The record takes the new list object instead of having its old one refilled. Capturing by
  // reference is sound because ChangeRecordOfUser runs the change before it returns and does not
  // keep it.
  ChangeRecordOfUser(id, [&](SaveGame& record) { record.languageOrderForName = copy; });
}

std::string PreferencesManagerBase::GetLanguageForName(int32_t id) const {
  const StringListPtr order = GetLanguageOrderForName(id);
  // Both a null list and an empty one give an empty text, since front() on an empty list is
  // undefined.
  return order && !order->empty() ? order->front() : std::string();
}

PreferencesDifficultyLevel PreferencesManagerBase::GetDifficultyLevel(int32_t id) const {
  return RecordForRead(id)->difficultyLevel;
}
void PreferencesManagerBase::SetDifficultyLevelForUserId(int32_t id, PreferencesDifficultyLevel level) {
  ChangeRecordOfUser(id, [&](SaveGame& record) { record.difficultyLevel = level; });
}

std::string PreferencesManagerBase::GetPlayerName(int32_t id) const { return RecordForRead(id)->playerName; }
void PreferencesManagerBase::SetPlayerNameForUserId(int32_t id, std::string name) {
  ChangeRecordOfUser(id, [&](SaveGame& record) { record.playerName = name; });
}

int32_t PreferencesManagerBase::GetPlayerIconId(int32_t id) const { return RecordForRead(id)->playerIconeId; }
void PreferencesManagerBase::SetPlayerIconIdForUserId(int32_t id, int32_t n) {
  ChangeRecordOfUser(id, [&](SaveGame& record) { record.playerIconeId = n; });
}

std::string PreferencesManagerBase::GetLanguageSubtitle(int32_t id) const {
  return RecordForRead(id)->languageSubtitle;
}
void PreferencesManagerBase::SetLanguageSubtitleForUserId(int32_t id, std::string code) {
  ChangeRecordOfUser(id, [&](SaveGame& record) { record.languageSubtitle = code; });
}

int32_t PreferencesManagerBase::GetGameQuality(int32_t id) const { return RecordForRead(id)->gameQuality; }
void PreferencesManagerBase::SetGameQualityForUserId(int32_t id, int32_t q) {
  ChangeRecordOfUser(id, [&](SaveGame& record) { record.gameQuality = q; });
}
// Gives the same result as SetGameQualityForUserId with the active profile's id, but skips the
// choice of record and needs no id.
void PreferencesManagerBase::SetGameQuality(int32_t q) {
  currentSaveGame->gameQuality = q;
  SaveCurrentSaveGame();
}

int32_t PreferencesManagerBase::GetPhotoQuality(int32_t id) const { return RecordForRead(id)->photoQuality; }
void PreferencesManagerBase::SetPhotoQualityForUserId(int32_t id, int32_t q) {
  ChangeRecordOfUser(id, [&](SaveGame& record) { record.photoQuality = q; });
}

int32_t PreferencesManagerBase::GetVideoQuality(int32_t id) const { return RecordForRead(id)->videoQuality; }
void PreferencesManagerBase::SetVideoQualityForUserId(int32_t id, int32_t q) {
  ChangeRecordOfUser(id, [&](SaveGame& record) { record.videoQuality = q; });
}

// ---- active-profile values ------------------------------------------------------------------

WorldTablePtr<bool> PreferencesManagerBase::GetIsCameraUnlocked() const { return currentSaveGame->isCameraUnlocked; }
bool PreferencesManagerBase::GetIsCameraUnlockedForWorld(GameWorldID world) const {
  // A world without an entry counts as locked. The album edition, photo modified and puzzle
  // getters below use the same default of false.
  return currentSaveGame->isCameraUnlocked->Get(world, false);
}
void PreferencesManagerBase::SetIsCameraUnlockedForWorld(GameWorldID world, bool on) {
  // The value is set inside the shared table, so a table obtained earlier from GetIsCameraUnlocked
  // shows it too. Replacing the table would cut such holders off from the record.
  currentSaveGame->isCameraUnlocked->Set(world, on);
  SaveCurrentSaveGame();
}

WorldTablePtr<bool> PreferencesManagerBase::GetIsAlbumEditionUnlocked() const {
  return currentSaveGame->isAlbumEditionUnlocked;
}
bool PreferencesManagerBase::GetIsAlbumEditionUnlockedForWorld(GameWorldID world) const {
  return currentSaveGame->isAlbumEditionUnlocked->Get(world, false);
}
void PreferencesManagerBase::SetIsAlbumEditionUnlockedForWorld(GameWorldID world, bool on) {
  currentSaveGame->isAlbumEditionUnlocked->Set(world, on);
  SaveCurrentSaveGame();
}

WorldTablePtr<bool> PreferencesManagerBase::GetIsAlbumPhotoModified() const {
  return currentSaveGame->isAlbumPhotoModified;
}
bool PreferencesManagerBase::GetIsAlbumPhotoModifiedForWorld(GameWorldID world) const {
  return currentSaveGame->isAlbumPhotoModified->Get(world, false);
}
void PreferencesManagerBase::SetIsAlbumPhotoModifiedForWorld(GameWorldID world, bool on) {
  currentSaveGame->isAlbumPhotoModified->Set(world, on);
  SaveCurrentSaveGame();
}

WorldTablePtr<bool> PreferencesManagerBase::GetIsPuzzleUnlocked() const { return currentSaveGame->isPuzzleUnlocked; }
bool PreferencesManagerBase::GetIsPuzzleUnlockedForWorld(GameWorldID world) const {
  return currentSaveGame->isPuzzleUnlocked->Get(world, false);
}
void PreferencesManagerBase::SetIsPuzzleUnlockedForWorld(GameWorldID world, bool on) {
  currentSaveGame->isPuzzleUnlocked->Set(world, on);
  SaveCurrentSaveGame();
}

WorldTablePtr<int32_t> PreferencesManagerBase::GetLastWorldVariationPlayed() const {
  return currentSaveGame->lastWorldVariationPlayed;
}
int32_t PreferencesManagerBase::GetLastWorldVariationPlayedForWorld(GameWorldID world) const {
  // The default of -1 keeps a world never played apart from one whose last variation was index 0.
  return currentSaveGame->lastWorldVariationPlayed->Get(world, -1);
}
void PreferencesManagerBase::AddLastWorldVariationPlayedForWorld(GameWorldID world, int32_t index) {
  currentSaveGame->lastWorldVariationPlayed->Set(world, index);
  SaveCurrentSaveGame();
}

WorldTablePtr<StatsWorld> PreferencesManagerBase::GetStatsWorlds() const { return currentSaveGame->statsWorlds; }
std::optional<StatsWorld> PreferencesManagerBase::GetStatsWorldsForWorld(GameWorldID world) const {
  // Find gives a pointer into the table, or null when the world has no counters, which lets the
  // caller tell "no counters" from counters that are all zero.
  const StatsWorld* stats = currentSaveGame->statsWorlds->Find(world);
  if (!stats) return std::nullopt;
  // The counters are copied, so changing the result does not change the record;
  // SetStatsWorldsForWorld has to be called to store it.
  return *stats;
}
void PreferencesManagerBase::SetStatsWorldsForWorld(GameWorldID world, const StatsWorld& record) {
  currentSaveGame->statsWorlds->Set(world, record);
  SaveCurrentSaveGame();
}

CommentTablePtr PreferencesManagerBase::GetUnlockedComments() const { return currentSaveGame->unlockedComments; }
int32_t PreferencesManagerBase::GetUnlockedCommentsForCible(CibleDefinitionID target) const {
  // The table is keyed by the target's text from ToString, not by its number. Reading and writing
  // must go through the same text, and changing a target's text would leave its stored count under
  // the old key.
  return currentSaveGame->unlockedComments->Get(std::string(ToString(target)), 0);
}
void PreferencesManagerBase::AddUnlockedComments(CibleDefinitionID target, int32_t n) {
  // The stored count is replaced, not increased: with 2 stored, a call with 3 leaves 3, not 5.
  currentSaveGame->unlockedComments->Set(std::string(ToString(target)), n);
  SaveCurrentSaveGame();
}

CibleListPtr PreferencesManagerBase::GetUnlockedTargetsList() const { return currentSaveGame->unlockedTargetsList; }

bool PreferencesManagerBase::IsTutoCarteDone() const { return currentSaveGame->isTutoCarteDone; }
void PreferencesManagerBase::SetIsTutoCarteDone(bool done) {
  currentSaveGame->isTutoCarteDone = done;
  SaveCurrentSaveGame();
}

int32_t PreferencesManagerBase::GetNumberOfAppLaunch() const { return currentSaveGame->numberOfAppLaunch; }
void PreferencesManagerBase::SetNumberOfAppLaunch(int32_t n) {
  currentSaveGame->numberOfAppLaunch = n;
  SaveCurrentSaveGame();
}

namespace {

// The highest number n of a "photo_<n>.jpg", "photo_<n>.mp4" or "thumb_photo_<n>.jpg" in the
// folder, or 0.
int32_t HighestPhotoFileId(const std::string& folder) {
  // A folder that is absent or cannot be opened sets ec, the loop does not run and the answer is
  // 0. The error_code forms are used so that a file system error ends the search instead of
  // throwing.
  int32_t highest = 0;
  std::error_code ec;
  std::filesystem::directory_iterator entries(folder, ec);
  for (; !ec && entries != std::filesystem::directory_iterator(); entries.increment(ec)) {
    std::string name = entries->path().filename().string();
    // Thumbnails count as well: "thumb_photo_12.jpg" becomes "photo_12.jpg", the dot is found at
    // position 8, and the two characters from position 6 give 12.
    if (name.starts_with("thumb_")) name.erase(0, 6);
    if (!name.starts_with("photo_")) continue;
    const std::size_t dot = name.find('.', 6);
    // Skips names with no dot, with nothing between "photo_" and the dot, or with more than nine
    // characters there. Nine digits reach at most 999999999, which fits in int32_t, so the
    // conversion below cannot overflow.
    if (dot == std::string::npos || dot == 6 || dot - 6 > 9) continue;
    const std::string digits = name.substr(6, dot - 6);
    // The check has to precede std::stol, which throws on a text without leading digits and would
    // quietly read "12" out of "12a".
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    highest = std::max(highest, static_cast<int32_t>(std::stol(digits)));
  }
  return highest;
}

}  // namespace

int32_t PreferencesManagerBase::GetNextIdPhoto() {
  // Past every photo file of the profile too: a record that lost its count (started again,
  // restored from an older copy) never hands out the name of a photo that is still there.
  const int32_t onDisk = HighestPhotoFileId(AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser());
  // With lastPhotoId at 4 and a "photo_9.jpg" in the folder, the count moves to 9 and the call
  // returns 10. When the record is level with the disk or ahead of it, its own count is kept.
  if (onDisk > currentSaveGame->lastPhotoId) {
    plat::Log::Warning("PreferencesManager: lastPhotoId " + std::to_string(currentSaveGame->lastPhotoId) +
                       " is behind the photos on disk, next id after " + std::to_string(onDisk));
    currentSaveGame->lastPhotoId = onDisk;
  }
  // The increment comes first, so the id returned equals the stored lastPhotoId and the next call
  // gives a higher one.
  return ++currentSaveGame->lastPhotoId;
}

// ---- album records --------------------------------------------------------------------------

namespace {

SavePhotoListPtr ListOf(WorldTable<SavePhotoListPtr>& table, GameWorldID world) {
  // This must stay a reference to the table's slot: the list created below is then stored in the
  // record, and later calls for the same world return that same list.
  SavePhotoListPtr& list = table[world];
  if (!list) list = std::make_shared<SavePhotoList>();
  return list;
}

SavePhotoList EntriesOfType(const SavePhotoList& album, SavePhotoType type) {
  SavePhotoList entries;
  for (const SavePhotoPtr& entry : album) {
    // Null entries are skipped. The result is a separate list holding the same entry objects, so
    // editing an entry changes the album while removing one from the result does not.
    if (entry && entry->type == type) entries.push_back(entry);
  }
  return entries;
}

// Removes the first occurrence of the entry from the first list (in key order) that holds it.
void RemoveFirst(WorldTable<SavePhotoListPtr>& table, const SavePhotoPtr& entry) {
  // Entries are compared by pointer, so a different object with the same id is not removed.
  for (auto& [world, list] : table) {
    if (!list) continue;
    auto found = std::find(list->begin(), list->end(), entry);
    if (found == list->end()) continue;
    list->erase(found);
    // Leaving right after the erase also means that no iterator invalidated by it is used again.
    return;
  }
}

}  // namespace

SavePhotoListPtr PreferencesManagerBase::GetPhotoListForWorld(GameWorldID world) {
  return ListOf(*currentSaveGame->albumPhotos, world);
}

SavePhotoListPtr PreferencesManagerBase::GetPhotoListEnAttenteForWorld(GameWorldID world) {
  return ListOf(*currentSaveGame->albumPhotosEnAttente, world);
}

SavePhotoList PreferencesManagerBase::GetPhotoQuizListForWorld(GameWorldID world) {
  return EntriesOfType(*GetPhotoListForWorld(world), SavePhotoType::Quiz);
}

SavePhotoList PreferencesManagerBase::GetVideoListForWorld(GameWorldID world) {
  return EntriesOfType(*GetPhotoListForWorld(world), SavePhotoType::Video);
}

SavePhotoPtr PreferencesManagerBase::GetPhotoById(int32_t id, GameWorldID world) {
  for (const SavePhotoPtr& entry : *GetPhotoListForWorld(world)) {
    // The album list may contain null entries, so the pointer is tested before the id is read.
    if (entry && entry->id == id) return entry;
  }
  return nullptr;
}

bool PreferencesManagerBase::AddPhoto(SavePhotoPtr entry, GameWorldID world) {
  if (!entry) {
    plat::Log::Error("PreferencesManager.AddPhoto: no entry");
    return false;
  }
  const SavePhotoListPtr list = GetPhotoListForWorld(world);
  // The pointer is copied here, not moved as in AddPhotoEnAttente, because the failure path still
  // needs it to find the entry and to log its id.
  list->push_back(entry);
  if (SaveCurrentSaveGame()) {
    // Must follow a successful write: the clean-up removes files that the active record does not
    // list, which is right only once the file on disk says the same.
    RemoveUnlistedPhotoFiles();
    return true;
  }
  // Not written, so not kept: the album shows only what its file lists.
  if (auto found = std::find(list->begin(), list->end(), entry); found != list->end()) list->erase(found);
  plat::Log::Error("Erreur: PreferencesManager.AddPhoto: entrée " + std::to_string(entry->id) + " non gardée");
  return false;
}

void PreferencesManagerBase::AddPhotoEnAttente(SavePhotoPtr entry, GameWorldID world) {
  if (!entry) {
    plat::Log::Error("PreferencesManager.AddPhotoEnAttente: no entry");
    return;
  }
  // The list is created on first use. Unlike AddPhoto, this does not take the entry out again when
  // the write fails, and the caller gets no answer about it.
  GetPhotoListEnAttenteForWorld(world)->push_back(std::move(entry));
  SaveCurrentSaveGame();
}

void PreferencesManagerBase::DeletePhoto(const SavePhotoPtr& entry) {
  if (!entry) {
    plat::Log::Error("PreferencesManager.DeletePhoto: no entry");
    return;
  }
  // The entry may sit in the album or among those laid aside, so both tables are searched; the one
  // that does not hold it stays unchanged.
  RemoveFirst(*currentSaveGame->albumPhotos, entry);
  RemoveFirst(*currentSaveGame->albumPhotosEnAttente, entry);
  // The record that no longer lists the entry is written first: a stop in between leaves a
  // file that no entry lists (removed at a later write of the album or the next opening of
  // the profile), never an entry without its file.
  if (!SaveCurrentSaveGame()) {
    plat::Log::Error("Erreur: PreferencesManager.DeletePhoto: enregistrement impossible, fichiers de l'entrée " +
                     std::to_string(entry->id) + " gardés");
    return;
  }
  if (FileManager* files = FileManager::Instance()) {
    const std::string folder = AlbumPhotoUtils::GetSnapshotDirectoryForUser(currentUserId);
    const bool isVideo = entry->type == SavePhotoType::Video;
    // Each entry has two files, a thumbnail and the full photo or video, and the names for a video
    // come from a different function than those for a photo.
    for (bool isThumb : {true, false}) {
      const std::string name = isVideo ? AlbumPhotoUtils::GetVideoName(entry->id, isThumb)
                                       : AlbumPhotoUtils::GetPhotoName(entry->id, isThumb);
      // Folder and name are joined as they are, so the separator between them has to come from
      // AlbumPhotoUtils.
      files->Delete(folder + name);
    }
  }
  RemoveUnlistedPhotoFiles();
}

// ---- language change ------------------------------------------------------------------------

void PreferencesManagerBase::ConfirmLanguageChange(bool isOk, bool isAppLaunch) {
  // Cleared before the outcome is looked at; of the paths below, only the one for a missing pack
  // sets it again.
  _isWaitingForLanguageChange = false;
  if (isOk) {
    _isLanguagePackMissing = false;
    return;
  }
  // A start without the network calls this with false, true and sets both flags. A later failed
  // try comes with isAppLaunch false, yet the missing flag leads back here. Once a try succeeds
  // both flags are clear, and a refused change after that goes on to the previous language.
  if (isAppLaunch || _isLanguagePackMissing) {
    // The profile's own language, not a change: it stays (the device's language of a first
    // start without the network), and the next scene change tries its pack again.
    _isLanguagePackMissing = true;
    _isWaitingForLanguageChange = true;
    plat::Log::Warning("Attention: contenu de la langue " + currentSaveGame->languageForInstruction +
                       " absent, nouvel essai au prochain changement de scène");
    return;
  }
  const std::string& previous = currentSaveGame->bakLanguageForInstruction;
  // A code that no locale carries leaves the selected locale as it is.
  if (plat::Localization::GetLocale(previous) == nullptr) {
    plat::Log::Warning("PreferencesManager: no locale '" + previous + "' to go back to");
    return;
  }
  // Only the locale is switched back here; this method does not touch languageForInstruction in
  // the record and does not save.
  plat::Localization::SetSelectedLocale(previous);
}
