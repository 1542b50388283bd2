/*
 * Builds every name and path of a world's videos from one shared stem, and answers which world is
 * meant and whether a video was found. Both photo lists go through the same helper. The fallback
 * lookup is the only state kept here, so it has to be installed before CurrentOrFirst is asked
 * without a current world.
 */
#include "game/video_world.h"

#include <utility>

#include "common/world_menu_definition.h"
#include "frame/core/game_state_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "profiles/preferences_manager.h"

namespace {

// Built on the first call, so it exists whatever order the program's static objects are set up in.
VideoWorld::FirstWorldLookup& Lookup() {
  static VideoWorld::FirstWorldLookup lookup;
  return lookup;
}

std::string Stem(GameWorldID world, int32_t videoID) {
  return std::string(ToString(world)) + "_video" + std::to_string(videoID);
}

bool HoldsVideo(const SavePhotoListPtr& list, int32_t videoID) {
  if (!list) return false;
  for (const SavePhotoPtr& entry : *list)
    if (entry && entry->type == SavePhotoType::Video && entry->externalPhotoID == videoID) return true;
  return false;
}

}  // namespace

void VideoWorld::SetFirstWorldLookup(FirstWorldLookup lookup) { Lookup() = std::move(lookup); }

GameWorldID VideoWorld::CurrentOrFirst() {
  if (GameStateManager* state = GameStateManager::Instance()) {
    if (const auto& current = state->currentWorldMenuDefinition()) return current->gameWorldID;
  }
  // Calling an empty std::function throws, hence the test first.
  if (Lookup()) return Lookup()();
  plat::Log::Warning("Attention: aucun monde courant ni catalogue pour les vidéos");
  return GameWorldID::None;
}

std::string VideoWorld::VideoAssetKey(GameWorldID world, int32_t videoID) { return Stem(world, videoID) + "_mp4"; }

std::string VideoWorld::StillAssetKey(GameWorldID world, int32_t videoID) { return Stem(world, videoID) + "_jpg"; }

std::string VideoWorld::VideoFilePath(GameWorldID world, int32_t videoID) {
  return plat::Paths::PersistentDataPath() + "/" + Stem(world, videoID) + ".mp4";
}

bool VideoWorld::IsVideoFound(GameWorldID world, int32_t videoID) {
  PreferencesManager* store = PreferencesManager::Instance();
  if (store == nullptr) return false;
  // The entries laid aside are fetched only when the album has no match.
  return HoldsVideo(store->GetPhotoListForWorld(world), videoID) ||
         HoldsVideo(store->GetPhotoListEnAttenteForWorld(world), videoID);
}
