/*
 * Draws pictures by two routes. Most methods build an SVG text in their own coordinate space,
 * painted back to front, and hand it to RasteriseSvg with the wanted pixel size; Silhouette
 * instead recolours an animal's portrait pixel by pixel. No state is kept between calls, so they
 * can run in any order.
 */
#include "tools/content_gen/album_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "tools/content_gen/svg_raster.h"

namespace contentgen {
namespace {

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// A three-toed footprint centred on (x, y), turned by `angle` degrees.
std::string Footprint(double x, double y, double angle, const char* fill) {
  // SVG applies the rightmost transform first, so the print turns about its own centre and then
  // moves to (x, y). The toes lie at negative y: angle 0 points them up, and a positive angle
  // turns them clockwise.
  return "<g transform=\"translate(" + Num(x) + " " + Num(y) + ") rotate(" + Num(angle) + ")\" fill=\"" + fill +
         "\"><ellipse cx=\"0\" cy=\"8\" rx=\"13\" ry=\"11\"/><ellipse cx=\"-13\" cy=\"-12\" rx=\"5\" ry=\"10\" "
         "transform=\"rotate(-25 -13 -12)\"/><ellipse cx=\"0\" cy=\"-16\" rx=\"5\" ry=\"11\"/><ellipse cx=\"13\" "
         "cy=\"-12\" rx=\"5\" ry=\"10\" transform=\"rotate(25 13 -12)\"/></g>";
}

}  // namespace

plat::Image AlbumArt::CardBack(int width, int height) {
  std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 400">
    <defs><radialGradient id="glow" cx="0.4" cy="0.35" r="0.8">
      <stop offset="0" stop-color="#5fa8f0"/><stop offset="1" stop-color="#2f62b8"/></radialGradient></defs>
    <rect x="6" y="6" width="288" height="388" rx="34" fill="#1f3f82"/>
    <rect x="20" y="20" width="260" height="360" rx="24" fill="url(#glow)"/>
    <rect x="34" y="34" width="232" height="332" rx="18" fill="none" stroke="#8fc4ff" stroke-width="4"
          stroke-dasharray="2 12" stroke-linecap="round"/>)~";
  for (int i = 0; i < 10; ++i) {
    // Ten prints stand 36 degrees apart clockwise from the top of an ellipse round the card's
    // centre (150, 200), each turned by the same angle so its toes point outwards: i = 0 is at
    // (150, 50) upright, i = 5 at (150, 350) upside down.
    const double a = 2 * std::numbers::pi * i / 10;
    svg += Footprint(150 + 104 * std::sin(a), 200 - 150 * std::cos(a), i * 36.0, "#4f8ee0");
  }
  svg += "</svg>";
  return RasteriseSvg(svg, width, height);
}

plat::Image AlbumArt::CardFace(int width, int height) {
  // The outer rectangle has the same place, size and corner radius as CardBack's, so both sides of
  // a card share one outline.
  const std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 300 400">
    <rect x="6" y="6" width="288" height="388" rx="34" fill="#e59a3a"/>
    <rect x="18" y="18" width="264" height="364" rx="24" fill="#fff6e0"/>
    <path d="M30 60 Q30 30 60 30 L120 30" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round"/>
  </svg>)~";
  return RasteriseSvg(svg, width, height);
}

plat::Image AlbumArt::AlbumPage(int width, int height) {
  // With preserveAspectRatio "none" the drawing stretches to fill any requested shape instead of
  // leaving empty margins.
  std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 768" preserveAspectRatio="none">
    <rect width="1024" height="768" fill="#b57a48"/>)~";
  // Eight seams 96 units apart, at y = 46 to 718, span the 768-unit height; the page drawn next
  // covers their middle.
  for (int i = 0; i < 8; ++i)
    svg += "<rect x=\"0\" y=\"" + std::to_string(i * 96 + 46) + "\" width=\"1024\" height=\"5\" fill=\"#a06a3c\"/>";
  svg += R"~(<rect x="40" y="34" width="944" height="700" rx="40" fill="#000000" fill-opacity="0.18"/>
    <rect x="32" y="24" width="944" height="700" rx="40" fill="#fff9ec"/>
    <rect x="56" y="48" width="896" height="652" rx="28" fill="none" stroke="#f0dcb4" stroke-width="6"/>)~";
  for (int i = 0; i < 6; ++i)
    svg += Footprint(110 + i * 160, 690, i % 2 ? 12 : -12, "#f3e4c6");
  svg += "</svg>";
  return RasteriseSvg(svg, width, height);
}

plat::Image AlbumArt::LoadingGround(int width, int height) {
  // The hills start ever lower at the left edge (540, 620, 700) and are painted in that order, so
  // each nearer one covers the foot of the one behind.
  const std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 768" preserveAspectRatio="none">
    <defs><linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="#3f9ee6"/><stop offset="0.75" stop-color="#bfe6ff"/></linearGradient></defs>
    <rect width="1024" height="768" fill="url(#sky)"/>
    <path d="M560 520 L700 330 L736 330 L880 520 Z" fill="#8fa6c8"/>
    <path d="M700 330 L736 330 L752 356 L684 356 Z" fill="#f29a6a"/>
    <path d="M0 540 Q160 480 340 520 T700 510 T1024 500 L1024 768 L0 768 Z" fill="#8fd07a"/>
    <path d="M0 620 Q260 580 560 612 T1024 600 L1024 768 L0 768 Z" fill="#6cbf5e"/>
    <path d="M0 700 Q300 670 640 694 T1024 690 L1024 768 L0 768 Z" fill="#56ad4c"/>
  </svg>)~";
  return RasteriseSvg(svg, width, height);
}

plat::Image AlbumArt::RoundBox(int width, int height) {
  // The viewBox equals the pixel size, so the border stays 6 units wide at every size instead of
  // scaling. Its outer half reaches 3 units beyond the rectangle, which the inset of 5 leaves room
  // for. Both sides must exceed 10, or the rectangle has no area.
  const std::string w = std::to_string(width), h = std::to_string(height);
  const std::string r = std::to_string(std::min(width, height) / 4);
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + w + " " + h + "\"><rect x=\"5\" y=\"5\" width=\"" +
                          std::to_string(width - 10) + "\" height=\"" + std::to_string(height - 10) + "\" rx=\"" + r +
                          "\" fill=\"#ffffff\" stroke=\"#3a6fb0\" stroke-width=\"6\"/></svg>";
  return RasteriseSvg(svg, width, height);
}

plat::Image AlbumArt::PhotoSlot(int width, int height) {
  // The lens circle repeats the slot's fill colour, so it reads as a hole in the camera.
  const std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 320 206">
    <rect x="6" y="6" width="308" height="194" rx="18" fill="#f4e8cf" fill-opacity="0.7" stroke="#d9b77a"
          stroke-width="6" stroke-dasharray="16 12" stroke-linecap="round"/>
    <g fill="#e2cc9e"><rect x="124" y="80" width="72" height="48" rx="9"/><rect x="144" y="70" width="30" height="14" rx="4"/></g>
    <circle cx="160" cy="104" r="14" fill="#f4e8cf"/></svg>)~";
  return RasteriseSvg(svg, width, height);
}

plat::Image AlbumArt::Silhouette(const AnimalArt& animal, int size) {
  plat::Image picture = animal.Portrait(size);
  for (int y = 0; y < picture.Height(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      const plat::Color32 p = picture.GetPixel(x, y);
      // Keeping each pixel's own alpha preserves the portrait's soft edges; only the colour
      // becomes uniform.
      if (p.a > 0) picture.SetPixel(x, y, {22, 38, 88, p.a});
    }
  return picture;
}

}  // namespace contentgen
