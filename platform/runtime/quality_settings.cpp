/*
 * Holds the rendering settings and the low-memory listeners in two process-wide objects created on
 * first use. Setters bring values into range or ignore them, so getters can return the stored
 * value directly; only the screen size falls back to the device. The listeners live apart from the
 * settings, which is why Reset can replace the whole State without losing them.
 */
#include "platform/runtime/quality_settings.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/runtime/device.h"

namespace plat {
namespace {

struct State {
  int qualityLevel = QualitySettings::kHighestQualityLevel;
  int vSyncCount = 1;
  int targetFrameRate = -1;
  int width = 0;  // 0: the device's screen
  int height = 0;
  bool fullScreen = true;
  ScreenOrientation orientation = ScreenOrientation::LandscapeLeft;
};

struct LowMemoryListeners {
  // Only ever counts up, so the id of a removed listener is not handed out again.
  int nextId = 1;
  std::vector<std::pair<int, std::function<void()>>> list;
};

LowMemoryListeners& L() {
  static LowMemoryListeners listeners;
  return listeners;
}

State& S() {
  static State state;
  return state;
}

}  // namespace

int QualitySettings::GetQualityLevel() { return S().qualityLevel; }
void QualitySettings::SetQualityLevel(int level) {
  // Out-of-range levels go to the nearest end: 5 becomes 2 and -1 becomes 0.
  S().qualityLevel = std::clamp(level, kLowestQualityLevel, kHighestQualityLevel);
}

int QualitySettings::VSyncCount() { return S().vSyncCount; }
void QualitySettings::SetVSyncCount(int count) { S().vSyncCount = std::clamp(count, 0, 4); }

int QualitySettings::TargetFrameRate() { return S().targetFrameRate; }
// Zero and negative rates are all stored as -1, so callers have one value to test for the default.
void QualitySettings::SetTargetFrameRate(int fps) { S().targetFrameRate = fps <= 0 ? -1 : fps; }

int QualitySettings::ScreenWidth() { return S().width > 0 ? S().width : Device::Info().screenWidth; }
int QualitySettings::ScreenHeight() { return S().height > 0 ? S().height : Device::Info().screenHeight; }
bool QualitySettings::FullScreen() { return S().fullScreen; }

void QualitySettings::SetResolution(int width, int height, bool fullScreen) {
  // A size without area is ignored as a whole: the fullScreen argument is dropped with it.
  if (width <= 0 || height <= 0) return;
  S().width = width;
  S().height = height;
  S().fullScreen = fullScreen;
}

// ---- screen orientation and low-memory warning ----
ScreenOrientation QualitySettings::Orientation() { return S().orientation; }
void QualitySettings::SetOrientation(ScreenOrientation orientation) { S().orientation = orientation; }

int QualitySettings::AddLowMemoryListener(std::function<void()> listener) {
  // An empty function is not stored. The 0 returned matches no listener, so passing it to
  // RemoveLowMemoryListener does nothing.
  if (!listener) return 0;
  const int id = L().nextId++;
  L().list.emplace_back(id, std::move(listener));
  return id;
}

void QualitySettings::RemoveLowMemoryListener(int id) {
  std::erase_if(L().list, [id](const auto& entry) { return entry.first == id; });
}

void QualitySettings::RaiseLowMemory() {
  // Works from a snapshot of ids, because a listener may change the list and so invalidate its
  // iterators. Looking up the id again before the call skips listeners removed meanwhile, and
  // added ones are not in the snapshot.
  std::vector<int> ids;
  for (const auto& entry : L().list) ids.push_back(entry.first);
  for (int id : ids) {
    auto it = std::find_if(L().list.begin(), L().list.end(), [id](const auto& entry) { return entry.first == id; });
    if (it == L().list.end()) continue;
    auto listener = it->second;  // a copy: the listener may remove itself
    listener();
  }
}
// ---- end of screen orientation and low-memory warning ----

void QualitySettings::Reset() { S() = State{}; }

}  // namespace plat
