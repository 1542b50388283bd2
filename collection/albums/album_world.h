#pragma once
// AlbumWorld: what the two albums share: the world an album opens on (the run state's current
// world definition, else the catalogue's first one), and the free play of the world's next
// scenario variation. Depends on the run state, the preference store (last variation played)
// and the scene transition; the catalogue lives above this layer, so the composition root
// installs the lookup of its first entry.

#include <functional>

#include "common/current_game_state.h"
#include "common/world_menu_definition.h"

class AlbumWorld {
 public:
  using FirstDefinitionLookup = std::function<WorldMenuDefinitionRef()>;
  static void SetFirstDefinitionLookup(FirstDefinitionLookup lookup);
  // The catalogue's first definition (none without a lookup or a catalogue).
  static WorldMenuDefinitionRef FirstDefinition();

  // The variation after `last` among `count`: last + 1, or 0 when that passes the last one (or
  // when the stored value is out of range).
  static int32_t NextVariation(int32_t last, int32_t count);

  // Free play of the current world's next variation, coming from the album `fromState`: the
  // variation is stored, the scenario set, the run state put in free play, and the game scene
  // loaded. False (logged) when there is no current world or it has no scenario.
  static bool StartFreePlay(CurrentGameState fromState);
};
