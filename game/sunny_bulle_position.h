#pragma once
// SunnyBullePosition: the position argument of the guide's speech operations. Plain
// enumeration, no dependencies; the guide's bubbles have fixed places, so it has no effect.

#include <cstdint>

enum class SunnyBullePosition : int32_t {
  None = 0,
  Top = 1,
  TopRight = 2,
  Right = 3,
  BottomRight = 4,
  Bottom = 5,
  BottomLeft = 6,
  Left = 7,
  TopLeft = 8,
};
