#pragma once
// FramePacer: how long a window frame lasts, from the engine's vertical-sync count and target
// frame rate and the display's refresh rate, and the wait that keeps the loop at that pace.
// Depends on std::chrono only.
//
// A sync count N above 0 shows a frame every N refreshes; a target frame rate above 0 caps the
// rate further (a cap above the synced rate changes nothing). Neither: as fast as frames come.

#include <chrono>

namespace plat {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  // Seconds per frame; 0 for no pacing. A refresh rate of 0 or less (unknown) counts as 60 Hz.
  static double FramePeriod(int vSyncCount, int targetFrameRate, int refreshHz);

  // Starts timing from now (the first frame, or after a pause).
  void Restart();
  // The time since the previous frame began, in seconds, at most `maxSeconds`, and marks the
  // start of a new frame.
  double BeginFrame(double maxSeconds);
  // Sleeps until `periodSeconds` after the current frame began (at once when already late).
  void WaitForFrameEnd(double periodSeconds) const;

 private:
  Clock::time_point _frameStart = Clock::now();
};

}  // namespace plat
