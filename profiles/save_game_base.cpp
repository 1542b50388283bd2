/*
 * Fills the base half of a save record from another record, or resets that half, and leaves
 * donedMissionsList non-null either way.
 */
#include "profiles/save_game_base.h"

void SaveGameBase::LoadFromSaveGame(const SaveGameBase* source) {
  if (source == nullptr) {
    *this = SaveGameBase();
    return;
  }
  userId = source->userId;
  lastPhotoId = source->lastPhotoId;
  photoQuality = source->photoQuality;
  videoQuality = source->videoQuality;
  gameQuality = source->gameQuality;
  languageSubtitle = source->languageSubtitle;
  numberOfAppLaunch = source->numberOfAppLaunch;
  // Later edits to a list taken over show in both records.
  donedMissionsList = source->donedMissionsList ? source->donedMissionsList
                                                : std::make_shared<Int32List>();
}
