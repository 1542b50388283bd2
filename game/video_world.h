#pragma once
// VideoWorld: what the video players and the tablet share: the world whose videos they show,
// the names of a video's packaged asset, its still and its copy in the data folder, and
// whether the active profile has found a video. Depends on the run state, the preference store
// (album lists) and the platform's paths.
//
// The world is the run state's current one; a scene opened without one (an album reached
// straight from start-up) takes the first world of the catalogue, through the lookup the
// composition root installs (the catalogue lives above this layer).

#include <cstdint>
#include <functional>
#include <string>

#include "common/cible_definition_id.h"
#include "common/game_world_id.h"

class VideoWorld {
 public:
  using FirstWorldLookup = std::function<GameWorldID()>;
  static void SetFirstWorldLookup(FirstWorldLookup lookup);

  // The current world; without one the catalogue's first; else None (logged).
  static GameWorldID CurrentOrFirst();

  // W + "_video" + N + "_mp4": the packaged video.
  static std::string VideoAssetKey(GameWorldID world, int32_t videoID);
  // W + "_video" + N + "_jpg": its still picture.
  static std::string StillAssetKey(GameWorldID world, int32_t videoID);
  // The data folder + "/" + W + "_video" + N + ".mp4": the copy a player plays.
  static std::string VideoFilePath(GameWorldID world, int32_t videoID);

  // Whether the active profile holds a video entry of that number for the world, in the album
  // or among the entries laid aside.
  static bool IsVideoFound(GameWorldID world, int32_t videoID);
};
