/*
 * Turns sync and frame-rate settings into a period and sleeps out what remains of it. BeginFrame
 * stamps the start that WaitForFrameEnd measures from.
 */
#include "platform/desktop/frame_pacer.h"

#include <algorithm>
#include <thread>

namespace plat {

double FramePacer::FramePeriod(int vSyncCount, int targetFrameRate, int refreshHz) {
  const double refresh = refreshHz > 0 ? refreshHz : 60.0;
  const double synced = vSyncCount > 0 ? vSyncCount / refresh : 0.0;
  const double capped = targetFrameRate > 0 ? 1.0 / targetFrameRate : 0.0;
  // The longer period wins: count 2 at 60 Hz gives 1/30 s, which a target of 60 leaves alone and
  // 20 stretches to 1/20 s.
  return std::max(synced, capped);
}

void FramePacer::Restart() { _frameStart = Clock::now(); }

double FramePacer::BeginFrame(double maxSeconds) {
  const Clock::time_point now = Clock::now();
  const double seconds = std::chrono::duration<double>(now - _frameStart).count();
  _frameStart = now;
  return std::clamp(seconds, 0.0, maxSeconds);
}

void FramePacer::WaitForFrameEnd(double periodSeconds) const {
  if (periodSeconds <= 0) return;
  const auto end = _frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(periodSeconds));
  if (Clock::now() < end) std::this_thread::sleep_until(end);
}

}  // namespace plat
