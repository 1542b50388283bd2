#include "tools/content_gen/flag_picture.h"

#include <string>

#include "platform/text/text_painter.h"
#include "tools/content_gen/canvas.h"
#include "tools/content_gen/name_colour.h"

namespace contentgen {

plat::Image FlagPicture(std::string_view code, int width, int height, plat::Font* font) {
  Canvas c(width, height);
  const float w = static_cast<float>(width);
  const float h = static_cast<float>(height);
  c.FillRect(0, 0, w, h, {40, 40, 40, 255}, h * 0.08f);
  // Three bands, vertical or horizontal by the code, so neighbouring flags tell apart.
  const std::string name(code);
  const bool vertical = NameHash(name) % 2 == 0;
  const float border = h * 0.06f;
  const float innerW = w - 2 * border;
  const float innerH = h - 2 * border;
  for (int band = 0; band < 3; ++band) {
    const plat::Color32 colour = NameColour(name + "#" + std::to_string(band));
    if (vertical)
      c.FillRect(border + innerW * band / 3.0f, border, innerW / 3.0f + 0.5f, innerH, colour);
    else
      c.FillRect(border, border + innerH * band / 3.0f, innerW, innerH / 3.0f + 0.5f, colour);
  }
  c.FillRect(w * 0.18f, h * 0.3f, w * 0.64f, h * 0.4f, {255, 255, 240, 235}, h * 0.1f);
  plat::Image image = std::move(c.GetImage());
  if (font != nullptr) {
    plat::TextPainter::DrawString(image, *font, name,
                                  {.fontSize = h * 0.26f, .boxWidth = w * 0.64f, .boxHeight = h * 0.4f,
                                   .align = plat::TextAlign::Center,
                                   .verticalAlign = plat::TextVerticalAlign::Middle, .wordWrap = false},
                                  {0.12f, 0.12f, 0.12f, 1}, {w * 0.18f, h * 0.3f});
  }
  return image;
}

}  // namespace contentgen
