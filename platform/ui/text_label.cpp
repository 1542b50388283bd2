/*
 * Paints a label's string into a white picture at its on-screen size, keeps it as a sprite and
 * emits draw items tinted with the label's colour. AppendDrawItems repaints when its key of text,
 * size and layout settings changes, and recuts one sprite per visible glyph at the same time. It
 * then emits one quad for the whole text, or one item per character when the placements match the
 * cut sprites in number. Layout and LinkAt work in element units and do not touch the painted
 * picture.
 */
#include "platform/ui/text_label.h"

#include <algorithm>

#include <cmath>

#include "platform/render/texture.h"
#include "platform/runtime/log.h"
#include "platform/text/text_painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/runtime/object.h"

namespace plat {

Font* TextLabel::UsedFont() {
  // Fetched on first use and kept in the public field; the result can still be null, which both
  // callers test.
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
  // Undoes the element's own transform; the rectangle's corner is subtracted below because the
  // layout counts from it: with r.x at -100, a local x of -80 becomes 20.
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
  // Glyph size follows the vertical scale: fontSize 32 at scale 1.5 is painted at 48 pixels.
  const float k = std::fabs(lossy.y) > 0 ? std::fabs(lossy.y) : 1.0f;  // pixels per unit
  const int w = static_cast<int>(std::ceil(r.width * std::fabs(lossy.x)));
  const int h = static_cast<int>(std::ceil(r.height * k));
  if (!Image::IsValidSize(w, h)) return;
  // Colour is left out of the key since the picture is white and tinted when drawn, so a fade does
  // not repaint.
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
    // The same layout in the picture's pixels cuts out each inked character.
    _characters.clear();
    for (const GlyphQuad& glyph : TextLayout::Make(*f, text, style).glyphs) {
      if (!glyph.visible) continue;
      // Clipped to the picture, as its painting was.
      const int x0 = std::max(0, static_cast<int>(std::floor(glyph.quad.x)));
      const int y0 = std::max(0, static_cast<int>(std::floor(glyph.quad.y)));
      const int x1 = std::min(w, static_cast<int>(std::ceil(glyph.quad.XMax())));
      const int y1 = std::min(h, static_cast<int>(std::ceil(glyph.quad.YMax())));
      if (x1 <= x0 || y1 <= y0) {
        // A glyph with nothing left after clipping still takes a slot, so the indices keep
        // matching characterPlacements.
        _characters.push_back(nullptr);
        continue;
      }
      const RectInt cut{x0, y0, x1 - x0, y1 - y0};
      // A quad from x 10.3 to 17.8 is cut from 10 to 18; its middle, 14.05, gives a pivot of 4.05
      // inside the cut.
      const Vector2 pivot{(glyph.quad.x + glyph.quad.XMax()) * 0.5f - static_cast<float>(cut.x),
                          glyph.baseline - static_cast<float>(cut.y)};
      _characters.push_back(std::make_shared<Sprite>(texture, cut, pivot, 1.0f, "character"));
    }
  }
  if (characterPlacements.empty() || characterPlacements.size() != _characters.size()) {
    AddQuad(out, _painted, r, tint);
    return;
  }
  // A bent text: each character at the middle of its baseline, lifted and turned.
  const Transform& t = GetTransform();
  // Rounding up can make the picture larger than the rectangle; this ratio maps it back, for
  // instance 100.5 units over 101 pixels.
  const Vector2 unitsPerPixel{r.width / static_cast<float>(w), r.height / static_cast<float>(h)};
  for (size_t i = 0; i < _characters.size(); ++i) {
    const std::shared_ptr<const Sprite>& character = _characters[i];
    if (!character || character->Empty()) continue;
    const RectInt& cut = character->TextureRect();
    const Vector2 pivotPixels{static_cast<float>(cut.x) + character->Pivot().x,
                              static_cast<float>(cut.y) + character->Pivot().y};
    // The lift is added before the transform, so it follows the element's rotation and scale.
    const Vector3 at = t.TransformPoint({r.x + pivotPixels.x * unitsPerPixel.x,
                                         r.y + pivotPixels.y * unitsPerPixel.y + characterPlacements[i].lift, 0});
    DrawItem item;
    item.sprite = character;
    item.transform.position = {at.x, at.y};
    item.transform.rotation = t.Rotation() + characterPlacements[i].angle;
    item.transform.scale = {unitsPerPixel.x * lossy.x, unitsPerPixel.y * lossy.y};
    item.tint = tint;
    out.push_back(std::move(item));
  }
}

}  // namespace plat
