#include "platform/ui/text_label.h"

#include <cmath>

#include "platform/render/texture.h"
#include "platform/runtime/log.h"
#include "platform/text/text_painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/runtime/object.h"

namespace plat {

Font* TextLabel::UsedFont() {
  if (!font) font = Font::Default();
  return font.get();
}

TextLayout TextLabel::Layout() {
  Font* f = UsedFont();
  if (!f) return {};
  Vector2 size = Rect().Size();
  TextStyle style;
  style.fontSize = fontSize;
  style.boxWidth = size.x;
  style.boxHeight = size.y;
  style.align = align;
  style.verticalAlign = verticalAlign;
  style.wordWrap = wordWrap;
  return TextLayout::Make(*f, text, style);
}

std::string TextLabel::LinkAt(Vector2 screen) {
  Rect().Sync();
  Vector3 local = GetTransform().InverseTransformPoint({screen.x, screen.y, 0});
  plat::Rect r = Rect().GetRect();
  TextLayout layout = Layout();
  const LinkRegion* link = layout.LinkAt({local.x - r.x, local.y - r.y});
  return link ? link->id : std::string();
}

void TextLabel::AppendDrawItems(std::vector<DrawItem>& out) {
  Color tint = color;
  tint.a = DrawnAlpha();
  if (tint.a <= 0 || text.empty()) return;
  Font* f = UsedFont();
  if (!f) return;  // Font::Default has logged why
  const plat::Rect r = Rect().GetRect();
  const Vector3 lossy = GetTransform().LossyScale();
  const float k = std::fabs(lossy.y) > 0 ? std::fabs(lossy.y) : 1.0f;  // pixels per unit
  const int w = static_cast<int>(std::ceil(r.width * std::fabs(lossy.x)));
  const int h = static_cast<int>(std::ceil(r.height * k));
  if (!Image::IsValidSize(w, h)) return;
  const std::string key = text + "|" + std::to_string(fontSize * k) + "|" + std::to_string(w) +
                          "x" + std::to_string(h) + "|" + std::to_string(int(align)) +
                          std::to_string(int(verticalAlign)) + (wordWrap ? "w" : "n");
  if (key != _paintedKey) {
    Image picture(w, h);
    TextStyle style;
    style.fontSize = fontSize * k;
    style.boxWidth = static_cast<float>(w);
    style.boxHeight = static_cast<float>(h);
    style.align = align;
    style.verticalAlign = verticalAlign;
    style.wordWrap = wordWrap;
    TextPainter::DrawString(picture, *f, text, style, Color{1, 1, 1, 1});
    auto texture = std::make_shared<Texture>(picture, FilterMode::Bilinear, "text");
    _painted = Sprite::FromTexture(texture, {0, 0}, 1.0f, "text");
    _paintedKey = key;
  }
  AddQuad(out, _painted, r, tint);
}

}  // namespace plat
