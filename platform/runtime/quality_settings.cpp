#include "platform/runtime/quality_settings.h"

#include <algorithm>

#include "platform/runtime/device.h"

namespace plat {
namespace {

struct State {
  int qualityLevel = 0;
  int vSyncCount = 1;
  int targetFrameRate = -1;
  int width = 0;  // 0: the device's screen
  int height = 0;
  bool fullScreen = true;
};

State& S() {
  static State state;
  return state;
}

}  // namespace

int QualitySettings::GetQualityLevel() { return S().qualityLevel; }
void QualitySettings::SetQualityLevel(int level) { S().qualityLevel = std::max(0, level); }

int QualitySettings::VSyncCount() { return S().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { S().vSyncCount = std::clamp(count, 0, 4); }

int QualitySettings::TargetFrameRate() { return S().targetFrameRate; }
void QualitySettings::SetTargetFrameRate(int fps) { S().targetFrameRate = fps <= 0 ? -1 : fps; }

int QualitySettings::ScreenWidth() { return S().width > 0 ? S().width : Device::Info().screenWidth; }
int QualitySettings::ScreenHeight() { return S().height > 0 ? S().height : Device::Info().screenHeight; }
bool QualitySettings::FullScreen() { return S().fullScreen; }

void QualitySettings::SetResolution(int width, int height, bool fullScreen) {
  if (width <= 0 || height <= 0) return;
  S().width = width;
  S().height = height;
  S().fullScreen = fullScreen;
}

void QualitySettings::Reset() { S() = State{}; }

}  // namespace plat
