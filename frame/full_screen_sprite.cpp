/*
 * Sets the element's scale once, in Start, from the screen size and the canvas scaler's settings;
 * a later change of the screen size is not followed.
 */
#include "frame/full_screen_sprite.h"

#include <algorithm>

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/screen.h"

void FullScreenSprite::Start() {
  plat::Canvas* canvas = plat::Canvas::Of(GetObject());
  plat::CanvasScaler* scaler = canvas ? canvas->GetObject().GetComponent<plat::CanvasScaler>() : nullptr;
  // The reference sizes are divisors below, so zero or negative ones are refused and the scale
  // stays as authored.
  if (!scaler || scaler->referenceResolution.x <= 0 || scaler->referenceResolution.y <= 0) {
    plat::Log::Error("FullScreenSprite: no usable CanvasScaler above " + GetObject().Name());
    return;
  }
  const float w = static_cast<float>(plat::Screen::Width());
  const float h = static_cast<float>(plat::Screen::Height());
  const float m = std::clamp(scaler->matchWidthOrHeight, 0.0f, 1.0f);
  const float widthRatio = w / scaler->referenceResolution.x;
  const float heightRatio = h / scaler->referenceResolution.y;
  // With a 2400 x 1080 screen, a 1920 x 1080 reference and m = 0.5, the ratios 1.25 and 1 give s =
  // 1.125 and a scale of about 2133 x 960.
  const float s = widthRatio + m * (heightRatio - widthRatio);
  GetTransform().SetLocalScale({w / s, h / s, 1});
}
