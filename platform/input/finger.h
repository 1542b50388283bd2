#pragma once
// Finger: one touch on the screen as touch input reports it, with where it started, where it
// was at the previous report and how long it has been down. Depends on the math types.
//
// Screen positions are pixels, (0, 0) at the bottom-left corner, y up (as the cameras').

#include "platform/runtime/math.h"

namespace plat {

enum class SwipeDirection { Left, Right, Up, Down };

struct Finger {
  int index = 0;
  Vector2 screenPosition;
  Vector2 startScreenPosition;
  Vector2 lastScreenPosition;  // at the previous report
  double downTime = 0;         // unscaled seconds since start
  double age = 0;              // seconds down so far
  bool isDown = false;

  Vector2 ScreenDelta() const { return screenPosition - lastScreenPosition; }
  Vector2 SwipeDelta() const { return screenPosition - startScreenPosition; }
};

// The dominant axis of a movement; a tie counts as horizontal.
inline SwipeDirection DirectionOf(Vector2 delta) {
  const float ax = delta.x < 0 ? -delta.x : delta.x;
  const float ay = delta.y < 0 ? -delta.y : delta.y;
  if (ax >= ay) return delta.x < 0 ? SwipeDirection::Left : SwipeDirection::Right;
  return delta.y < 0 ? SwipeDirection::Down : SwipeDirection::Up;
}

}  // namespace plat
