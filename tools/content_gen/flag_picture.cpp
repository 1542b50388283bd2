/*
 * Builds a flag as SVG text and rasterises it. FlagSvg picks the field for a language code, from
 * fixed markup or from the Bands, Star and Trigram helpers, all in one 150 x 100 coordinate space,
 * then wraps it in the rounded card. FlagPicture takes an empty document as the sign to draw the
 * speech bubble instead. Nothing is kept between calls.
 */
#include "tools/content_gen/flag_picture.h"

#include <cmath>
#include <numbers>
#include <string>

#include "tools/content_gen/svg_raster.h"

namespace contentgen {
namespace {

// SVG needs a point as the decimal sign, while snprintf takes the sign from the C locale, so this
// relies on the numeric locale staying one that uses a point.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// A five-pointed star of outer radius r centred on (x, y), its first point at angle `turn`
// (radians, 0 pointing up).
std::string Star(double x, double y, double r, double turn, const char* fill) {
  std::string d;
  for (int i = 0; i < 10; ++i) {
    // Ten corners, 36 degrees apart.
    const double a = turn + std::numbers::pi * i / 5;
    // Even corners are the tips, odd ones the notches. At 0.382 of the outer radius a notch lies
    // on the straight line between two tips, as in a regular pentagram.
    const double radius = i % 2 == 0 ? r : r * 0.382;
    // SVG's y grows downwards, hence the minus: angle 0 gives (x, y - r), straight up, and larger
    // angles go clockwise.
    d += (i == 0 ? "M" : "L") + Num(x + radius * std::sin(a)) + " " + Num(y - radius * std::cos(a)) + " ";
  }
  return "<path d=\"" + d + "Z\" fill=\"" + fill + "\"/>";
}

std::string Bands(bool vertical, const char* a, const char* b, const char* c) {
  const char* colours[] = {a, b, c};
  std::string svg;
  for (int i = 0; i < 3; ++i) {
    // Each band is slightly longer than its step (50.5 against 50, 33.9 against 33.33), so the
    // next one overlaps it and no hairline shows between them. The last band's excess is cut by
    // the card's clip.
    svg += vertical ? "<rect x=\"" + Num(50.0 * i) + "\" y=\"0\" width=\"50.5\" height=\"100\" fill=\"" + colours[i] + "\"/>"
                    : "<rect x=\"0\" y=\"" + Num(100.0 * i / 3) + "\" width=\"150\" height=\"33.9\" fill=\"" + colours[i] + "\"/>";
  }
  return svg;
}

// One trigram of the Korean flag: three bars, each whole or broken, centred on (x, y) and
// turned by `angle` degrees.
std::string Trigram(double x, double y, double angle, int broken) {
  std::string svg = "<g transform=\"translate(" + Num(x) + " " + Num(y) + ") rotate(" + Num(angle) + ")\" fill=\"#000000\">";
  for (int bar = 0; bar < 3; ++bar) {
    // Tops at -7.5, -2 and 3.5 with bars 4 high leave gaps of 1.5 and centre the group on 0.
    const double by = -7.5 + bar * 5.5;
    // Bit n set breaks bar n, counted from the top before turning: 0 leaves all three whole, 7
    // breaks all, 2 only the middle one. The two halves keep the whole bar's length of 24, with a
    // gap of 3.
    if ((broken >> bar) & 1) {
      svg += "<rect x=\"-12\" y=\"" + Num(by) + "\" width=\"10.5\" height=\"4\"/>";
      svg += "<rect x=\"1.5\" y=\"" + Num(by) + "\" width=\"10.5\" height=\"4\"/>";
    } else {
      svg += "<rect x=\"-12\" y=\"" + Num(by) + "\" width=\"24\" height=\"4\"/>";
    }
  }
  return svg + "</g>";
}

}  // namespace

std::string FlagSvg(std::string_view code) {
  // May spill past 150 x 100: the clip path trims it to the rounded card.
  std::string field;
  // Apart from Chinese, codes must match exactly: "fr" is found, "fr-CA" ends in the empty result.
  if (code == "en") {  // the United Kingdom
    // Order matters: the white strokes go down first and the narrower red ones on top leave white
    // edges, (30 - 18) / 2 = 6 on each side of the upright cross, which in turn covers the
    // diagonals.
    field = R"~(<rect width="150" height="100" fill="#012169"/>
      <path d="M0 0 L150 100 M150 0 L0 100" stroke="#ffffff" stroke-width="20"/>
      <path d="M0 0 L150 100 M150 0 L0 100" stroke="#c8102e" stroke-width="7"/>
      <path d="M75 0 L75 100 M0 50 L150 50" stroke="#ffffff" stroke-width="30"/>
      <path d="M75 0 L75 100 M0 50 L150 50" stroke="#c8102e" stroke-width="18"/>)~";
  } else if (code == "es") {
    field = R"~(<rect width="150" height="100" fill="#aa151b"/><rect y="25" width="150" height="50" fill="#f1bf00"/>
      <rect x="34" y="38" width="16" height="22" rx="6" fill="#aa151b"/>)~";
  } else if (code == "fr") {
    field = Bands(true, "#0055a4", "#ffffff", "#ef4135");
  } else if (code == "de") {
    field = Bands(false, "#1a1a1a", "#dd0000", "#ffce00");
  } else if (code == "pt") {
    field = R"~(<rect width="150" height="100" fill="#ff0000"/><rect width="60" height="100" fill="#006600"/>
      <circle cx="60" cy="50" r="21" fill="none" stroke="#ffe000" stroke-width="6"/>
      <path d="M50 38 L70 38 L70 54 A10 10 0 0 1 50 54 Z" fill="#ffffff" stroke="#ff0000" stroke-width="3"/>)~";
  } else if (code == "it") {
    field = Bands(true, "#009246", "#ffffff", "#ce2b37");
  } else if (code == "ru") {
    field = Bands(false, "#ffffff", "#0039a6", "#d52b1e");
  } else if (code.starts_with("zh")) {
    field = R"~(<rect width="150" height="100" fill="#ee1c25"/>)~";
    field += Star(25, 25, 15, 0, "#ffde00");
    const double small[4][2] = {{50, 10}, {60, 20}, {60, 35}, {50, 45}};
    for (const auto& s : small)
      field += Star(s[0], s[1], 5, std::atan2(25 - s[0], -(25 - s[1])) + std::numbers::pi, "#ffde00");
  } else if (code == "ko") {
    // 33.7 degrees is the slope of the card's diagonal, atan(100 / 150). The blue disc is whole
    // and the red shape lies over it, so no white shows along their curved border.
    field = R"~(<rect width="150" height="100" fill="#ffffff"/>
      <g transform="rotate(33.7 75 50)">
        <circle cx="75" cy="50" r="25" fill="#0047a0"/>
        <path d="M50 50 A25 25 0 0 1 100 50 A12.5 12.5 0 0 1 75 50 A12.5 12.5 0 0 0 50 50 Z" fill="#cd2e3a"/>
      </g>)~";
    // The centres lie on the diagonals, and 56.3 is 90 - 33.7, so the bars stand square to the
    // diagonal through their corner.
    field += Trigram(33, 22, -56.3, 0) + Trigram(117, 78, -56.3, 7) + Trigram(117, 22, 56.3, 2) + Trigram(33, 78, 56.3, 5);
  } else if (code == "ja") {
    field = R"~(<rect width="150" height="100" fill="#ffffff"/><circle cx="75" cy="50" r="30" fill="#bc002d"/>)~";
  } else {
    return {};
  }
  // The field in a rounded card with a thin darker edge, so white flags stand out on white.
  return R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-6 -4 162 108" width="162" height="108">)~"
         R"~(<defs><clipPath id="card"><rect width="150" height="100" rx="12"/></clipPath></defs>)~"
         R"~(<rect x="-3" y="-1" width="158" height="106" rx="15" fill="#000000" fill-opacity="0.2"/>)~"
         "<g clip-path=\"url(#card)\">" + field + "</g>" +
         R"~(<rect width="150" height="100" rx="12" fill="none" stroke="#4a4a5a" stroke-width="4"/></svg>)~";
}

// Flag and bubble share a 162 x 108 view, a ratio of 3:2; a size of the same ratio, such as 144 x
// 96, is filled without distortion or empty borders.
plat::Image FlagPicture(std::string_view code, int width, int height) {
  const std::string svg = FlagSvg(code);
  if (svg.empty()) {
    // A language without a known country: a plain speech bubble, no letters.
    return RasteriseSvg(R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 162 108">)~"
                        R"~(<path d="M20 10 L142 10 Q152 10 152 20 L152 72 Q152 82 142 82 L70 82 L44 104 L48 82 L20 82)~"
                        R"~( Q10 82 10 72 L10 20 Q10 10 20 10 Z" fill="#ffffff" stroke="#4a4a5a" stroke-width="5"/></svg>)~",
                        width, height);
  }
  return RasteriseSvg(svg, width, height);
}

}  // namespace contentgen
