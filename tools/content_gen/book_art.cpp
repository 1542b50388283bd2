/*
 * Composes the two covers in the same way: an SVG in cover points (the ground plus photo frames or
 * footprints) is rasterised at twice that scale, then the world's card is drawn over it as pixels.
 * The SVG counts y from the top while DrawOver counts rows from the bottom, so positions have to
 * be converted between the two.
 */
#include "tools/content_gen/book_art.h"

#include <cstdio>
#include <string>

#include "tools/content_gen/image_compose.h"
#include "tools/content_gen/svg_raster.h"
#include "tools/content_gen/world_card.h"

namespace contentgen {
namespace {

// One decimal is a tenth of a point, a fifth of a pixel on the finished cover.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

std::string Ground() {
  return R"~(<defs><linearGradient id="g" x1="0" y1="0" x2="1" y2="1">
      <stop offset="0" stop-color="#fff3d6"/><stop offset="1" stop-color="#ffd9a0"/></linearGradient></defs>
    <rect width="360" height="252" fill="url(#g)"/>
    <rect x="4" y="4" width="352" height="244" rx="18" fill="none" stroke="#e59a3a" stroke-width="6"/>)~";
}

// SVG applies the transforms from the right: the print is shrunk and turned about its own origin,
// then moved to (x, y). Its toes lie at negative y, so angle 0 walks up the page and 188 walks
// down it.
std::string Footprint(double x, double y, double angle) {
  return "<g transform=\"translate(" + Num(x) + " " + Num(y) + ") rotate(" + Num(angle) +
         ") scale(0.6)\" fill=\"#e8b878\"><ellipse cx=\"0\" cy=\"8\" rx=\"13\" ry=\"11\"/>"
         "<ellipse cx=\"-13\" cy=\"-12\" rx=\"5\" ry=\"10\" transform=\"rotate(-25 -13 -12)\"/>"
         "<ellipse cx=\"0\" cy=\"-16\" rx=\"5\" ry=\"11\"/>"
         "<ellipse cx=\"13\" cy=\"-12\" rx=\"5\" ry=\"10\" transform=\"rotate(25 13 -12)\"/></g>";
}

}  // namespace

plat::Image BookArt::Front(std::string_view world, const AnimalArt* animal) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 360 252\">" + Ground();
  // The first window (226, 34, 120, 77) gets a white frame at (220, 28) of 132 x 89, and a camera
  // centred on (286, 72.5).
  for (const auto& w : kPhotoWindows) {
    const double x = w[0], y = w[1], width = w[2], height = w[3];
    svg += "<rect x=\"" + Num(x - 6) + "\" y=\"" + Num(y - 6) + "\" width=\"" + Num(width + 12) + "\" height=\"" +
           Num(height + 12) + "\" rx=\"6\" fill=\"#ffffff\" stroke=\"#d08a30\" stroke-width=\"2\"/>";
    // A faint camera where no photo lies yet.
    const double cx = x + width / 2, cy = y + height / 2;
    svg += "<g fill=\"#f1e4cc\"><rect x=\"" + Num(cx - 22) + "\" y=\"" + Num(cy - 12) +
           "\" width=\"44\" height=\"28\" rx=\"6\"/><rect x=\"" + Num(cx - 9) + "\" y=\"" + Num(cy - 18) +
           "\" width=\"18\" height=\"8\" rx=\"2\"/></g><circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy + 2) +
           "\" r=\"9\" fill=\"#ffffff\"/>";
  }
  svg += "</svg>";
  plat::Image cover = RasteriseSvg(svg, kWidth, kHeight);
  if (cover.Width() == 0) return cover;
  // The world's card at (10, 26), 200 points square (rows from the bottom).
  DrawOver(cover, WorldCard::Draw(world, animal, 400), 20, kHeight - 52 - 400);
  return cover;
}

plat::Image BookArt::Back(std::string_view world) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 360 252\">" + Ground();
  for (int i = 0; i < 5; ++i) {
    // The left trail climbs from y 40 to 216 with x switching between 34 and 48, like left and
    // right feet; the right trail runs the opposite way, from 212 to 36.
    svg += Footprint(34 + (i % 2) * 14, 40 + i * 44, 8);
    svg += Footprint(312 + (i % 2) * 14, 212 - i * 44, 188);
  }
  svg += "</svg>";
  plat::Image back = RasteriseSvg(svg, kWidth, kHeight);
  if (back.Width() == 0) return back;
  // Centred: 160 pixels from the sides and 52 from the top and bottom.
  DrawOver(back, WorldCard::Draw(world, nullptr, 400), (kWidth - 400) / 2, (kHeight - 400) / 2);
  return back;
}

}  // namespace contentgen
