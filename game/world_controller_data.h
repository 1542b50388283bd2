#pragma once
// WorldControllerData: the authored fields at the root of a world template (one per scenario).
// Depends on cible_position.h for the slots, common/ for the ids, plat::Color for the colour.

// Zone voices and music, target and cameraman slots, background colour and content scale; the
// world component that builds the template holds one of these.

#include <string>
#include <vector>

#include "common/game_world_id.h"
#include "common/zone_id.h"
#include "game/cible_position.h"
#include "platform/image/color.h"

struct WorldControllerData {
  GameWorldID gameWorldID = GameWorldID::None;
  // Voice names announcing each zone; empty means the generic announcement.
  std::string sonZoneGauche;
  std::string sonZoneCentre;
  std::string sonZoneDroite;
  // Music names of each zone; empty means the world's main music.
  std::string musicZoneGauche;
  std::string musicZoneCentre;
  std::string musicZoneDroite;
  // Target slots of each zone.
  std::vector<CiblePosition> ciblesZoneGauche;
  std::vector<CiblePosition> ciblesZoneCentre;
  std::vector<CiblePosition> ciblesZoneDroite;
  // Cameraman slots of the whole world.
  std::vector<CiblePosition> cameramenZoneAll;
  // Colour given to the game scene's background sprite; white leaves the picture as drawn.
  plat::Color backgroundColor{1.0f, 1.0f, 1.0f, 1.0f};
  // Scale of the world content on screens of 10 inches diagonal or less.
  float scaleFactor = 1.2f;

  friend bool operator==(const WorldControllerData&, const WorldControllerData&) = default;

  // The fields of one zone; a value that is no zone gives an empty list or name.
  const std::vector<CiblePosition>& CiblesOfZone(ZoneID zone) const;
  const std::string& SonOfZone(ZoneID zone) const;
  const std::string& MusicOfZone(ZoneID zone) const;
};
