/*
 * Turns an element's rectangle and colour into draw items, and answers whether a screen point
 * touches it. Both sides rest on the RectTransform that Awake adds when the object has none.
 * Canvas groups act on both too: their combined alpha dims the drawing, and their raycast setting
 * can refuse the touch. Canvas world units equal screen pixels, so points pass between the two
 * unconverted.
 */
#include "platform/ui/graphic.h"

#include "platform/render/texture.h"
#include "platform/runtime/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace plat {

void Graphic::Awake() {
  if (!GetObject().GetComponent<RectTransform>()) GetObject().AddComponent<RectTransform>();
}

// Dereferenced without a check, so it may only be called once Awake has run and while the
// RectTransform stays on the object.
RectTransform& Graphic::Rect() const { return *GetObject().GetComponent<RectTransform>(); }

float Graphic::DrawnAlpha() const { return color.a * CanvasGroup::EffectiveAlpha(GetObject()); }

bool Graphic::HitsScreenPoint(Vector2 screen) const {
  if (!raycastTarget || !IsActiveAndEnabled()) return false;
  // A switched-off canvas is neither drawn nor touched.
  if (const Canvas* canvas = Canvas::Of(GetObject()); canvas != nullptr && !canvas->Enabled()) return false;
  if (!CanvasGroup::BlocksRaycasts(GetObject())) return false;
  return Rect().ContainsWorldPoint(screen);
}

Vector3 Graphic::ScreenToWorld(Vector2 screen) const {
  return {screen.x, screen.y, GetTransform().Position().z};
}

int Graphic::PointerOrder() const {
  Canvas* c = Canvas::Of(GetObject());
  return c ? c->sortingOrder : 0;
}

std::shared_ptr<const Sprite> Graphic::WhiteSprite() {
  // Built on the first call and shared by every later one.
  static std::shared_ptr<const Sprite> white = [] {
    Image pixel(1, 1);
    pixel.SetPixel(0, 0, {255, 255, 255, 255});
    auto texture = std::make_shared<Texture>(pixel, FilterMode::Nearest, "white");
    return std::static_pointer_cast<const Sprite>(
        Sprite::FromTexture(texture, {0.5f, 0.5f}, 1.0f, "white"));
  }();
  return white;
}

void Graphic::AddQuad(std::vector<DrawItem>& out, std::shared_ptr<const Sprite> sprite,
                      const plat::Rect& local, Color tint) const {
  if (!sprite || sprite->Empty() || local.IsEmpty()) return;
  const plat::Rect bounds = sprite->LocalBounds();
  if (bounds.IsEmpty()) return;
  const Transform& t = GetTransform();
  // Stretches the sprite's bounds to the rectangle. Bounds from -25 with width 50 and a rectangle
  // from -100 with width 200 give s.x = 4, and the pivot lands at -100 + 25 x 4 = 0.
  const Vector2 s{local.width / bounds.width, local.height / bounds.height};
  // The element point where the sprite's pivot lands.
  const Vector3 origin = t.TransformPoint({local.x - bounds.x * s.x, local.y - bounds.y * s.y, 0});
  const Vector3 lossy = t.LossyScale();
  DrawItem item;
  item.sprite = std::move(sprite);
  item.transform.position = {origin.x, origin.y};
  item.transform.rotation = t.Rotation();
  item.transform.scale = {s.x * lossy.x, s.y * lossy.y};
  item.tint = tint;
  out.push_back(std::move(item));
}

}  // namespace plat
