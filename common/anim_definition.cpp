/*
 * Finds an animation by a scan in authored order, so of two with the same name only the first is
 * ever returned.
 */
#include "common/anim_definition.h"

int AnimDefinition::FindAnimationIndex(std::string_view actionName) const {
  for (std::size_t i = 0; i < animations.size(); ++i) {
    if (animations[i].actionName == actionName) return static_cast<int>(i);
  }
  return -1;
}
