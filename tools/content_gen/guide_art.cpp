/*
 * Writes one frame of the sun as SVG text, painted from back to front: rays, face, cheeks, eyes,
 * mouth. The frame number selects the variations: 1 changes the eyes, 2 and 3 the mouth, 4 and 5
 * shift the features and turn the rays. The remaining parts are the same in each frame, so the
 * pictures line up when shown in turn.
 */
#include "tools/content_gen/guide_art.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "tools/content_gen/svg_raster.h"

namespace contentgen {
namespace {

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

constexpr const char* kOutline = "#c8701e";
constexpr const char* kRay = "#ffb020";
constexpr const char* kFace = "#ffd23c";
constexpr const char* kLight = "#ffe88a";
constexpr const char* kDark = "#5a2e1e";
constexpr const char* kMouth = "#b8323c";
constexpr const char* kTongue = "#ff8c8c";
constexpr const char* kCheek = "#ff9a7a";

}  // namespace

std::string GuideArt::FrameSvg(int frame) {
  if (frame < 0 || frame >= kFrames) frame = 0;
  // Turning: the face looks to the left (frame 4) or the right (frame 5), the rays turn.
  const double look = frame == 4 ? -16 : frame == 5 ? 16 : 0;
  // Positive angles turn clockwise in SVG, so at the top the rays move to the side the face looks
  // to.
  const double turn = frame == 4 ? -10 : frame == 5 ? 10 : 0;
  const double cx = 128, cy = 128, r = 76;
  std::string svg = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 256 256'>\n";
  // Twelve rounded rays, long and short in turn.
  svg += "<g transform='rotate(" + Num(turn) + " 128 128)' stroke='" + std::string(kOutline) +
         "' stroke-width='6' stroke-linejoin='round' fill='" + kRay + "'>\n";
  for (int i = 0; i < 12; ++i) {
    // Steps of 30 degrees.
    const double a = i * std::numbers::pi / 6;
    // The longest tip plus half the outline reaches 122 + 3 = 125 from the centre, inside the 128
    // available at any turn. A ray spans 0.17 radians, about 10 degrees, to each side, which
    // leaves a gap before the next.
    const double len = i % 2 ? 112 : 122, half = 0.17;
    const auto px = [&](double rad, double ang) { return Num(cx + std::cos(ang) * rad); };
    const auto py = [&](double rad, double ang) { return Num(cy + std::sin(ang) * rad); };
    // The base sits at radius 70, inside the face's 76, so the face painted later hides it and no
    // gap opens between them.
    svg += "<path d='M" + px(r - 6, a - half) + "," + py(r - 6, a - half) + " L" + px(len, a) + "," + py(len, a) + " L" +
           px(r - 6, a + half) + "," + py(r - 6, a + half) + " Z'/>\n";
  }
  svg += "</g>\n";
  // The face, lit from the top left.
  svg += "<circle cx='128' cy='128' r='" + Num(r) + "' fill='" + kFace + "' stroke='" + kOutline + "' stroke-width='6'/>\n";
  // The std::string is needed: two plain character pointers cannot be joined with +.
  svg += "<ellipse cx='104' cy='96' rx='34' ry='22' fill='" + std::string(kLight) + "' transform='rotate(-30 104 96)'/>\n";
  // The features move with the look while the disc stays put, which makes the head seem to turn.
  const double ex = cx + look, ey = 116;
  // The cheeks.
  svg += "<ellipse cx='" + Num(ex - 44) + "' cy='150' rx='13' ry='8' fill='" + kCheek + "' fill-opacity='0.8'/>\n";
  svg += "<ellipse cx='" + Num(ex + 44) + "' cy='150' rx='13' ry='8' fill='" + kCheek + "' fill-opacity='0.8'/>\n";
  // The eyes: open with a highlight, or closed in a happy arc (the blink).
  for (double side : {-1.0, 1.0}) {
    // Looking left, the left eye is at 128 - 16 - 26 = 86.
    const double x = ex + side * 26;
    if (frame == 1) {
      // A quadratic curve rises only halfway to its control point: from ends at 118 and control at
      // 106, the lid peaks at 112.
      svg += "<path d='M" + Num(x - 12) + "," + Num(ey + 2) + " Q" + Num(x) + "," + Num(ey - 10) + " " + Num(x + 12) + "," +
             Num(ey + 2) + "' fill='none' stroke='" + kDark + "' stroke-width='6' stroke-linecap='round'/>\n";
    } else {
      svg += "<ellipse cx='" + Num(x) + "' cy='" + Num(ey) + "' rx='12' ry='16' fill='" + std::string(kDark) + "'/>\n";
      // The highlight slides a further 3.2 units towards the look.
      svg += "<circle cx='" + Num(x - 4 + look * 0.2) + "' cy='" + Num(ey - 6) + "' r='5' fill='#ffffff'/>\n";
    }
  }
  // The mouth: a smile, wide open ("ah"), rounded ("oh").
  const double mx = cx + look, my = 156;
  if (frame == 2) {
    svg += "<path d='M" + Num(mx - 26) + "," + Num(my - 6) + " Q" + Num(mx) + "," + Num(my - 2) + " " + Num(mx + 26) + "," +
           Num(my - 6) + " Q" + Num(mx + 22) + "," + Num(my + 30) + " " + Num(mx) + "," + Num(my + 30) + " Q" +
           Num(mx - 22) + "," + Num(my + 30) + " " + Num(mx - 26) + "," + Num(my - 6) + " Z' fill='" + kMouth +
           "' stroke='" + kDark + "' stroke-width='5' stroke-linejoin='round'/>\n";
    // Painted after the mouth so it lies on it; its lower edge at 183 stays above the mouth's at
    // 186.
    svg += "<ellipse cx='" + Num(mx) + "' cy='" + Num(my + 20) + "' rx='12' ry='7' fill='" + kTongue + "'/>\n";
  } else if (frame == 3) {
    svg += "<ellipse cx='" + Num(mx) + "' cy='" + Num(my + 6) + "' rx='11' ry='14' fill='" + std::string(kMouth) +
           "' stroke='" + kDark + "' stroke-width='5'/>\n";
  } else {
    // Ends at 152 and control at 178 put the lowest point of the smile at 165.
    svg += "<path d='M" + Num(mx - 24) + "," + Num(my - 4) + " Q" + Num(mx) + "," + Num(my + 22) + " " + Num(mx + 24) + "," +
           Num(my - 4) + "' fill='none' stroke='" + kDark + "' stroke-width='6' stroke-linecap='round'/>\n";
  }
  return svg + "</svg>\n";
}

plat::Image GuideArt::Frame(int frame, int size) { return RasteriseSvg(FrameSvg(frame), size, size); }

}  // namespace contentgen
