/*
 * Sets the element's width from the first fitting entry, so entries belong in rising order of
 * ratio with 0 last.
 */
#include "frame/screen/update_rect_transform_from_screen_ratio.h"

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

void UpdateRectTransformFromScreenRatio::Start() {
  auto* rect = GetObject().GetComponent<plat::RectTransform>();
  if (!rect) {
    plat::Log::Error("UpdateRectTransformFromScreenRatio: no RectTransform on " + GetObject().Name());
    return;
  }
  // Orientation matters here: 2048 x 1536 gives about 1.33, but 1536 x 2048 gives 0.75 and can
  // take an earlier entry.
  const float r = static_cast<float>(plat::Screen::Width()) / static_cast<float>(plat::Screen::Height());
  for (const auto& entry : _valuesForEachRatio) {
    if (entry.ratio >= r || entry.ratio == 0) {
      rect->SetSizeWithCurrentAnchors(0, entry.width);
      return;
    }
  }
}
