#pragma once
// AnimDefinition: an authored animation asset, the frames and named animations of a sprite.
// Depends on anim_definition_animation.h; shared by every sprite that shows it.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/anim_definition_animation.h"

// Sprites share one record through AnimDefinitionRef and never copy it; the frame corrections
// of the sprite animation are written into the shared animations and last for every user.
struct AnimDefinition {
  // Ordered sprite frames, numbered from 1 by the animations. Each entry is the key of a
  // sprite picture; the renderer resolves the key to its sprite.
  std::vector<std::string> frames;
  // Named animations in authored order; the index is the animation's number.
  std::vector<AnimDefinitionAnimation> animations;

  friend bool operator==(const AnimDefinition&, const AnimDefinition&) = default;

  // Index of the first animation named exactly so, or -1.
  int FindAnimationIndex(std::string_view actionName) const;
};

using AnimDefinitionRef = std::shared_ptr<AnimDefinition>;
