#pragma once
// FullScreenSprite: scales its element at the first frame so that a unit-sized sprite covers
// the whole screen. Depends on the interface's Canvas and CanvasScaler (of its canvas) and Screen.
//
// The canvas draws one unit over s screen pixels, s being its scaler's factor for the screen;
// the element takes the scale (W / s, H / s, 1) with that same s, so that it spans W x H pixels
// whatever the scaler's match between width and height.

#include "platform/runtime/component.h"

class FullScreenSprite : public plat::Component {
 protected:
  void Start() override;
};
