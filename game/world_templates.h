#pragma once
// WorldTemplates: registers the world's authored templates with the addressable-content
// system: one world template per scenario (content/worlds/<world>/<scenario>.json, key
// "Worlds/<world>/<scenario>"), one target template per definition of the target databases
// (content/targets/<world>.json, key "<target><variation>"), the cameramen ("cameraman1",
// "cameraman2"), the night eyes ("yeux") and the built-in question mark ("PtInterroQuiz").
// Depends on the records' JSON readers, the sprite components of game/, platform/assets.
//
// A world template file: {"worldController": {WorldControllerData}, "layers": [{"name",
// "parallax" (bool), "reference" (a child of the world, for the parallax), "pictures":
// [{"sprite", "position" [x, y], "scale", "order", and optionally "sunset", "night" (the
// keys of its pictures at sunset and at night) and "sunk" [x, y] (where it sinks to by
// night)}]}]}. The instance is the root (named after the scenario, with its WorldController,
// and a WorldDaylight when a picture has a sunset or night picture or sinks), its layers in
// file order, then "Plan2" and "Plan1".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/world_controller_data.h"
#include "platform/runtime/math.h"

namespace plat {
class Object;
}

struct WorldLayerPicture {
  std::string sprite;
  plat::Vector2 position;
  float scale = 1.0f;
  int order = 0;
  // The pictures drawn over it at sunset and at night (empty: none), and where it sinks to as
  // night falls (the sun), for WorldDaylight.
  std::string sunset;
  std::string night;
  std::optional<plat::Vector2> sunk;
};

struct WorldLayer {
  std::string name;
  bool parallax = false;
  std::string reference;
  std::vector<WorldLayerPicture> pictures;
};

struct WorldTemplate {
  WorldControllerData data;
  std::vector<WorldLayer> layers;
};

class WorldTemplates {
 public:
  // Everything above, read from the content folder (Paths::ContentPath() when empty). Returns
  // the number of templates registered; unreadable files are logged and skipped. Call again
  // after plat::Assets::Reset().
  static int RegisterAll(const std::string& contentFolder = {});

  // The key of a world template file below content/worlds: "Worlds/<world>/<stem>".
  static std::string KeyOf(const std::string& worldFolder, const std::string& stem);
  // Text that does not parse, or has no "worldController" object, is logged and gives nothing.
  static std::optional<WorldTemplate> ParseWorldTemplate(std::string_view text, const std::string& origin);
  // Builds an instance under parent.
  static plat::Object* BuildWorld(const WorldTemplate& world, const std::string& name, plat::Object* parent);
  static void RegisterWorld(const std::string& key, WorldTemplate world);
};
