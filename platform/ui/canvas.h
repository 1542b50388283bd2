#pragma once
// Canvas: the root of an interface drawn over the cameras (screen-space overlay). Depends on
// RectTransform (its own, sized to the screen), CanvasScaler (optional, same object) and
// Screen. Canvas units: the root is the screen divided by the scale factor; world units of
// an overlay canvas are screen pixels, (0, 0) at the bottom-left corner.

#include "platform/runtime/component.h"

namespace plat {

class RectTransform;

class Canvas : public Component {
 public:
  // Canvases draw in increasing order, over the cameras; later ones take touches first.
  int sortingOrder = 0;

  float ScaleFactor() const;
  // Sizes and places the root for the current screen (done before every use of the layout).
  void ApplyScreen();
  RectTransform& Rect() const;
  // The canvas an element belongs to: the nearest one up its parents.
  static Canvas* Of(const Object& element);

 protected:
  void Awake() override;
};

}  // namespace plat
