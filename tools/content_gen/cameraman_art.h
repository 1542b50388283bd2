#pragma once
// CameramanArt: the cameraman, a friendly person in a safari hat holding a film camera to the
// eye, facing right, drawn as SVG (flat colour, a darker outline, light from the top left, a
// soft ground shadow) and rasterised by librsvg. Two cameramen differ in clothes, skin and
// hair; the frames of the walk swing the legs and bob the camera. No words. Depends on
// svg_raster.h.

#include <string>

#include "platform/image/image.h"

namespace contentgen {

class CameramanArt {
 public:
  // number: 1 or 2 (others take 1's colours); frame 0.. of the walk.
  static std::string Svg(int number, int frame);
  static plat::Image Draw(int number, int frame, int size);
};

}  // namespace contentgen
