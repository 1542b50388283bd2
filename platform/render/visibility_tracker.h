#pragma once
// VisibilityTracker: remembers which items any camera saw at the last update and reports the
// items that became visible or invisible since. Depends on Renderer::IsVisible.
//
// The scene's sprite wrapper gives each item a stable id and turns the changes into its
// became-visible / became-invisible notifications.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "platform/render/camera.h"
#include "platform/render/draw_item.h"

namespace plat {

struct VisibilityProbe {
  std::uint64_t id = 0;
  const DrawItem* item = nullptr;
};

struct VisibilityChange {
  std::uint64_t id = 0;
  bool visible = false;

  friend bool operator==(const VisibilityChange&, const VisibilityChange&) = default;
};

class VisibilityTracker {
 public:
  // Tests every probe against every camera (each on its own pixel size). An id seen visible
  // before and missing from the probes now counts as gone invisible. Changes come in probe
  // order, the vanished ids after them in increasing id order.
  std::vector<VisibilityChange> Update(std::span<const VisibilityProbe> probes,
                                       std::span<const Camera> cameras);
  bool IsVisible(std::uint64_t id) const;
  // Drops an id without reporting it (its object is gone).
  void Forget(std::uint64_t id) { _visible.erase(id); }

 private:
  // Ids visible at the last update, with the update's stamp when last seen.
  std::unordered_map<std::uint64_t, std::uint64_t> _visible;
  std::uint64_t _stamp = 0;
};

}  // namespace plat
