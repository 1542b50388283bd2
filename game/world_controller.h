#pragma once
// WorldController: the component at the root of a world template (one template per scenario
// variation of a world): its zone voices and music, slots, background colour and scale.
// Depends on WorldControllerData (the authored record) and the scene runtime.

#include "game/world_controller_data.h"
#include "platform/runtime/component.h"

class WorldController : public plat::Component {
 public:
  // Authored: read by the world's builder (ZoneManager) once the template is instantiated.
  WorldControllerData data;

  const WorldControllerData& Data() const { return data; }
};
