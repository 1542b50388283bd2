#pragma once
// FullScreenSprite: scales its element at the first frame so that a unit-sized sprite covers
// the whole screen. Depends on the interface's Canvas and CanvasScaler (of its canvas) and Screen.
//
// With the scaler's reference resolution (rx, ry) and match m clamped to 0..1:
// s = W / rx + m (H / ry - W / rx) (a straight blend), and the scale is (W / s, H / s, 1).

#include "platform/runtime/component.h"

class FullScreenSprite : public plat::Component {
 protected:
  void Start() override;
};
