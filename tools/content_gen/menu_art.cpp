/*
 * Builds pictures as SVG text and hands each one to RasteriseSvg, which returns the finished image
 * at the requested pixel size. The methods keep no state and don't call each other, so they can
 * run in any order. Two scenes have a fixed viewBox and scale as a whole. The others write the
 * requested size into the viewBox, so one SVG unit is one pixel and their insets and stroke widths
 * stay constant at any size.
 */
#include "tools/content_gen/menu_art.h"

#include <string>

#include "tools/content_gen/svg_raster.h"

namespace contentgen {

// Shapes are painted in document order, so the far hills must come after the mountain to hide its
// foot, and the nearer hills after them. With preserveAspectRatio none, the 1024 by 576 scene
// stretches to fill any size, and shapes distort when the request isn't 16:9.
plat::Image MenuArt::Background(int width, int height) {
  // The ~ in the raw string delimiter is needed: the sky's fill attribute contains a closing
  // bracket followed by a quote, which would end a plain raw string there.
  const std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1024 576" preserveAspectRatio="none">
    <defs>
      <linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">
        <stop offset="0" stop-color="#6cc0f0"/><stop offset="0.7" stop-color="#c8ecff"/><stop offset="1" stop-color="#e8f8ff"/>
      </linearGradient>
    </defs>
    <rect width="1024" height="576" fill="url(#sky)"/>
    <g fill="#ffffff" fill-opacity="0.85">
      <path d="M90 110 Q110 80 150 92 Q175 70 205 92 Q240 90 236 116 L92 122 Q76 118 90 110 Z"/>
      <path d="M760 70 Q780 44 816 56 Q842 36 870 58 Q904 58 898 82 L764 86 Q748 80 760 70 Z"/>
      <path d="M520 150 Q534 130 560 138 Q578 124 598 140 Q622 140 618 158 L524 162 Q510 158 520 150 Z"/>
    </g>
    <path d="M700 420 L790 300 L812 300 L900 420 Z" fill="#a7b9d6"/>
    <path d="M790 300 L812 300 L826 322 L776 322 Z" fill="#f29a6a"/>
    <path d="M0 420 Q120 360 260 400 T520 390 T780 396 T1024 380 L1024 576 L0 576 Z" fill="#9fd68a"/>
    <g fill="#6fb35a">
      <circle cx="40" cy="400" r="34"/><circle cx="84" cy="392" r="40"/><circle cx="128" cy="404" r="28"/>
      <circle cx="930" cy="392" r="32"/><circle cx="972" cy="384" r="38"/><circle cx="1012" cy="394" r="28"/>
    </g>
    <path d="M0 470 Q200 430 430 462 T1024 452 L1024 576 L0 576 Z" fill="#7cc66a"/>
    <path d="M0 530 Q260 500 560 526 T1024 520 L1024 576 L0 576 Z" fill="#62b455"/>
  </svg>)~";
  return RasteriseSvg(svg, width, height);
}

plat::Image MenuArt::SpeechBubble(int width, int height) {
  const std::string w = std::to_string(width), h = std::to_string(height);
  // Integer division rounds both down. The tail's height is taken out of the total, so the body
  // ends above it: height 200 gives r 50, tail 40 and bottom 154, with the tip at y 194.
  const int r = height / 4, tail = height / 5;
  // The 6 is the margin that holds the outline; half of the 6-wide stroke falls outside the path,
  // leaving 3 pixels clear. The sides need bottom - r to be at least 6 + r, which holds at height
  // 40 (16 and 16). The tail's root at width / 5 should also stay right of 6 + r, or it runs into
  // the rounded corner.
  const int bottom = height - tail - 6;
  // The bubble's body with a tail from its lower-left edge down towards the guide.
  const std::string body = "M" + std::to_string(6 + r) + " 6 L" + std::to_string(width - 6 - r) + " 6 Q" +
                           std::to_string(width - 6) + " 6 " + std::to_string(width - 6) + " " + std::to_string(6 + r) +
                           " L" + std::to_string(width - 6) + " " + std::to_string(bottom - r) + " Q" +
                           std::to_string(width - 6) + " " + std::to_string(bottom) + " " +
                           std::to_string(width - 6 - r) + " " + std::to_string(bottom) + " L" +
                           std::to_string(width / 5 + tail) + " " + std::to_string(bottom) + " L" +
                           std::to_string(width / 10) + " " + std::to_string(height - 6) + " L" +
                           std::to_string(width / 5) + " " + std::to_string(bottom) + " L" + std::to_string(6 + r) + " " +
                           std::to_string(bottom) + " Q6 " + std::to_string(bottom) + " 6 " + std::to_string(bottom - r) +
                           " L6 " + std::to_string(6 + r) + " Q6 6 " + std::to_string(6 + r) + " 6 Z";
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + w + " " + h + "\" width=\"" + w +
                          "\" height=\"" + h + "\"><path d=\"" + body +
                          "\" fill=\"#ffffff\" stroke=\"#3a6fb0\" stroke-width=\"6\" stroke-linejoin=\"round\"/></svg>";
  return RasteriseSvg(svg, width, height);
}

plat::Image MenuArt::PictureBubble(int size) {
  // A white card with round corners and the speech bubble's blue edge, where the guide shows
  // the animal it asks for.
  const std::string n = std::to_string(size), inner = std::to_string(size - 12), r = std::to_string(size / 6);
  // The stroke is centred on the rectangle's edge, so an inset of 6 with a width of 8 reaches to 2
  // pixels from the border. Size 120 gives a 108 card with corner radius 20.
  const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + n + " " + n + "\"><rect x=\"6\" y=\"6\" width=\"" +
                          inner + "\" height=\"" + inner + "\" rx=\"" + r +
                          "\" fill=\"#ffffff\" stroke=\"#3a6fb0\" stroke-width=\"8\"/></svg>";
  return RasteriseSvg(svg, size, size);
}

plat::Image MenuArt::NewsBadge(int size) {
  // The red disc over the larger white one leaves a ring 8 units wide. The small circle's top
  // touches the bell's lower edge at y 88, forming the clapper.
  const std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
    <circle cx="64" cy="64" r="60" fill="#ffffff"/>
    <circle cx="64" cy="64" r="52" fill="#e8392e"/>
    <path d="M64 30 Q86 30 88 58 L90 78 L100 88 L28 88 L38 78 L40 58 Q42 30 64 30 Z" fill="#ffffff"/>
    <circle cx="64" cy="96" r="8" fill="#ffffff"/>
  </svg>)~";
  return RasteriseSvg(svg, size, size);
}

plat::Image MenuArt::FlagTile(bool locked, int width, int height) {
  const std::string w = std::to_string(width), h = std::to_string(height);
  // The inset of 2 leaves room for the outer half of the 3-wide stroke. The lock state picks both
  // fill and edge colour, grey or green.
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + w + " " + h + "\"><rect x=\"2\" y=\"2\" width=\"" +
                    std::to_string(width - 4) + "\" height=\"" + std::to_string(height - 4) + "\" rx=\"" +
                    std::to_string(height / 5) + "\" fill=\"" + (locked ? "#9aa3b0" : "#4cc35a") + "\" stroke=\"" +
                    (locked ? "#5d6572" : "#2b7f37") + "\" stroke-width=\"3\"/>";
  if (locked) {
    // Dividing by 2.0 keeps the padlock centred on odd widths: 61 gives 30.5. The padlock has a
    // fixed pixel size and stands just above the tile's bottom stroke. At height 40, base is 36,
    // the body spans y 29 to 36 and the shackle's arc peaks at 24.
    const double cx = width / 2.0, base = height - 4.0;
    svg += "<rect x=\"" + std::to_string(cx - 5) + "\" y=\"" + std::to_string(base - 7) +
           "\" width=\"10\" height=\"7\" rx=\"1.5\" fill=\"#ffffff\"/><path d=\"M" + std::to_string(cx - 3) + " " +
           std::to_string(base - 7) + " L" + std::to_string(cx - 3) + " " + std::to_string(base - 9) + " A3 3 0 0 1 " +
           std::to_string(cx + 3) + " " + std::to_string(base - 9) + " L" + std::to_string(cx + 3) + " " +
           std::to_string(base - 7) + "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"1.6\"/>";
  }
  // The closing tag comes last because the padlock, when drawn, must be inside the svg element and
  // after the tile to show on top.
  svg += "</svg>";
  return RasteriseSvg(svg, width, height);
}

}  // namespace contentgen
