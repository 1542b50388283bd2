/*
 * Compares the current acceleration with a smoothed copy of itself and raises the channel when
 * they differ enough. Awake fetches the channel, Start prepares the threshold and filter, and
 * Update relies on both.
 */
#include "frame/device/shake_detector.h"

#include <algorithm>
#include <cmath>

#include "frame/core/so_manager.h"
#include "platform/input/device_input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace {

plat::Vector3 CurrentAcceleration() {
  const plat::DeviceInput* input = plat::DeviceInput::Current();
  // Without an input device this is a constant vector, so the filter sees no change.
  return input ? input->Acceleration() : plat::Vector3{0, 0, -1};
}

float SquaredLength(plat::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }

}  // namespace

void ShakeDetector::Awake() { _OnShakeDevice = SOManager::Channel<VoidGameEvent>("OnShakeDevice"); }

void ShakeDetector::Start() {
  // Squaring once lets Update compare squared lengths without a root: an authored 2 becomes 4.
  _shakeDetectionThreshold *= _shakeDetectionThreshold;
  if (_lowPassKernelWidthInSeconds > 0) {
    // The defaults give (1/60) / 1, so the filtered value closes about 1.7 % of the gap at each
    // update.
    _lowPassFilterFactor = _accelerometerUpdateInterval / _lowPassKernelWidthInSeconds;
  } else {
    // A kernel of no width follows the acceleration at once.
    plat::Log::Warning("Attention: _lowPassKernelWidthInSeconds nul ou négatif sur " + Name());
    _lowPassFilterFactor = 1.0f;
  }
  _lowPassValue = CurrentAcceleration();
}

void ShakeDetector::Update() {
  const plat::Vector3 acceleration = CurrentAcceleration();
  const float factor = std::isnan(_lowPassFilterFactor) ? 1.0f : std::clamp(_lowPassFilterFactor, 0.0f, 1.0f);
  _lowPassValue = _lowPassValue + (acceleration - _lowPassValue) * factor;
  // The filter has already moved, so this is the jump times (1 - factor): with the defaults a jump
  // of about 2.03 reaches the threshold of 2.
  const plat::Vector3 delta = acceleration - _lowPassValue;
  const float now = static_cast<float>(plat::Time::UnscaledTime());
  if (SquaredLength(delta) >= _shakeDetectionThreshold && now >= _timeSinceLastShake + _minShakeInterval) {
    if (_OnShakeDevice) _OnShakeDevice->Raise();
    _timeSinceLastShake = now;
  }
}
