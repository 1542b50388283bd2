/*
 * Reads and sets time through the current Runtime's clock and keeps no state of its own. During a
 * fixed step, DeltaTime and CurrentTime switch to the fixed values, so the same component code
 * works in both kinds of update.
 */
#include "platform/runtime/time.h"

#include "platform/runtime/runtime.h"

namespace plat {

double Time::DeltaTime() {
  auto& c = Runtime::Current().Clock();
  return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
double Time::UnscaledDeltaTime() { return Runtime::Current().Clock().unscaledDeltaTime; }
double Time::CurrentTime() {
  auto& c = Runtime::Current().Clock();
  return c.inFixedStep ? c.fixedTime : c.time;
}
double Time::UnscaledTime() { return Runtime::Current().Clock().unscaledTime; }
double Time::TimeScale() { return Runtime::Current().Clock().timeScale; }
// A negative scale is stored as 0, which pauses.
void Time::SetTimeScale(double scale) { Runtime::Current().Clock().timeScale = scale < 0 ? 0 : scale; }
double Time::FixedDeltaTime() { return Runtime::Current().Clock().fixedDeltaTime; }
void Time::SetFixedDeltaTime(double step) {
  // Zero or negative steps are ignored and the old one stays.
  if (step > 0) Runtime::Current().Clock().fixedDeltaTime = step;
}
uint64_t Time::FrameCount() { return Runtime::Current().Clock().frameCount; }

}  // namespace plat
