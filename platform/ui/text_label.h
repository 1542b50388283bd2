#pragma once
// TextLabel: a text of the interface laid out in its element's rectangle and drawn with the
// platform's fonts. Depends on Graphic, the text module (Font, TextLayout, TextPainter) and
// the renderer's Texture and Sprite (the text is painted into a picture, kept until it
// changes).
//
// Sizes are canvas units; the text is painted at the element's size on screen, so it stays
// sharp under any canvas scale. Link tags are kept for LinkAt. With characterPlacements set
// (a bent text, CurvedText), each character with ink is drawn on its own, lifted and turned.

#include <memory>
#include <string>
#include <vector>

#include "platform/text/font.h"
#include "platform/text/text_layout.h"
#include "platform/ui/graphic.h"

namespace plat {

class TextLabel : public Graphic {
 public:
  std::string text;
  float fontSize = 32;
  TextAlign align = TextAlign::Left;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Top;
  bool wordWrap = true;
  std::shared_ptr<Font> font;  // none: the default font

  // Where each character with ink goes, in layout order: lifted by `lift` (element units) and
  // turned by `angle` degrees about the middle of its baseline. Empty, or not one per inked
  // character of the current layout: the text is drawn flat.
  struct CharacterPlacement {
    float lift = 0;
    float angle = 0;
  };
  std::vector<CharacterPlacement> characterPlacements;

  // The layout in the element's own units (origin at the rectangle's bottom-left).
  TextLayout Layout();
  // The link id under a screen point; empty when none.
  std::string LinkAt(Vector2 screen);

  void AppendDrawItems(std::vector<DrawItem>& out) override;

 private:
  Font* UsedFont();
  std::shared_ptr<const Sprite> _painted;
  std::string _paintedKey;
  // The painted picture's characters with ink, each with its pivot on its baseline's middle.
  std::vector<std::shared_ptr<const Sprite>> _characters;
};

}  // namespace plat
