#pragma once
// WorldDaylight: the time of day of a world's backgrounds. Each background picture of the
// world template may carry a sunset and a night picture drawn over it (same outline, other
// colours), and a sinking picture (the sun) a place it sinks to. The game scene gives the
// night's darkness (the opacity of its darkness image: 0 by day, 0.8 when the sun has set,
// 0.995 at night): from day to 0.8 the sunset pictures fade in over the day ones, from 0.8 to
// 0.995 the night ones over the sunset, and the sun moves from its place to its sunk place
// over the whole way. Depends on the sprite renderer and the scene runtime.

#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/object.h"

class WorldDaylight : public plat::Component {
 public:
  struct Picture {
    plat::ObjectRef day, sunset, night;  // sunset and night may be empty
    plat::Vector2 position;              // its local place by day
    bool sinks = false;
    plat::Vector2 sunk;                  // its local place once night has fallen
  };

  static constexpr float kSunsetDarkness = 0.8f;
  static constexpr float kNightDarkness = 0.995f;

  // Authored by the world template.
  std::vector<Picture> _pictures;

  void SetDarkness(float darkness);
  float Darkness() const { return _darkness; }
  // 0..1: how far the sunset has come (day to sunset pictures), and the night (sunset to night).
  float Warmth() const;
  float Night() const;

 private:
  float _darkness = 0.0f;
};
