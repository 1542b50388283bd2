/*
 * Writes the cameraman as one SVG text and rasterises it on request. The number picks a row of
 * colours, the frame gives a leg swing and a bob, and both are pasted into fixed shapes on a
 * 256-unit square with y down. Shapes are painted in the order they are appended, so a later one
 * covers an earlier one and the order of the lines matters.
 */
#include "tools/content_gen/cameraman_art.h"

#include <cstdio>

#include "tools/content_gen/svg_raster.h"

namespace contentgen {
namespace {

// The strings go into the SVG attributes unchanged, so each must be a colour that SVG understands.
struct Look {
  const char* shirt;
  const char* shirtDark;
  const char* trousers;
  const char* skin;
  const char* skinDark;
  const char* hair;
  const char* hat;
};

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

}  // namespace

std::string CameramanArt::Svg(int number, int frame) {
  static const Look kLooks[] = {
      {"#4caf6a", "#2e7444", "#4a5a8a", "#f2c7a0", "#b98a64", "#5a3a22", "#e8d09a"},
      {"#f08a3c", "#a85a1e", "#3f6f7f", "#b87a52", "#7a4e30", "#1e1e28", "#f2e2b0"},
  };
  const Look& l = kLooks[number == 2 ? 1 : 0];
  // Wraps any frame into 0..2, negative ones too: -1 % 3 is -1 in C++, plus 3 gives 2. A plain
  // remainder would leave -1 and push the swing past its range.
  const int f = ((frame % 3) + 3) % 3;
  // Frames 0, 1 and 2 give -9, 0 and 9.
  const double swing = (f - 1) * 9.0;  // legs forward and back
  // Negative y is up, so the body rises 3 units on the middle frame, when the legs are straight.
  const double bob = f == 1 ? -3.0 : 0.0;
  // Starts with a space because it is appended straight after the closing quote of a stroke
  // attribute.
  const std::string o = " stroke-width=\"6\" stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  std::string s = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256">)~";
  s += R"~(<ellipse cx="124" cy="236" rx="60" ry="9" fill="#000000" fill-opacity="0.25"/>)~";
  // Legs and shoes.
  for (int side : {-1, 1}) {
    // The two legs move by opposite amounts from hips that stay put. In frame 2 the feet are at 97
    // and 131, in frame 0 they cross to 115 and 113.
    const double dx = side * swing;
    s += "<path d=\"M" + Num(114 + side * 8) + " 170 L" + Num(114 + side * 8 + dx) + " 226\" stroke=\"" + l.trousers +
         "\" stroke-width=\"20\" stroke-linecap=\"round\"/>";
    // The shoe sits 6 units right of the leg's end, so the toes point the way he faces.
    s += "<ellipse cx=\"" + Num(120 + side * 8 + dx) + "\" cy=\"230\" rx=\"14\" ry=\"7\" fill=\"#5a3a22\"/>";
  }
  const std::string by = Num(bob);
  // All that follows moves with the bob, while the shadow and legs stay on the ground. The shirt
  // ends at 178 and the legs begin at 170, so the 3-unit rise opens no gap at the waist.
  s += "<g transform=\"translate(0 " + by + ")\">";
  // Body: a rounded shirt with a pocket.
  s += "<path d=\"M86 178 Q84 112 116 106 Q148 110 146 178 Z\" fill=\"" + std::string(l.shirt) + "\" stroke=\"" + l.shirtDark +
       "\"" + o + "/>";
  // The std::string is needed: two plain character pointers cannot be joined with +.
  s += "<rect x=\"94\" y=\"130\" width=\"16\" height=\"14\" rx=\"3\" fill=\"" + std::string(l.shirtDark) + "\"/>";
  // Head: the face, an ear, hair, a friendly closed smile, the eye behind the camera.
  s += "<circle cx=\"120\" cy=\"78\" r=\"28\" fill=\"" + std::string(l.skin) + "\" stroke=\"" + l.skinDark + "\"" + o + "/>";
  s += "<circle cx=\"104\" cy=\"82\" r=\"7\" fill=\"" + std::string(l.skin) + "\" stroke=\"" + l.skinDark +
       "\" stroke-width=\"4\"/>";
  s += "<path d=\"M100 62 Q108 54 120 56 L118 66 Q108 64 100 70 Z\" fill=\"" + std::string(l.hair) + "\"/>";
  s += "<path d=\"M122 96 Q130 100 138 94\" stroke=\"#7a3a2a\" stroke-width=\"4\" fill=\"none\" stroke-linecap=\"round\"/>";
  // A safari hat.
  s += "<path d=\"M88 60 Q120 48 152 60 L148 64 Q120 56 92 64 Z\" fill=\"" + std::string(l.hat) +
       "\" stroke=\"#a08850\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
  s += "<path d=\"M100 58 Q104 34 120 34 Q138 34 140 58 Z\" fill=\"" + std::string(l.hat) +
       "\" stroke=\"#a08850\" stroke-width=\"4\" stroke-linejoin=\"round\"/>";
  s += R"~(<rect x="100" y="50" width="40" height="6" fill="#a08850"/>)~";
  // The camera held to the eye: body, top, big lens and its glint, the arms under it.
  s += "<path d=\"M124 138 Q150 130 164 104\" stroke=\"" + std::string(l.shirt) + "\" stroke-width=\"16\" fill=\"none\" stroke-linecap=\"round\"/>";
  s += R"~(<rect x="132" y="62" width="52" height="38" rx="8" fill="#3a3f4a" stroke="#1f232b" stroke-width="5"/>)~";
  s += R"~(<rect x="142" y="54" width="20" height="10" rx="3" fill="#3a3f4a" stroke="#1f232b" stroke-width="4"/>)~";
  s += R"~(<rect x="180" y="68" width="24" height="26" rx="6" fill="#2a2e36" stroke="#1f232b" stroke-width="4"/>)~";
  s += R"~(<circle cx="204" cy="81" r="11" fill="#5aa8ff" stroke="#1f232b" stroke-width="4"/>)~";
  s += R"~(<circle cx="200" cy="77" r="3.5" fill="#ffffff"/>)~";
  s += R"~(<circle cx="176" cy="58" r="5" fill="#ff5a4a"/>)~";
  // The hand comes last so that it lies over the camera's lower edge (y 100) and hides the end of
  // the arm.
  s += "<circle cx=\"166\" cy=\"102\" r=\"9\" fill=\"" + std::string(l.skin) + "\" stroke=\"" + l.skinDark +
       "\" stroke-width=\"4\"/>";
  s += "</g></svg>";
  return s;
}

plat::Image CameramanArt::Draw(int number, int frame, int size) { return RasteriseSvg(Svg(number, frame), size, size); }

}  // namespace contentgen
