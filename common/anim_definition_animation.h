#pragma once
// AnimDefinitionAnimation: one named animation of an animation asset (frames, pace, moves).
// Depends on plat::Vector2 for the displacement; every field is authored.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/runtime/math.h"

struct AnimDefinitionAnimation {
  // Looked up by exact comparison ("normal", "parle" and "tourne" are the guide's).
  std::string actionName;
  // First and last frame shown, numbered from 1; endFrame below startFrame plays backwards.
  int32_t startFrame = 1;
  int32_t endFrame = 1;
  // Animations that may follow; one is drawn at random when this one ends.
  std::vector<std::string> nextAction;
  // Displacement over the whole animation in local units; only the whole parts are used.
  plat::Vector2 dxdy;
  // Scale to reach, as a factor of the scale the sprite had when placed; 0 leaves it alone.
  float ds = 0.0f;
  // Seconds per frame; 0 means the sprite's default frame time.
  float delay = 0.0f;
  // Mirrors the sprite horizontally over 0.5 s.
  bool isFlip = false;
  // May not be the first animation a sprite plays.
  bool isCanNotStart = false;
  // Sound a target plays when this animation starts; empty for none.
  std::string sound;

  friend bool operator==(const AnimDefinitionAnimation&, const AnimDefinitionAnimation&) = default;
};
