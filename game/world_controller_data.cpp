/*
 * Picks a zone's slots, voice or music and returns a reference into the record, so nothing is
 * copied and the result must not outlive that record.
 */
#include "game/world_controller_data.h"

namespace {

// Returned by reference for a value outside the zones, so they have to outlive the call, which a
// local would not.
const std::vector<CiblePosition> kNoSlots;
const std::string kNoName;

}  // namespace

const std::vector<CiblePosition>& WorldControllerData::CiblesOfZone(ZoneID zone) const {
  switch (zone) {
    case ZoneID::left: return ciblesZoneGauche;
    case ZoneID::center: return ciblesZoneCentre;
    case ZoneID::right: return ciblesZoneDroite;
  }
  return kNoSlots;
}

const std::string& WorldControllerData::SonOfZone(ZoneID zone) const {
  switch (zone) {
    case ZoneID::left: return sonZoneGauche;
    case ZoneID::center: return sonZoneCentre;
    case ZoneID::right: return sonZoneDroite;
  }
  return kNoName;
}

const std::string& WorldControllerData::MusicOfZone(ZoneID zone) const {
  switch (zone) {
    case ZoneID::left: return musicZoneGauche;
    case ZoneID::center: return musicZoneCentre;
    case ZoneID::right: return musicZoneDroite;
  }
  return kNoName;
}
