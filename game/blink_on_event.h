#pragma once
// BlinkOnEvent: makes its object blink (parked off-screen and back) to show the child where
// to tap, when "OnBtBlink" carries the object's name. Depends on the event channels and the
// routines (the blink's timing).

#include <cstdint>
#include <memory>
#include <string>

#include "frame/core/game_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"

class BlinkOnEvent : public plat::Component {
 public:
  // Seconds of each half of a blink.
  static constexpr double kHalfBlink = 0.3;
  // Where the object goes while blinked out.
  static constexpr plat::Vector3 kParkPosition{1000, 1000, 0};

  // ---- authored fields ----
  // Blinks per request.
  int32_t _NombreBlink = 3;

  bool IsBlinking() const { return _blinksRunning > 0; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void OnBtBlink(std::string name);
  plat::Routine Blink();

  // The place every running blink returns to: taken by the first of overlapping blinks, so a
  // request during a blink never takes the parked place as home.
  plat::Vector3 _restPosition{0, 0, 0};
  int _blinksRunning = 0;
  bool _isParked = false;
  std::shared_ptr<StringGameEvent> _OnBtBlink;
};
