#pragma once
// GuideArt: the guide, a round smiling sun, drawn as SVG and rasterised by librsvg
// (svg_raster.h), one picture per frame of its three animations: "normal" (frames 0 and 1:
// smiling, then blinking), "parle" (frames 2 and 3: the mouth wide open, then rounded, as it
// speaks), "tourne" (frames 4 and 5: its face turned to one side, then the other, the rays
// turning with it). Flat colours, a darker outline, big eyes with a white highlight, light
// from the top left, no text. Depends on svg_raster.h.

#include <string>

#include "platform/image/image.h"

namespace contentgen {

class GuideArt {
 public:
  static constexpr int kFrames = 6;
  // frame 0..5 as above; another number draws frame 0.
  static std::string FrameSvg(int frame);
  static plat::Image Frame(int frame, int size);
};

}  // namespace contentgen
