#include "platform/ui/screen.h"

#include <algorithm>
#include <optional>

#include "platform/render/render_system.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"

namespace plat {
namespace {

struct State {
  int width = 1280;
  int height = 720;
  float dpi = 160.0f;
};

// What a window or a test said; without it the screen is the device's as it is now, so a
// runtime booted after the device facts change (a second one in the same process) sees the
// new device's screen rather than the first one's.
struct Said {
  std::optional<State> size;
  std::optional<Rect> safe;
};

Said& Told() {
  static Said said;
  return said;
}

State FromDevice() {
  const DeviceInfo& d = Device::Info();
  State s;
  s.width = d.screenWidth > 0 ? d.screenWidth : 1;
  s.height = d.screenHeight > 0 ? d.screenHeight : 1;
  s.dpi = d.dpi < 0 ? 0 : d.dpi;
  return s;
}

State Now() { return Told().size ? *Told().size : FromDevice(); }

Rect ClipToScreen(const Rect& area, const State& s) {
  const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
  const float x0 = std::clamp(area.x, 0.0f, w), y0 = std::clamp(area.y, 0.0f, h);
  const float x1 = std::clamp(area.XMax(), x0, w), y1 = std::clamp(area.YMax(), y0, h);
  return {x0, y0, x1 - x0, y1 - y0};
}

// On-screen cameras and the touch camera follow the screen.
void TellRenderer() {
  const State s = Now();
  if (RenderSystem* render = RenderSystem::Find()) render->SetScreenSize(s.width, s.height);
}

}  // namespace

int Screen::Width() { return Now().width; }
int Screen::Height() { return Now().height; }
float Screen::Dpi() { return Now().dpi; }

Rect Screen::SafeArea() {
  const State s = Now();
  if (!Told().safe) return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
  return ClipToScreen(*Told().safe, s);
}

void Screen::Set(int width, int height, float dpi) {
  if (width < 1 || height < 1) {
    Log::Warning("Screen: a size of " + std::to_string(width) + " x " + std::to_string(height) +
                 " is not a screen; 1 pixel is used for each side below 1");
  }
  Told().size = State{std::max(1, width), std::max(1, height), dpi < 0 ? 0 : dpi};
  Told().safe.reset();
  TellRenderer();
}

void Screen::SetSafeArea(const Rect& area) { Told().safe = ClipToScreen(area, Now()); }

void Screen::Reset() {
  Told() = {};
  TellRenderer();
}

}  // namespace plat
