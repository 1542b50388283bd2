#pragma once
// MenuArt: the pictures around the main menu's carousel, drawn as SVG and rasterised by
// librsvg: the menu's background (a soft morning sky over green hills with round bushes and a
// distant volcano, calm so the cards stand out; it is stretched to the screen, so it has no
// round shapes that would show the stretch), the guide's text bubble (a white rounded bubble
// with its tail down to the left, towards the guide) and the news badge (a red disc with a
// white bell), and the settings' flag tiles. No words. Depends on svg_raster.h.

#include "platform/image/image.h"

namespace contentgen {

class MenuArt {
 public:
  static plat::Image Background(int width, int height);
  static plat::Image SpeechBubble(int width, int height);
  // The frame of the guide's picture bubble.
  static plat::Image PictureBubble(int size);
  static plat::Image NewsBadge(int size);
  // The tile behind a language flag in the settings: chosen (a green rounded tile) or not yet
  // downloaded (a grey one with a small lock at its foot).
  static plat::Image FlagTile(bool locked, int width, int height);
};

}  // namespace contentgen
