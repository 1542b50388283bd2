#include "frame/device/shake_detector.h"

#include <gtest/gtest.h>

#include <vector>

#include "frame/core/so_manager.h"
#include "platform/input/device_input.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"

using namespace plat;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// Runs `seconds` of frames with the acceleration given per frame and returns the unscaled
// times at which "OnShakeDevice" was heard.
template <class Acceleration>
std::vector<double> ShakeTimes(float minShakeInterval, double seconds, Acceleration acceleration) {
  Runtime rt;
  std::vector<double> heard;
  auto channel = SOManager::Channel<VoidGameEvent>("OnShakeDevice");
  EXPECT_NE(channel, nullptr);
  if (!channel) return heard;
  int owner = 0;
  channel->AddHandler(&owner, "count", [&] { heard.push_back(Time::UnscaledTime()); });
  DeviceInput* input = DeviceInput::Current();
  input->SetAcceleration(acceleration(0));
  Object::Create("detector")->AddComponentWith<ShakeDetector>([&](ShakeDetector& d) {
    d._minShakeInterval = minShakeInterval;
  });
  const int frames = static_cast<int>(seconds / kFrame + 0.5);
  for (int i = 1; i <= frames; ++i) {
    input->SetAcceleration(acceleration(i));
    rt.Step(kFrame);
  }
  channel->RemoveHandler(&owner, "count");
  return heard;
}

// Flips between +3 g and -3 g sideways every frame: far above the threshold of 2 g.
Vector3 HardShake(int frame) { return {frame % 2 ? 3.0f : -3.0f, 0.0f, -1.0f}; }

}  // namespace

TEST(ShakeDetector, ARestingDeviceNeverRaises) {
  struct Case {
    const char* what;
    Vector3 reading;
  };
  for (const Case& c : {Case{"flat on its back", {0, 0, -1}}, Case{"standing upright", {0, -1, 0}},
                        Case{"tilted, with a steady bias", {0.4f, -0.7f, -0.6f}}}) {
    EXPECT_TRUE(ShakeTimes(0.0f, 5.0, [&](int) { return c.reading; }).empty()) << c.what;
  }
  // Slow tilting (a child turning the tablet) stays under the threshold too.
  EXPECT_TRUE(ShakeTimes(0.0f, 5.0, [](int i) { return Vector3{i / 300.0f, 0, -1}; }).empty());
}

TEST(ShakeDetector, AHardShakeRaisesAtMostOncePerIntervalAndNeverInTheFirstSecond) {
  for (float interval : {0.0f, 0.5f, 1.25f}) {
    const std::vector<double> times = ShakeTimes(interval, 4.0, HardShake);
    ASSERT_FALSE(times.empty()) << interval;
    EXPECT_GE(times.front(), 1.0 + interval - 1e-6) << interval;  // the last shake counts as at 1 s
    EXPECT_LT(times.front(), 1.0 + interval + 2 * kFrame) << interval;  // and then as soon as allowed
    for (size_t i = 1; i < times.size(); ++i)
      EXPECT_GE(times[i] - times[i - 1], interval - 1e-6) << interval << " at " << times[i];
    const double span = 4.0 - (1.0 + interval);
    if (interval > 0) {
      EXPECT_LE(times.size(), static_cast<size_t>(span / interval) + 1) << interval;
    }
  }
}

TEST(ShakeDetector, ThresholdIsSquaredOnceAndTheFilterStartsAtTheCurrentReading) {
  Runtime rt;
  DeviceInput::Current()->SetAcceleration({5, 5, 5});  // a reading far from rest, held still
  auto* d = Object::Create("detector")->AddComponent<ShakeDetector>();
  EXPECT_EQ(d->_shakeDetectionThreshold, 2.0f);
  rt.StepFrames(3);
  EXPECT_EQ(d->_shakeDetectionThreshold, 4.0f);
  EXPECT_FLOAT_EQ(d->_lowPassFilterFactor, 1.0f / 60.0f);
  EXPECT_EQ(d->_lowPassValue, (Vector3{5, 5, 5}));  // no jump from a zero start
  EXPECT_EQ(d->_timeSinceLastShake, 1.0f);          // nothing detected
}
