#include "frame/screen/full_screen_sprite.h"

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/screen.h"

void FullScreenSprite::Start() {
  plat::Canvas* canvas = plat::Canvas::Of(GetObject());
  plat::CanvasScaler* scaler = canvas ? canvas->GetObject().GetComponent<plat::CanvasScaler>() : nullptr;
  if (!scaler || scaler->referenceResolution.x <= 0 || scaler->referenceResolution.y <= 0) {
    plat::Log::Error("FullScreenSprite: no usable CanvasScaler above " + GetObject().Name());
    return;
  }
  const int width = plat::Screen::Width();
  const int height = plat::Screen::Height();
  // The factor the canvas itself is drawn with: any other blend of the scaler's two ratios
  // leaves screen edges uncovered.
  const float s = canvas->ScaleFactor();
  GetTransform().SetLocalScale({static_cast<float>(width) / s, static_cast<float>(height) / s, 1});
}
