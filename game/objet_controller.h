#pragma once
// ObjetController: a piece of animated decor of a world; it starts playing at its first frame.
// Depends on SpriteController (the animation) and AnimDefinition (its authored frames).

#include "common/anim_definition.h"
#include "game/sprite_controller.h"

class ObjetController : public SpriteController {
 public:
  // Authored: the frames and animations, shared with every decor of the same definition.
  AnimDefinitionRef animDefinition;

 protected:
  void Awake() override;
};
