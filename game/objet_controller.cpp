/*
 * Hands its authored definition to the base before the base loads frames.
 */
#include "game/objet_controller.h"

void ObjetController::Awake() {
  _definition = animDefinition;
  _spriteControllerType = SpriteControllerType::Decor;
  SpriteController::Awake();
}
