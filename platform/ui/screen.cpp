#include "platform/ui/screen.h"

#include <algorithm>

#include "platform/runtime/log.h"

namespace plat {
namespace {

struct State {
  int width = 1280;
  int height = 720;
  float dpi = 160.0f;
  Rect safe{0, 0, 1280, 720};
};

State& S() {
  static State state;
  return state;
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
}

void Screen::SetSafeArea(const Rect& area) {
  const float w = static_cast<float>(S().width), h = static_cast<float>(S().height);
  const float x0 = std::clamp(area.x, 0.0f, w), y0 = std::clamp(area.y, 0.0f, h);
  const float x1 = std::clamp(area.XMax(), x0, w), y1 = std::clamp(area.YMax(), y0, h);
  S().safe = {x0, y0, x1 - x0, y1 - y0};
}

void Screen::Reset() { S() = State{}; }

}  // namespace plat
