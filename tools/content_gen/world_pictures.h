#pragma once
// WorldPictures: the list of the worlds' pictures the game loads, each with its key, its kind
// for the manifest, its size in pixels and its SVG: for every world its far layer
// ("<world>_bg_far"), its three zone backgrounds ("<world>_bg_left", "_center", "_right") and
// its near layer ("<world>_bg_near"), each by day and with the suffixes "_sunset" and
// "_night"; the sun ("world_sun", "world_sun_sunset") that sinks behind the hills at sunset;
// the night's veil ("light_nuit"). Depends on world_art.h.

#include <functional>
#include <string>
#include <vector>

namespace contentgen {

struct WorldPicture {
  std::string key;
  std::string kind;
  int width = 0, height = 0;
  std::function<std::string()> svg;
};

std::vector<WorldPicture> WorldPictures();

}  // namespace contentgen
