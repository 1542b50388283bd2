#pragma once
// Time: the runtime's one clock: scaled and unscaled frame time, the time scale, the fixed
// step and the frame count. Depends on runtime.h; components read time only from here.

#include <cstdint>

namespace plat {

struct ClockState {
  double time = 0;              // scaled seconds since start
  double unscaledTime = 0;      // real seconds since start
  double deltaTime = 0;         // scaled duration of the current frame
  double unscaledDeltaTime = 0;
  double timeScale = 1;
  double fixedDeltaTime = 0.02;
  double fixedAccumulator = 0;
  double fixedTime = 0;
  double maximumDeltaTime = 1.0 / 3.0;  // a frame longer than this advances scaled time less
  uint64_t frameCount = 0;
  bool inFixedStep = false;
};

class Time {
 public:
  static double DeltaTime();  // the fixed step inside FixedUpdate
  static double UnscaledDeltaTime();
  static double CurrentTime();
  static double UnscaledTime();
  static double RealtimeSinceStartup() { return UnscaledTime(); }
  static double TimeScale();
  // 0 pauses scaled time; per-frame updates still run.
  static void SetTimeScale(double scale);
  static double FixedDeltaTime();
  static void SetFixedDeltaTime(double step);
  static uint64_t FrameCount();
};

}  // namespace plat
