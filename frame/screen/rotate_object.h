#pragma once
// RotateObject: spins its object the negative way about the enabled axes. Depends on the
// runtime's Transform (a turn about the depth axis; the scene is flat, so only onZ turns it)
// and the clock.
//
// The rate is `speed` degrees per second: each frame turns by speed x frame time, and `deg`
// keeps the accumulated (negative) angle.

#include "platform/runtime/component.h"

class RotateObject : public plat::Component {
 public:
  float speed = 500;
  bool onX = false;
  bool onY = false;
  bool onZ = true;
  float deg = 0;

 protected:
  void Update() override;
};
