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

}  // namespace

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
