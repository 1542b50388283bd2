#include "profiles/save_game.h"

namespace {

// The source's object when it has one, else a new empty one.
template <typename T>
std::shared_ptr<T> TakeOver(const std::shared_ptr<T>& source) {
  return source ? source : std::make_shared<T>();
}

// A new table with, per world, a new list of new entries copied from the source's.
WorldTablePtr<SavePhotoListPtr> RebuildAlbum(const WorldTablePtr<SavePhotoListPtr>& source) {
  auto table = std::make_shared<WorldTable<SavePhotoListPtr>>();
  if (!source) return table;
  for (const auto& [world, list] : *source) {
    auto copy = std::make_shared<SavePhotoList>();
    if (list) {
      copy->reserve(list->size());
      for (const SavePhotoPtr& entry : *list) {
        if (!entry) continue;
        auto photo = std::make_shared<SavePhoto>();
        photo->LoadFromSavePhoto(entry.get());
        copy->push_back(std::move(photo));
      }
    }
    table->Set(world, std::move(copy));
  }
  return table;
}

// The target keeps its object and takes the source's contents (a new empty one when absent).
template <typename T>
void AssignContents(std::shared_ptr<T>& target, const std::shared_ptr<T>& source) {
  if (!target) target = std::make_shared<T>();
  if (source == target) return;
  if (source) {
    *target = *source;
  } else {
    *target = T();
  }
}

// New entries copied from the source's list.
SavePhotoList CopyEntries(const SavePhotoListPtr& list) {
  SavePhotoList copy;
  if (!list) return copy;
  copy.reserve(list->size());
  for (const SavePhotoPtr& entry : *list) {
    if (!entry) continue;
    auto photo = std::make_shared<SavePhoto>();
    photo->LoadFromSavePhoto(entry.get());
    copy.push_back(std::move(photo));
  }
  return copy;
}

// Per world of the source, the target's own list (or a new one) filled with copies of the
// source's entries, in the source's order; the target's other worlds follow with their lists
// emptied.
void AssignAlbum(WorldTablePtr<SavePhotoListPtr>& target, const WorldTablePtr<SavePhotoListPtr>& source) {
  if (!target) target = std::make_shared<WorldTable<SavePhotoListPtr>>();
  WorldTable<SavePhotoListPtr> rebuilt;
  if (source) {
    for (const auto& [world, list] : *source) {
      SavePhotoList entries = CopyEntries(list);  // before the held list changes: it may be the source's
      SavePhotoListPtr* held = target->Find(world);
      SavePhotoListPtr kept = held && *held ? *held : std::make_shared<SavePhotoList>();
      *kept = std::move(entries);
      rebuilt.Set(world, std::move(kept));
    }
  }
  for (auto& [world, list] : *target) {
    if (rebuilt.Contains(world)) continue;
    if (list) list->clear();
    rebuilt.Set(world, list ? list : std::make_shared<SavePhotoList>());
  }
  *target = std::move(rebuilt);
}

}  // namespace

void SaveGame::AssignKeepingContainers(const SaveGame& source) {
  if (&source == this) return;
  userId = source.userId;
  lastPhotoId = source.lastPhotoId;
  photoQuality = source.photoQuality;
  videoQuality = source.videoQuality;
  gameQuality = source.gameQuality;
  languageSubtitle = source.languageSubtitle;
  numberOfAppLaunch = source.numberOfAppLaunch;
  AssignContents(donedMissionsList, source.donedMissionsList);

  languageForInstruction = source.languageForInstruction;
  bakLanguageForInstruction = source.bakLanguageForInstruction;
  languageForName = source.languageForName;
  difficultyLevel = source.difficultyLevel;
  playerName = source.playerName;
  playerIconeId = source.playerIconeId;
  isTutoCarteDone = source.isTutoCarteDone;

  AssignContents(languageOrderForName, source.languageOrderForName);
  AssignContents(unlockedComments, source.unlockedComments);
  AssignContents(lastWorldVariationPlayed, source.lastWorldVariationPlayed);
  AssignContents(statsWorlds, source.statsWorlds);
  AssignContents(isCameraUnlocked, source.isCameraUnlocked);
  AssignContents(isAlbumPhotoModified, source.isAlbumPhotoModified);
  AssignContents(isAlbumEditionUnlocked, source.isAlbumEditionUnlocked);
  AssignContents(isPuzzleUnlocked, source.isPuzzleUnlocked);
  AssignContents(unlockedTargetsList, source.unlockedTargetsList);
  AssignAlbum(albumPhotos, source.albumPhotos);
  AssignAlbum(albumPhotosEnAttente, source.albumPhotosEnAttente);
}

void SaveGame::LoadFromSaveGame(const SaveGameBase* source) {
  const auto* game = dynamic_cast<const SaveGame*>(source);
  if (game == nullptr) {
    SaveGame fresh;
    fresh.SaveGameBase::LoadFromSaveGame(source);
    *this = fresh;
    return;
  }
  // Built first so that a record loading from itself reads its own albums intact.
  auto albums = RebuildAlbum(game->albumPhotos);
  auto albumsEnAttente = RebuildAlbum(game->albumPhotosEnAttente);

  SaveGameBase::LoadFromSaveGame(source);
  languageForInstruction = game->languageForInstruction;
  bakLanguageForInstruction = game->bakLanguageForInstruction;
  languageForName = game->languageForName;
  difficultyLevel = game->difficultyLevel;
  playerName = game->playerName;
  playerIconeId = game->playerIconeId;
  isTutoCarteDone = game->isTutoCarteDone;

  languageOrderForName = TakeOver(game->languageOrderForName);
  unlockedComments = TakeOver(game->unlockedComments);
  lastWorldVariationPlayed = TakeOver(game->lastWorldVariationPlayed);
  statsWorlds = TakeOver(game->statsWorlds);
  isCameraUnlocked = TakeOver(game->isCameraUnlocked);
  isAlbumPhotoModified = TakeOver(game->isAlbumPhotoModified);
  isAlbumEditionUnlocked = TakeOver(game->isAlbumEditionUnlocked);
  isPuzzleUnlocked = TakeOver(game->isPuzzleUnlocked);
  unlockedTargetsList = TakeOver(game->unlockedTargetsList);
  albumPhotos = std::move(albums);
  albumPhotosEnAttente = std::move(albumsEnAttente);
}
