#pragma once
// ControlIcon: the pictures of the controls, each one pictogram a child reads without words
// (a house is home, a camera takes photos, a bin throws away), drawn as SVG and rasterised by
// librsvg: a round button of the control's colour with a thick, darker, rounded frame, the
// pictogram in white, light from the top left. Also the camera's viewfinder frame and the
// sparkles around a reward. No picture carries a word. Depends on svg_raster.h.

#include <string>
#include <string_view>
#include <vector>

#include "platform/image/image.h"

namespace contentgen {

class ControlIcon {
 public:
  // The controls drawn, by name ("home", "camera", ...); the sprite key is "bt_" + the name.
  static const std::vector<std::string>& Names();
  // The control's SVG document (viewBox 0 0 128 128); empty for an unknown name.
  static std::string Svg(std::string_view name);
  // The control on a size x size picture; an empty image for an unknown name.
  static plat::Image Draw(std::string_view name, int size);

  // The viewfinder: four rounded white corner brackets and a small centre cross on a
  // transparent ground, to lie over the framed area (width x height).
  static plat::Image Viewfinder(int width, int height);
  // Sparkles around a reward: small four-pointed stars in a ring, the middle left clear.
  static plat::Image Sparkles(int size);
  // The round white button a quiz answer's number is written on, in a blue frame.
  static plat::Image CountDisc(int size);
};

}  // namespace contentgen
