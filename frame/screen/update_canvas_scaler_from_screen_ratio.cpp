/*
 * Sets the scaler's match from the first fitting entry of a list.
 */
#include "frame/screen/update_canvas_scaler_from_screen_ratio.h"

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/screen.h"

void UpdateCanvasScalerFromScreenRatio::Start() {
  auto* scaler = GetObject().GetComponent<plat::CanvasScaler>();
  if (!scaler) {
    plat::Log::Error("UpdateCanvasScalerFromScreenRatio: no CanvasScaler on " + GetObject().Name());
    return;
  }
  const float w = static_cast<float>(plat::Screen::Width());
  const float h = static_cast<float>(plat::Screen::Height());
  // Orientation does not matter: 2048 x 1536 and 1536 x 2048 both give about 1.33.
  const float r = std::max(w, h) / std::min(w, h);
  for (const auto& entry : _valuesForEachRatio) {
    // Order entries by rising ratio, with 0 last: given 1.4 then 1.8, r = 1.33 takes the first and
    // 1.78 the second.
    if (entry.ratio >= r || entry.ratio == 0) {
      scaler->matchWidthOrHeight = entry.matchWidthOrHeight;
      return;
    }
  }
}
