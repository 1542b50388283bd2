#pragma once
// SpriteControllerType: what kind of picture a frame-animated sprite is (it decides who starts
// it). Depends on nothing.

#include <cstdint>

enum class SpriteControllerType : int32_t {
  Cible = 0,      // a target: started by the world when placed
  Decor = 1,      // animated decor: starts itself
  Cameraman = 2,  // started by the world when placed
  Sunny = 3,      // the guide: starts itself and never pauses
};
