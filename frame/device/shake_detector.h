#pragma once
// ShakeDetector: raises "OnShakeDevice" when the device is shaken hard, from a low-pass filter
// of the accelerometer. Depends on DeviceInput (the acceleration), the clock and SOManager.
//
// Never within the first second after start (the last shake counts as being at 1 s), and at
// most once per _minShakeInterval after that.

#include <memory>

#include "frame/core/game_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

class ShakeDetector : public plat::Component {
 public:
  // Authored fields.
  float _accelerometerUpdateInterval = 1.0f / 60.0f;
  float _lowPassKernelWidthInSeconds = 1.0f;
  // Squared in place at the first frame.
  float _shakeDetectionThreshold = 2.0f;
  float _minShakeInterval = 0.0f;

  // State.
  float _lowPassFilterFactor = 0.0f;
  plat::Vector3 _lowPassValue;
  // Unscaled seconds since start at the last shake.
  float _timeSinceLastShake = 1.0f;
  std::shared_ptr<VoidGameEvent> _OnShakeDevice;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
