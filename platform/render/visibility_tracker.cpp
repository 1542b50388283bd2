/*
 * Compares what the cameras see now with the ids remembered from the previous update and reports
 * only the differences. Each update has its own stamp, which separates ids refreshed in this pass
 * from ids no longer probed.
 */
#include "platform/render/visibility_tracker.h"

#include <algorithm>

#include "platform/render/renderer.h"

namespace plat {

std::vector<VisibilityChange> VisibilityTracker::Update(std::span<const VisibilityProbe> probes,
                                                        std::span<const Camera> cameras) {
  ++_stamp;
  std::vector<VisibilityChange> changes;
  for (const VisibilityProbe& probe : probes) {
    bool seen = false;
    // A probe without an item counts as unseen, so an id visible before is reported invisible.
    if (probe.item) {
      for (const Camera& camera : cameras) {
        if (Renderer::IsVisible(*probe.item, camera)) {
          seen = true;
          break;
        }
      }
    }
    const auto it = _visible.find(probe.id);
    if (seen) {
      if (it == _visible.end()) {
        _visible.emplace(probe.id, _stamp);
        changes.push_back({probe.id, true});
      } else {
        it->second = _stamp;
      }
    } else if (it != _visible.end()) {
      _visible.erase(it);
      changes.push_back({probe.id, false});
    }
  }
  // Ids are collected first because erasing inside the range loop would invalidate its iterator;
  // sorting then removes the map's unspecified order.
  std::vector<std::uint64_t> vanished;
  for (const auto& [id, stamp] : _visible) {
    if (stamp != _stamp) vanished.push_back(id);
  }
  std::sort(vanished.begin(), vanished.end());
  for (std::uint64_t id : vanished) {
    _visible.erase(id);
    changes.push_back({id, false});
  }
  return changes;
}

bool VisibilityTracker::IsVisible(std::uint64_t id) const { return _visible.contains(id); }

}  // namespace plat
