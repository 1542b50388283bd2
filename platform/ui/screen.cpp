#include "platform/ui/screen.h"

#include <algorithm>

#include "platform/render/render_system.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"

namespace plat {
namespace {

struct State {
  int width = 1280;
  int height = 720;
  float dpi = 160.0f;
  Rect safe{0, 0, 1280, 720};
};

// The device's screen until a window or a test says otherwise.
State FromDevice() {
  const DeviceInfo& d = Device::Info();
  State s;
  s.width = d.screenWidth > 0 ? d.screenWidth : 1;
  s.height = d.screenHeight > 0 ? d.screenHeight : 1;
  s.dpi = d.dpi < 0 ? 0 : d.dpi;
  s.safe = {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
  return s;
}

State& S() {
  static State state = FromDevice();
  return state;
}

// On-screen cameras and the touch camera follow the screen.
void TellRenderer() {
  if (RenderSystem* render = RenderSystem::Find()) render->SetScreenSize(S().width, S().height);
}

}  // namespace

int Screen::Width() { return S().width; }
int Screen::Height() { return S().height; }
float Screen::Dpi() { return S().dpi; }
Rect Screen::SafeArea() { return S().safe; }

void Screen::Set(int width, int height, float dpi) {
  if (width < 1 || height < 1) {
    Log::Warning("Screen: a size of " + std::to_string(width) + " x " + std::to_string(height) +
                 " is not a screen; 1 pixel is used for each side below 1");
  }
  S().width = std::max(1, width);
  S().height = std::max(1, height);
  S().dpi = dpi < 0 ? 0 : dpi;
  S().safe = {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
  TellRenderer();
}

void Screen::SetSafeArea(const Rect& area) {
  const float w = static_cast<float>(S().width), h = static_cast<float>(S().height);
  const float x0 = std::clamp(area.x, 0.0f, w), y0 = std::clamp(area.y, 0.0f, h);
  const float x1 = std::clamp(area.XMax(), x0, w), y1 = std::clamp(area.YMax(), y0, h);
  S().safe = {x0, y0, x1 - x0, y1 - y0};
}

void Screen::Reset() {
  S() = FromDevice();
  TellRenderer();
}

}  // namespace plat
