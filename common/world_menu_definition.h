#pragma once
// WorldMenuDefinition: one entry of the world catalogue (a world of this app or a card standing
// for another of the studio's apps). Depends on common/ ids and nlohmann-json for its reader.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "common/game_id.h"
#include "common/game_world_id.h"

// Authored and shared by reference (WorldMenuDefinitionRef): the carousel, the run state and
// the scenes that take a default world all point at the same record, read-only, so that none of
// them can change what the catalogue shows the others. A new record has every field at its zero
// value.
class WorldMenuDefinition {
 public:
  // The world; its member name is the world's content key for downloads.
  GameWorldID gameWorldID = GameWorldID::None;
  // Preview entry: never part of the available list.
  bool isDemo = false;
  // Key of the card picture.
  std::string sprite;
  // Address of the sound played when the card arrives in the centre.
  std::string strSound;
  // Key of the card title in the info string table.
  std::string title;
  // None for a world of this app, else the other app the card stands for.
  GameID externalGameID = GameID::None;
  // For a card of another app that is not installed: no glass cover over the card.
  bool externalGameNotLocked = false;
  // Addresses of the world's scenario variations (world templates), played in rotation.
  std::vector<std::string> worlds;

  friend bool operator==(const WorldMenuDefinition&, const WorldMenuDefinition&) = default;
};

using WorldMenuDefinitionRef = std::shared_ptr<const WorldMenuDefinition>;

// Reads one entry from a JSON object with the record's field names; GameWorldID and GameID
// are given by member name or number. Missing fields keep the defaults; wrong types and
// unknown names are logged (context names the entry) and keep them.
WorldMenuDefinition WorldMenuDefinitionFromJson(const nlohmann::json& object,
                                                const std::string& context = "WorldMenuDefinition");
