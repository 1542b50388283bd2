/*
 * Composes the SVG drawings of a world: its zone backgrounds, its far and near layers, and the sun
 * and night veil. The zone, far and near drawings each fill a fresh Svg from back to front and
 * return its text, so the order of the calls is the order of painting. Heights are in world units
 * that grow upward; each picture turns them into its own y, which grows downward. Shape colours
 * are given as by day and changed for the time of day when the shape is written. The world's index
 * picks its palette and its scenes and shifts the waves of its hills.
 */
#include "tools/content_gen/world_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

namespace contentgen {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kZone = 3072;
// The zone background's top and bottom in world units (it spans the screen's height).
constexpr double kZoneTop = 448, kZoneBottom = -1088, kZoneHeight = kZoneTop - kZoneBottom;
// The far layer: 3584 x 1792 centred 200 up; the near layer: 4096 x 512 centred 844 down.
constexpr double kFarWidth = 3584, kFarHeight = 1792, kFarTop = 200 + kFarHeight / 2;
// In numbers, the far picture covers the heights 1096 down to -696 and the near one -588 down to
// -1100, so each has its own conversion from height to y.
constexpr double kNearWidth = 4096, kNearHeight = 512, kNearTop = -844 + kNearHeight / 2;
constexpr double kLine = 10;  // outline width

struct Rgb {
  double r = 0, g = 0, b = 0;
};

Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// The eight characters are '#', six digits and the closing zero. Limiting a channel first keeps it
// to two digits, and adding 0.5 before the cut rounds it: 85.54 becomes 86, written 56.
std::string Hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::clamp(c.r, 0.0, 255.0) + 0.5),
                static_cast<int>(std::clamp(c.g, 0.0, 255.0) + 0.5), static_cast<int>(std::clamp(c.b, 0.0, 255.0) + 0.5));
  return text;
}

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// A day colour as the time of day shows it: warmer and a little darker at sunset, deep blue at
// night. Glowing things (lava) keep their colour.
Rgb Shift(Rgb c, Daytime time, bool glow) {
  if (glow || time == Daytime::Day) return c;
  // White at sunset is first scaled to (255, 204, 178.5), then moved 16% toward a dusky pink,
  // about (246, 185, 165).
  if (time == Daytime::Sunset) return Mix({c.r * 1.0, c.g * 0.8, c.b * 0.7}, {196, 86, 96}, 0.16);
  // White at night keeps 26% of itself: red is 255 + (16 - 255) * 0.74 = 78, and the whole colour
  // (78, 86, 120).
  return Mix(c, {16, 26, 72}, 0.74);
}

struct Pt {
  double x, y;
};

// An SVG document whose shapes take the time of day's colours.
class Svg {
 public:
  Svg(double width, double height, Daytime time) : _w(width), _h(height), _time(time) {}

  // Colours are shifted here, as they are written, so callers pass day colours. One already chosen
  // for its hour must not come through here, or it would be tinted twice.
  std::string Col(Rgb c, bool glow = false) const { return Hex(Shift(c, _time, glow)); }
  Daytime Time() const { return _time; }
  void Raw(const std::string& text) { _body += text; }

  // The attributes shared by polygons, paths and ellipses. The outline is the fill's colour mixed
  // 45% toward a dark violet. The stroke is painted first and the fill over it, so only the outer
  // 5 of its 10 units show. Opacity acts on the fill alone.
  std::string Style(Rgb c, bool outline, bool glow, double opacity = 1) const {
    std::string s = " fill='" + Col(c, glow) + "'";
    if (opacity < 1) s += " fill-opacity='" + Num(opacity) + "'";
    if (outline)
      s += " stroke='" + Col(Mix(c, {34, 26, 48}, 0.45), glow) + "' stroke-width='" + Num(kLine) +
           "' stroke-linejoin='round' stroke-linecap='round' paint-order='stroke'";
    return s;
  }
  void Poly(const std::vector<Pt>& p, Rgb c, bool outline = false, bool glow = false, double opacity = 1) {
    std::string d = "<polygon points='";
    for (const Pt& q : p) d += Num(q.x) + "," + Num(q.y) + " ";
    _body += d + "'" + Style(c, outline, glow, opacity) + "/>\n";
  }
  void Path(const std::string& d, Rgb c, bool outline = false, bool glow = false, double opacity = 1) {
    _body += "<path d='" + d + "'" + Style(c, outline, glow, opacity) + " fill-rule='evenodd'/>\n";
  }
  void Ellipse(double x, double y, double rx, double ry, Rgb c, bool outline = false, bool glow = false,
               double opacity = 1) {
    _body += "<ellipse cx='" + Num(x) + "' cy='" + Num(y) + "' rx='" + Num(rx) + "' ry='" + Num(ry) + "'" +
             Style(c, outline, glow, opacity) + "/>\n";
  }
  void Circle(double x, double y, double r, Rgb c, bool outline = false, bool glow = false, double opacity = 1) {
    Ellipse(x, y, r, r, c, outline, glow, opacity);
  }
  void Line(double x0, double y0, double x1, double y1, double width, Rgb c) {
    _body += "<line x1='" + Num(x0) + "' y1='" + Num(y0) + "' x2='" + Num(x1) + "' y2='" + Num(y1) +
             "' stroke='" + Col(c) + "' stroke-width='" + Num(width) + "' stroke-linecap='round'/>\n";
  }
  // A vertical gradient named id, top colour to bottom colour through the given stops (0..1).
  void VerticalGradient(const std::string& id, const std::vector<std::pair<double, Rgb>>& stops, bool shifted) {
    // With no gradientUnits given, the run from 0 to 1 is measured on the box of the shape being
    // filled, so the gradient fits a rectangle of any height.
    _defs += "<linearGradient id='" + id + "' x1='0' y1='0' x2='0' y2='1'>";
    for (const auto& [at, c] : stops)
      _defs += "<stop offset='" + Num(at) + "' stop-color='" + (shifted ? Col(c) : Hex(c)) + "'/>";
    _defs += "</linearGradient>\n";
  }
  void RectFill(double x, double y, double w, double h, const std::string& fill) {
    _body += "<rect x='" + Num(x) + "' y='" + Num(y) + "' width='" + Num(w) + "' height='" + Num(h) + "' fill='" + fill +
             "'/>\n";
  }
  // No pixel size is written: the drawing is stretched to whatever size it is rendered at, even
  // one of other proportions. A shape may use a gradient added after it, since the definitions
  // come first in the text.
  std::string Document() const {
    return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 " + Num(_w) + " " + Num(_h) +
           "' preserveAspectRatio='none'><defs>" + _defs + "</defs>\n" + _body + "</svg>\n";
  }

 private:
  double _w, _h;
  Daytime _time;
  std::string _defs, _body;
};

// ---- the worlds' looks ----------------------------------------------------------------------

struct Look {
  Rgb skyTop, skyLow;
  Rgb farFar, farNear;  // the distant range and the closer one
  bool farSnow;
  std::array<Rgb, 3> back, front;  // hills and ground of the left, centre and right zones
  Rgb nearGround, nearPlant;
  // Mean height of the hills and the size of their waves, which reach 1.6 times hillAmp either
  // way. The hills must stay above -554, the highest the front ground gets, or it would bury them;
  // the lowest bound here is dinoquatre's, -290 - 1.6 * 70 = -402.
  double hillBase, hillAmp;
};

// In the order of WorldArt::Worlds(): the index found there picks the entry here and the scene in
// Zone::Draw, so the three must change together.
const std::array<Look, 5> kLooks = {{
    // dino: a green valley between a forest and a volcano.
    {{124, 198, 242}, {204, 236, 248}, {160, 170, 214}, {124, 140, 196}, false,
     {{{116, 184, 96}, {144, 204, 104}, {166, 170, 110}}}, {{{86, 160, 72}, {112, 182, 78}, {150, 140, 96}}},
     {66, 112, 52}, {46, 132, 64}, -300, 60},
    // dinodeux: an ice-age plain between a glacier and the steppe.
    {{140, 196, 238}, {226, 240, 250}, {196, 212, 238}, {168, 188, 226}, true,
     {{{226, 238, 248}, {214, 230, 220}, {214, 196, 128}}}, {{{240, 246, 252}, {196, 220, 186}, {200, 178, 104}}},
     {104, 112, 132}, {150, 150, 96}, -320, 40},
    // dinotrois: the shore of a great lake, its lagoon and its cliffs.
    {{86, 176, 236}, {204, 238, 246}, {150, 176, 200}, {110, 150, 170}, false,
     {{{82, 168, 204}, {76, 160, 206}, {82, 166, 200}}}, {{{236, 214, 150}, {230, 206, 140}, {176, 160, 150}}},
     {120, 100, 80}, {60, 150, 90}, -340, 20},
    // dinoquatre: a forest between a sandy edge and a river.
    {{104, 186, 230}, {214, 238, 236}, {140, 176, 150}, {96, 144, 112}, false,
     {{{214, 176, 110}, {70, 140, 80}, {90, 158, 86}}}, {{{226, 184, 112}, {96, 150, 70}, {110, 170, 82}}},
     {60, 96, 46}, {40, 116, 58}, -290, 70},
    // dinocinq: a great marsh opening onto a plain.
    {{120, 184, 220}, {218, 236, 226}, {150, 170, 170}, {116, 146, 136}, false,
     {{{118, 162, 108}, {104, 150, 100}, {176, 196, 104}}}, {{{96, 136, 86}, {88, 128, 84}, {150, 180, 84}}},
     {56, 88, 58}, {70, 130, 70}, -330, 35},
}};

const Rgb kWhite{255, 255, 255}, kRock{150, 134, 128}, kTrunk{132, 92, 62}, kLeaf{58, 140, 70}, kLeafLight{96, 176, 84},
    kWater{84, 172, 222}, kWaterLight{170, 220, 244}, kLava{255, 118, 36}, kLavaLight{255, 206, 80}, kIce{196, 228, 246},
    kIceShade{150, 196, 230}, kSand{238, 212, 150}, kReed{112, 150, 62}, kCattail{130, 86, 54};

// Rises from 0 to 1 with no slope at either end, so a blend starts and stops without a visible
// edge: 0.25 gives 0.0625 * 2.5 = 0.156.
double Smooth(double t) {
  t = std::clamp(t, 0.0, 1.0);
  return t * t * (3 - 2 * t);
}

// The colour of a zone's hills (or ground) at world x: each zone's own, blended over 800 units
// where two zones meet.
Rgb ZoneColour(const std::array<Rgb, 3>& c, double wx) {
  // The blends run over world x -1936 to -1136 and 1136 to 1936. At the seam x = -1536 the left
  // and the centre zone both compute the same even mix, so no step shows where their pictures
  // meet.
  const Rgb leftCentre = Mix(c[0], c[1], Smooth((wx + 1536 + 400) / 800));
  return Mix(leftCentre, c[2], Smooth((wx - 1536 + 400) / 800));
}

// ---- shapes shared by the worlds (x, y in the picture's own units, y down) ------------------

void Tree(Svg& s, double x, double y, double h, Rgb leaf = kLeaf) {
  // x, y is the middle of the foot. The crown circles come after the trunk and hide its top at 0.6
  // h; they rise to 0.8 + 0.3 = 1.1 h, so a tree of h = 500 stands 550 high.
  s.Poly({{x - h * 0.06, y}, {x - h * 0.04, y - h * 0.6}, {x + h * 0.04, y - h * 0.6}, {x + h * 0.06, y}}, kTrunk, true);
  s.Circle(x - h * 0.2, y - h * 0.62, h * 0.24, leaf, true);
  s.Circle(x + h * 0.2, y - h * 0.64, h * 0.24, leaf, true);
  s.Circle(x, y - h * 0.8, h * 0.3, leaf, true);
  s.Circle(x - h * 0.08, y - h * 0.86, h * 0.14, Mix(leaf, {255, 250, 210}, 0.25));
}

void Pine(Svg& s, double x, double y, double h, bool snow) {
  s.Poly({{x - h * 0.05, y}, {x - h * 0.05, y - h * 0.2}, {x + h * 0.05, y - h * 0.2}, {x + h * 0.05, y}}, kTrunk, true);
  for (int i = 0; i < 3; ++i) {
    const double base = y - h * (0.15 + 0.25 * i), w = h * (0.36 - 0.09 * i);
    s.Poly({{x - w, base}, {x, base - h * 0.42}, {x + w, base}}, {40, 116, 80}, true);
    if (snow) s.Poly({{x - w * 0.45, base - h * 0.23}, {x, base - h * 0.42}, {x + w * 0.45, base - h * 0.23}}, kWhite);
  }
}

void Palm(Svg& s, double x, double y, double h, double lean) {
  const double tx = x + lean * h, ty = y - h;
  s.Path("M" + Num(x - h * 0.05) + "," + Num(y) + " Q" + Num(x + lean * h * 0.2) + "," + Num(y - h * 0.6) + " " +
             Num(tx - h * 0.03) + "," + Num(ty) + " L" + Num(tx + h * 0.03) + "," + Num(ty) + " Q" +
             Num(x + lean * h * 0.2 + h * 0.08) + "," + Num(y - h * 0.6) + " " + Num(x + h * 0.05) + "," + Num(y) + " Z",
         {150, 110, 70}, true);
  for (int i = 0; i < 6; ++i) {
    // The angles run from -9 to -171 degrees, right to left over the top. The outer leaves end
    // about 0.11 h below the crown and the middle two about 0.07 h above it, which makes a
    // drooping fan.
    const double a = -kPi * (0.05 + 0.18 * i);
    const double ex = tx + std::cos(a) * h * 0.42, ey = ty + h * 0.14 - std::abs(std::sin(a)) * h * 0.22;
    s.Path("M" + Num(tx) + "," + Num(ty) + " Q" + Num((tx + ex) / 2) + "," + Num(std::min(ty, ey) - h * 0.16) + " " +
               Num(ex) + "," + Num(ey) + " Q" + Num((tx + ex) / 2) + "," + Num(std::min(ty, ey) - h * 0.04) + " " +
               Num(tx) + "," + Num(ty) + " Z",
           {70, 160, 70}, true);
  }
  s.Circle(tx, ty, h * 0.05, {120, 80, 50});
}

void Rock(Svg& s, double x, double y, double w, double h, Rgb c = kRock) {
  s.Path("M" + Num(x - w / 2) + "," + Num(y) + " Q" + Num(x - w / 2) + "," + Num(y - h) + " " + Num(x - w * 0.05) + "," +
             Num(y - h) + " Q" + Num(x + w / 2) + "," + Num(y - h) + " " + Num(x + w / 2) + "," + Num(y) + " Z",
         c, true);
  s.Ellipse(x - w * 0.15, y - h * 0.7, w * 0.15, h * 0.12, Mix(c, kWhite, 0.3));
}

void Cloud(Svg& s, double x, double y, double size) {
  const Rgb c = {252, 252, 255};
  // No outlines here: they would show inside the cloud where the three shapes overlap.
  s.Ellipse(x, y, size, size * 0.42, c);
  s.Circle(x - size * 0.4, y - size * 0.2, size * 0.38, c);
  s.Circle(x + size * 0.15, y - size * 0.36, size * 0.48, c);
}

void Reeds(Svg& s, double x, double y, double h) {
  for (int i = -2; i <= 2; ++i) {
    // The + 5 keeps the remainder from going negative for i = -2 and -1. From left to right the
    // stems are 0.8, 0.9, 1.0, 0.8 and 0.9 of h.
    const double top = y - h * (0.8 + 0.1 * ((i + 5) % 3));
    s.Line(x + i * h * 0.08, y, x + i * h * 0.11, top, h * 0.035, kReed);
    if (i % 2 == 0) s.Ellipse(x + i * h * 0.11, top + h * 0.1, h * 0.04, h * 0.1, kCattail);
  }
}

void Fern(Svg& s, double x, double y, double h, Rgb c) {
  for (int i = -2; i <= 2; ++i) {
    const double ex = x + i * h * 0.35, ey = y - h * (1 - 0.18 * std::abs(i));
    s.Path("M" + Num(x - h * 0.06) + "," + Num(y) + " Q" + Num((x + ex) / 2 - h * 0.1) + "," + Num(ey) + " " + Num(ex) + "," +
               Num(ey) + " Q" + Num((x + ex) / 2 + h * 0.1) + "," + Num(ey + h * 0.1) + " " + Num(x + h * 0.06) + "," +
               Num(y) + " Z",
           c, true);
  }
}

// r is the distance of the petals from the middle, not the flower's size: with petals of 0.75 r, r
// = 16 reaches 28 out.
void Flower(Svg& s, double x, double y, double r, Rgb c) {
  for (int i = 0; i < 5; ++i) {
    const double a = i * 2 * kPi / 5;
    s.Circle(x + std::cos(a) * r, y + std::sin(a) * r, r * 0.75, c);
  }
  s.Circle(x, y, r * 0.6, {255, 220, 80});
}

// A ground shape: its top follows f(local x) from x0 to x1, closed down to bottom.
std::string GroundPath(const std::function<double(double)>& top, double x0, double x1, double bottom) {
  // Samples the top every 32 units; the 0.1 lets the last step land on x1 in spite of rounding.
  // The widths in use, 3072, 3584 and 4096, are multiples of 32; with another, the top would stop
  // short and slant down to the lower corner.
  std::string d = "M" + Num(x0) + "," + Num(bottom);
  for (double x = x0; x <= x1 + 0.1; x += 32) d += " L" + Num(x) + "," + Num(top(x));
  return d + " L" + Num(x1) + "," + Num(bottom) + " Z";
}

// Places draw(u) at u and at u +- 3072, for the repeating layers of width `width` (u from the
// picture's centre).
void Repeat(double u, double width, const std::function<void(double)>& draw) {
  // The 400 keeps a copy whose middle is outside the picture but whose edge may reach in, so a
  // shape must stay within 400 of its u. On the far layer, 3584 wide, u = 1000 is drawn at -2072
  // and 1000, while 4072 is past the limit of 2192.
  for (double k : {-kZone, 0.0, kZone})
    if (std::abs(u + k) < width / 2 + 400) draw(u + k);
}

// ---- a zone background ----------------------------------------------------------------------

class Zone {
 public:
  // zone is 0, 1 or 2 from left to right, which puts the centres at world x -3072, 0 and 3072. The
  // look is kept by reference and must outlive this object.
  Zone(const Look& look, int world, int zone, Daytime time)
      : s(kZone, kZoneHeight, time), _look(look), _world(world), _zone(zone), _centre((zone - 1) * kZone) {}

  Svg s;
  // Picture coordinates from world units: local x across the zone, y from a template height.
  double Y(double ty) const { return kZoneTop - ty; }
  // Hills and ground take their waves and colours from this world x, not the local one. The left
  // zone's right edge and the centre's left edge are both -1536, so their outlines join at the
  // same height.
  double Wx(double lx) const { return _centre - kZone / 2 + lx; }
  double BackTop(double lx) const {
    const double wx = Wx(lx);
    return _look.hillBase + _look.hillAmp * std::sin(wx / 520 + _world) + _look.hillAmp * 0.6 * std::sin(wx / 230 + 2 * _world);
  }
  double FrontTop(double lx) const { return -590 + 36 * std::sin(Wx(lx) / 400 + _world * 1.7); }

  // Paints the hills, or the ground in front of them, over the full width. The gradient's id is
  // fixed for each, so each may be painted once per document: Draw does the hills before the
  // scene, and the scene does the front when the things behind it are done.
  void Ground(bool front) {
    const std::array<Rgb, 3>& colours = front ? _look.front : _look.back;
    const std::string id = front ? "front" : "back";
    // The gradient is measured in the picture's units, 0 to 3072, not on the shape's box. SVG
    // never draws a gradient by itself, so it can stand in the body beside the shape that uses it.
    std::string defs = "<linearGradient id='" + id + "' gradientUnits='userSpaceOnUse' x1='0' y1='0' x2='" + Num(kZone) +
                       "' y2='0'>";
    for (int i = 0; i <= 12; ++i) {
      const double lx = kZone * i / 12;
      defs += "<stop offset='" + Num(i / 12.0) + "' stop-color='" + s.Col(ZoneColour(colours, Wx(lx))) + "'/>";
    }
    s.Raw(defs + "</linearGradient>\n");
    const auto top = [this, front](double lx) { return Y(front ? FrontTop(lx) : BackTop(lx)); };
    // The shape goes 10 units past the bottom of the picture, so no gap is left along that edge.
    s.Raw("<path d='" + GroundPath(top, 0, kZone, kZoneHeight + 10) + "' fill='url(#" + id + ")'/>\n");
    // A lighter band along the top of the hills: the light from above.
    if (!front)
      for (double lx = 120; lx < kZone; lx += 420)
        s.Ellipse(lx, top(lx) + 40, 140, 18, Mix(ZoneColour(colours, Wx(lx)), kWhite, 0.25), false, false, 0.8);
  }
  void Draw();

 private:
  void Dino();
  void Ice();
  void Lake();
  void Forest();
  void Marsh();

  const Look& _look;
  int _world, _zone;
  double _centre;
};

void Zone::Draw() {
  Ground(false);
  switch (_world) {
    case 0: Dino(); break;
    case 1: Ice(); break;
    case 2: Lake(); break;
    case 3: Forest(); break;
    default: Marsh(); break;
  }
}

void Zone::Dino() {
  if (_zone == 0) {
    // The forest: tall round trees on the hills, ferns at their feet.
    for (int i = 0; i < 8; ++i) {
      const double x = 330 + i * 340 + (i % 2) * 40;
      // y grows downward, so the 60 sinks the foot into the hill and keeps it from hanging over a
      // slope. The other scenes add such amounts for the same reason.
      Tree(s, x, Y(BackTop(x)) + 60, 560 + 140 * (i % 3), i % 2 ? kLeaf : Mix(kLeaf, {40, 90, 60}, 0.3));
    }
    // This covers whatever was drawn before it below the front ground's line; what follows stands
    // in front.
    Ground(true);
    for (int i = 0; i < 6; ++i) Fern(s, 260 + i * 520, Y(FrontTop(260 + i * 520)) + 20, 150, kLeafLight);
  } else if (_zone == 1) {
    // The valley: a waterfall down a rocky hill into a pond.
    const double cx = 2250, base = Y(BackTop(cx)) + 80;
    s.Path("M" + Num(cx - 460) + "," + Num(base) + " Q" + Num(cx - 420) + "," + Num(base - 540) + " " + Num(cx) + "," +
               Num(base - 560) + " Q" + Num(cx + 420) + "," + Num(base - 540) + " " + Num(cx + 460) + "," + Num(base) + " Z",
           {160, 140, 130}, true);
    s.Poly({{cx - 60, base - 550}, {cx + 60, base - 550}, {cx + 100, base + 40}, {cx - 100, base + 40}}, kWater);
    for (int i = -1; i <= 1; ++i) s.Line(cx + i * 36, base - 490, cx + i * 50, base, 14, kWaterLight);
    Tree(s, cx - 300, base - 330, 260);
    Tree(s, 1300, Y(BackTop(1300)) + 60, 520);
    Ground(true);
    s.Ellipse(cx - 250, Y(FrontTop(cx)) + 80, 620, 110, kWater, true);
    s.Ellipse(cx - 370, Y(FrontTop(cx)) + 60, 260, 26, kWaterLight);
    Tree(s, 420, Y(FrontTop(420)) + 30, 420);
  } else {
    // The volcano, smoking, its lava glowing.
    const double cx = 1650, base = Y(BackTop(cx)) + 120, top = Y(330);
    // The crater is at a fixed height of 330, so y = 448 - 330 = 118, while the foot follows the
    // hills at x = 1650; changing the hills makes the mountain taller or shorter.
    s.Poly({{cx - 900, base}, {cx - 150, top}, {cx + 150, top}, {cx + 900, base}}, {128, 100, 100}, true);
    s.Poly({{cx + 150, top}, {cx + 900, base}, {cx + 300, base}}, {104, 80, 86});
    // The last argument, glow, keeps the lava's day colour at sunset and at night, while the
    // mountain around it darkens.
    s.Ellipse(cx, top + 6, 150, 34, kLava, false, true);
    s.Poly({{cx - 60, top + 20}, {cx + 10, top + 20}, {cx - 90, top + 330}, {cx - 200, top + 480}, {cx - 150, top + 300}},
           kLava, false, true);
    s.Poly({{cx + 40, top + 20}, {cx + 110, top + 20}, {cx + 200, top + 260}, {cx + 150, top + 260}}, kLavaLight, false, true);
    for (int i = 0; i < 3; ++i) s.Circle(cx - 40 + i * 90, top - 90 - i * 130, 90 + 30 * i, {190, 186, 196}, false, false, 0.9);
    Ground(true);
    for (int i = 0; i < 5; ++i) Rock(s, 300 + i * 620, Y(FrontTop(300 + i * 620)) + 40, 220, 120, {140, 120, 112});
  }
}

void Zone::Ice() {
  if (_zone == 0) {
    // The glacier: one long wall of ice with jagged peaks under snow, blue facets and cracks,
    // icicles hanging from its ledge.
    const double base = Y(BackTop(1536)) + 90;
    // The list is a foot, then peaks and dips in turn, then a foot: peak i is entry 1 + 2i and dip
    // i is entry 2 + 2i, which the facets below rely on. The last of the eleven peaks has no dip,
    // so only ten get a facet.
    std::vector<Pt> wall = {{80, base}};
    std::vector<Pt> snow;
    for (int i = 0; i <= 10; ++i) {
      // The peaks stand 560, 800 and 680 above the base in turn and the dips 470 or 530, so a peak
      // is higher than the dips beside it.
      const double x = 140 + i * 272, peak = base - 560 - 120 * ((i * 5) % 3), dip = base - 470 - 60 * (i % 2);
      wall.push_back({x, peak});
      if (i < 10) wall.push_back({x + 136, dip});
    }
    wall.push_back({2992, base});
    s.Poly(wall, kIce, true);
    for (int i = 0; i < 10; ++i) {
      // A shaded facet under each peak's right side, and a snow cap on it.
      const Pt peak = wall[static_cast<size_t>(1 + 2 * i)], dip = wall[static_cast<size_t>(2 + 2 * i)];
      s.Poly({peak, dip, {dip.x - 20, base - 180}, {peak.x + 10, base - 220}}, kIceShade);
      s.Poly({{peak.x - 70, peak.y + 60}, peak, {peak.x + 60, peak.y + 50}, {peak.x, peak.y + 80}}, kWhite);
    }
    for (int i = 0; i < 6; ++i) s.Line(400 + i * 450, base - 120, 430 + i * 450, base - 330, 10, kIceShade);
    for (int k = 0; k < 14; ++k) {
      // The icicles hang from 400 above the base, under the lowest dip of 470, so they lie against
      // the ice and not the sky.
      const double x = 220 + k * 190.0;
      s.Poly({{x, base - 400}, {x + 50, base - 400}, {x + 25, base - 300}}, kWhite);
    }
    Ground(true);
    for (int i = 0; i < 4; ++i) Rock(s, 400 + i * 700, Y(FrontTop(400 + i * 700)) + 40, 200, 90, {200, 214, 230});
  } else if (_zone == 1) {
    // The plain: snowy pines around a frozen pond.
    for (int i = 0; i < 7; ++i) Pine(s, 200 + i * 440, Y(BackTop(200 + i * 440)) + 50, 420 + 80 * (i % 2), true);
    Ground(true);
    s.Ellipse(1536, Y(FrontTop(1536)) + 90, 700, 100, {208, 236, 250}, true);
    s.Ellipse(1400, Y(FrontTop(1536)) + 70, 300, 24, kWhite);
    for (double x : {300.0, 2800.0}) Pine(s, x, Y(FrontTop(x)) + 40, 520, true);
  } else {
    // The steppe: golden grass and a rocky hill with a cave.
    const double cx = 1500, base = Y(BackTop(cx)) + 100;
    s.Path("M" + Num(cx - 700) + "," + Num(base) + " Q" + Num(cx - 650) + "," + Num(base - 600) + " " + Num(cx) + "," +
               Num(base - 620) + " Q" + Num(cx + 640) + "," + Num(base - 600) + " " + Num(cx + 700) + "," + Num(base) + " Z",
           {170, 150, 130}, true);
    s.Path("M" + Num(cx - 210) + "," + Num(base) + " Q" + Num(cx - 200) + "," + Num(base - 380) + " " + Num(cx) + "," +
               Num(base - 380) + " Q" + Num(cx + 200) + "," + Num(base - 380) + " " + Num(cx + 210) + "," + Num(base) + " Z",
           {60, 44, 46});
    s.Ellipse(cx - 300, base - 460, 140, 40, {200, 184, 166});
    Ground(true);
    for (int i = 0; i < 10; ++i) Fern(s, 140 + i * 310, Y(FrontTop(140 + i * 310)) + 16, 90, {196, 170, 80});
  }
}

void Zone::Lake() {
  // The lake behind: its far shore is the hills; the water comes to the front in the lagoon.
  if (_zone == 0) {
    // The shore: a sandy beach with palms.
    Ground(true);
    for (int i = 0; i < 5; ++i) Palm(s, 360 + i * 580, Y(FrontTop(360 + i * 580)) + 40, 560 + 90 * (i % 2), i % 2 ? 0.2 : -0.2);
    // One height serves all four, since water lies level. They are drawn on the hills, whose
    // colours in this world are the blue of the lake.
    for (int i = 0; i < 4; ++i) s.Ellipse(500 + i * 700, Y(BackTop(0)) + 120, 200, 14, kWaterLight);
  } else if (_zone == 1) {
    // The lagoon: water to the front, a little island with a palm, rocks in the water.
    Ground(true);
    const auto water = [this](double lx) { return Y(FrontTop(lx) - 30); };
    // The ground's line is at y = 1047 in the middle. The pool's centre is 250 below it and its
    // half height is 250, so the far edge touches that line and the near edge, at 1547, runs past
    // the picture's bottom at 1536.
    s.Ellipse(1536, water(1536) + 220, 1150, 250, kWater, true);
    for (int i = 0; i < 6; ++i) s.Ellipse(700 + i * 330, water(700 + i * 330) + 120 + 60 * (i % 3), 120, 12, kWaterLight);
    s.Ellipse(1536, Y(FrontTop(1536)) - 10, 360, 90, kSand, true);
    Palm(s, 1500, Y(FrontTop(1536)) - 40, 620, 0.15);
    Rock(s, 900, water(900) + 260, 200, 110, {120, 120, 130});
    Rock(s, 2250, water(2250) + 300, 170, 90, {120, 120, 130});
  } else {
    // The cliffs: steps of rock down to the water, a waterfall from the top.
    const double base = Y(BackTop(2000)) + 120;
    // The upper edge has fixed heights, 380 to 420 and then a step down to about 200, while the
    // foot follows the hills. The two pines further down take their heights from this edge, so
    // they must move with it.
    s.Poly({{900, base}, {1100, Y(380)}, {2300, Y(420)}, {2500, Y(200)}, {3072, Y(180)}, {3072, base}}, {176, 150, 130}, true);
    s.Poly({{1100, Y(380)}, {2300, Y(420)}, {2280, Y(340)}, {1140, Y(310)}}, {206, 184, 160});
    s.Poly({{1700, Y(400)}, {1820, Y(405)}, {1860, base}, {1680, base}}, kWater);
    for (int i = 0; i < 3; ++i) s.Line(1720 + i * 40, Y(380), 1710 + i * 55, base, 12, kWaterLight);
    Pine(s, 1300, Y(380) + 10, 280, false);
    Pine(s, 2700, Y(190) + 10, 300, false);
    Ground(true);
    for (int i = 0; i < 4; ++i) Rock(s, 300 + i * 760, Y(FrontTop(300 + i * 760)) + 40, 240, 120, {150, 134, 128});
  }
}

void Zone::Forest() {
  if (_zone == 0) {
    // The sandy edge of the forest: a red rock arch.
    const double cx = 1500, base = Y(BackTop(cx)) + 110;
    // The second outline, after the first Z, is the opening: even-odd filling leaves it empty and
    // the hills show through. The curve rises halfway to its control point, so the opening is (330
    // + 520) / 2 = 425 high in the middle.
    s.Path("M" + Num(cx - 620) + "," + Num(base) + " L" + Num(cx - 560) + "," + Num(base - 640) + " Q" + Num(cx) + "," +
               Num(base - 760) + " " + Num(cx + 560) + "," + Num(base - 640) + " L" + Num(cx + 620) + "," + Num(base) +
               " Z M" + Num(cx - 330) + "," + Num(base) + " L" + Num(cx - 320) + "," + Num(base - 330) + " Q" + Num(cx) +
               "," + Num(base - 520) + " " + Num(cx + 320) + "," + Num(base - 330) + " L" + Num(cx + 330) + "," + Num(base) + " Z",
           {212, 110, 70}, true);
    s.Path("M" + Num(cx - 560) + "," + Num(base - 600) + " Q" + Num(cx) + "," + Num(base - 720) + " " + Num(cx + 560) + "," +
               Num(base - 600) + " L" + Num(cx + 560) + "," + Num(base - 560) + " Q" + Num(cx) + "," + Num(base - 680) + " " +
               Num(cx - 560) + "," + Num(base - 560) + " Z",
           {236, 150, 96});
    Ground(true);
    for (int i = 0; i < 5; ++i) Rock(s, 250 + i * 650, Y(FrontTop(250 + i * 650)) + 40, 180, 100, {200, 130, 90});
    Tree(s, 2700, Y(FrontTop(2700)) + 30, 560);
  } else if (_zone == 1) {
    // The deep forest and its giant tree.
    for (int i = 0; i < 8; ++i) Tree(s, 360 + i * 340, Y(BackTop(360 + i * 340)) + 60, 500 + 100 * (i % 3), Mix(kLeaf, {30, 80, 60}, 0.35));
    const double cx = 1536, base = Y(FrontTop(cx)) + 40;
    // The trunk's foot is 40 below the front ground's line and is drawn before that ground, which
    // then hides its lower edge.
    s.Path("M" + Num(cx - 300) + "," + Num(base) + " Q" + Num(cx - 140) + "," + Num(base - 120) + " " + Num(cx - 130) + "," +
               Num(base - 700) + " L" + Num(cx + 130) + "," + Num(base - 700) + " Q" + Num(cx + 140) + "," + Num(base - 120) +
               " " + Num(cx + 300) + "," + Num(base) + " Z",
           {120, 84, 58}, true);
    for (auto [dx, dy, r] : std::array<std::array<double, 3>, 5>{{{-380, -820, 300}, {380, -840, 300}, {0, -1050, 360},
                                                                   {-200, -1000, 240}, {220, -990, 240}}})
      s.Circle(cx + dx, base + dy, r, {50, 130, 64}, true);
    s.Circle(cx - 120, base - 1120, 120, {96, 176, 84});
    s.Ellipse(cx, base - 300, 50, 70, {70, 46, 36});
    Ground(true);
    for (int i = 0; i < 6; ++i) Fern(s, 200 + i * 540, Y(FrontTop(200 + i * 540)) + 20, 160, kLeafLight);
  } else {
    // The river, from the hills to the front, with stepping stones.
    for (int i = 0; i < 7; ++i) Tree(s, 330 + i * 400, Y(BackTop(330 + i * 400)) + 60, 480 + 80 * (i % 2));
    Ground(true);
    const double top = Y(BackTop(1500)) + 60;
    // The river widens from 240 at the hills to 1000 at the bottom, which makes it come toward the
    // viewer. Drawn after the front ground, it runs unbroken over both.
    s.Path("M1380," + Num(top) + " Q1300," + Num(top + 300) + " 1100," + Num(kZoneHeight) + " L2100," + Num(kZoneHeight) +
               " Q1700," + Num(top + 300) + " 1620," + Num(top) + " Z",
           kWater, true);
    for (int i = 0; i < 4; ++i) s.Ellipse(1420 + i * 30, top + 180 + i * 200, 60 + 30 * i, 10, kWaterLight);
    for (int i = 0; i < 3; ++i) s.Ellipse(1300 + i * 230, Y(FrontTop(1500)) + 120, 80, 36, {170, 160, 150}, true);
  }
}

void Zone::Marsh() {
  if (_zone == 0) {
    // The marsh: pools with reeds and water lilies, a bare old tree.
    Ground(true);
    for (int i = 0; i < 3; ++i) {
      const double x = 500 + i * 1000, y = Y(FrontTop(x)) + 120;
      s.Ellipse(x, y, 380, 80, {92, 156, 170}, true);
      s.Ellipse(x - 100, y - 10, 50, 16, {80, 160, 70});
      s.Ellipse(x + 120, y + 20, 44, 14, {80, 160, 70});
      Reeds(s, x - 380, y, 280);
      Reeds(s, x + 360, y - 10, 240);
    }
    // This tree stands on the hills, its foot still above the front ground's line, so drawing it
    // after that ground changes nothing.
    const double tx = 1500, ty = Y(BackTop(tx)) + 60;
    s.Poly({{tx - 50, ty}, {tx - 30, ty - 420}, {tx - 200, ty - 600}, {tx - 170, ty - 620}, {tx, ty - 470}, {tx + 150, ty - 640},
            {tx + 180, ty - 620}, {tx + 30, ty - 420}, {tx + 50, ty}},
           {110, 90, 80}, true);
  } else if (_zone == 1) {
    // A great mangrove on its arched roots over a pond.
    Ground(true);
    const double cx = 1536, water = Y(FrontTop(cx)) + 60;
    s.Ellipse(cx, water + 40, 900, 150, {92, 156, 170}, true);
    // Raw is used because Path fills its shapes and these are bare curves; Col is called by hand
    // so they follow the time of day. The roots start 40 apart and end 190 apart, the outer ones
    // 570 from the middle, inside the pond's half width of 900.
    for (int i = -3; i <= 3; ++i)
      s.Raw("<path d='M" + Num(cx + i * 40) + "," + Num(water - 420) + " Q" + Num(cx + i * 150) + "," + Num(water - 360) +
            " " + Num(cx + i * 190) + "," + Num(water + 40) + "' fill='none' stroke='" + s.Col({116, 90, 66}) +
            "' stroke-width='40' stroke-linecap='round'/>\n");
    s.Poly({{cx - 80, water - 400}, {cx - 60, water - 660}, {cx + 60, water - 660}, {cx + 80, water - 400}}, {116, 90, 66}, true);
    for (auto [dx, dy, r] : std::array<std::array<double, 3>, 4>{{{-300, -700, 220}, {300, -720, 220}, {0, -850, 260}, {0, -640, 200}}})
      s.Circle(cx + dx, water + dy, r, {60, 124, 70}, true);
    for (double x : {300.0, 2800.0}) Reeds(s, x, Y(FrontTop(x)) + 40, 300);
  } else {
    // The plain: a lone butte, a few conifers, flowers in the grass.
    const double cx = 1700, base = Y(BackTop(cx)) + 100;
    s.Path("M" + Num(cx - 600) + "," + Num(base) + " Q" + Num(cx - 440) + "," + Num(Y(120)) + " " + Num(cx - 420) + "," +
               Num(Y(230)) + " Q" + Num(cx - 400) + "," + Num(Y(290)) + " " + Num(cx - 300) + "," + Num(Y(290)) + " L" +
               Num(cx + 290) + "," + Num(Y(300)) + " Q" + Num(cx + 390) + "," + Num(Y(300)) + " " + Num(cx + 410) + "," +
               Num(Y(240)) + " Q" + Num(cx + 440) + "," + Num(Y(120)) + " " + Num(cx + 600) + "," + Num(base) + " Z",
           {186, 130, 96}, true);
    s.Poly({{cx - 470, Y(60)}, {cx + 470, Y(70)}, {cx + 490, Y(10)}, {cx - 490, Y(0)}}, {160, 108, 80});
    s.Poly({{cx - 420, Y(230)}, {cx + 400, Y(240)}, {cx + 410, Y(200)}, {cx - 425, Y(190)}}, {214, 160, 120});
    for (double x : {400.0, 700.0, 2700.0}) Pine(s, x, Y(BackTop(x)) + 50, 420, false);
    Ground(true);
    for (int i = 0; i < 12; ++i)
      Flower(s, 150 + i * 250, Y(FrontTop(150 + i * 250)) + 60 + 40 * (i % 3), 16, i % 2 ? Rgb{255, 120, 150} : Rgb{255, 255, 255});
  }
}

}  // namespace

// ---- WorldArt --------------------------------------------------------------------------------

const std::vector<std::string>& WorldArt::Worlds() {
  static const std::vector<std::string> worlds = {"dino", "dinodeux", "dinotrois", "dinoquatre", "dinocinq"};
  return worlds;
}

std::string WorldArt::Suffix(Daytime time) {
  return time == Daytime::Day ? "" : time == Daytime::Sunset ? "_sunset" : "_night";
}

WorldArt::WorldArt(std::string_view world) : _world(world) {
  const auto& worlds = Worlds();
  const auto found = std::find(worlds.begin(), worlds.end(), _world);
  // A name not in the list raises no error: it gets index 0, and so the look and scenes of dino.
  _index = found == worlds.end() ? 0 : static_cast<int>(found - worlds.begin());
}

std::string WorldArt::ZoneSvg(std::string_view zone, Daytime time) const {
  // Anything but left and center counts as right, a misspelt name included.
  const int index = zone == "left" ? 0 : zone == "center" ? 1 : 2;
  Zone z(kLooks[static_cast<size_t>(_index)], _index, index, time);
  z.Draw();
  return z.s.Document();
}

std::string WorldArt::FarSvg(Daytime time) const {
  const Look& look = kLooks[static_cast<size_t>(_index)];
  Svg s(kFarWidth, kFarHeight, time);
  const auto Y = [](double ty) { return kFarTop - ty; };
  const auto X = [](double u) { return u + kFarWidth / 2; };
  // The sky: only the part under the zone backgrounds' top (448) shows.
  const double visible = (kFarTop - 448) / kFarHeight;
  // The skies are written unshifted: by day there is nothing to shift, and the sunset and night
  // stops are already the colours of their hour.
  if (time == Daytime::Day)
    s.VerticalGradient("sky", {{0, look.skyTop}, {visible, look.skyTop}, {0.68, look.skyLow}, {1, look.skyLow}}, false);
  else if (time == Daytime::Sunset)
    s.VerticalGradient("sky", {{0, {96, 76, 156}}, {visible, {150, 90, 160}}, {0.5, {240, 116, 126}}, {0.66, {255, 176, 96}},
                               {1, {255, 206, 120}}},
                       false);
  else
    s.VerticalGradient("sky", {{0, {8, 14, 46}}, {visible, {14, 24, 66}}, {0.7, {30, 48, 104}}, {1, {40, 62, 120}}}, false);
  s.RectFill(0, 0, kFarWidth, kFarHeight, "url(#sky)");
  if (time == Daytime::Night) {
    // The moon and the stars.
    for (int i = 0; i < 40; ++i) {
      // Fixed multipliers scatter the stars yet give the same sky on each run. The heights stay
      // within 40 to 439, under the 448 where the visible sky ends; star 1 is at u = -299, height
      // 257.
      const double u = -1536 + (i * 1237 % 3072), ty = 40 + (i * 617 % 400);
      Repeat(u, kFarWidth, [&](double x) { s.Circle(X(x), Y(ty), 5 + (i % 3) * 3, {255, 250, 210}); });
    }
    Repeat(-760, kFarWidth, [&](double x) {
      s.Circle(X(x), Y(300), 110, {250, 246, 214});
      // A dark disc laid over the moon, 50 to the right and 30 up, leaves a crescent open at the
      // upper right.
      s.Circle(X(x) + 50, Y(300) - 30, 96, {14, 24, 66});
    });
  } else {
    for (int i = 0; i < 4; ++i) {
      // The second cloud reaches highest, 280 plus 0.84 of its size 180, about 431, still under
      // the visible sky's end at 448.
      const double u = -1300 + i * 768, ty = 130 + (i % 2) * 150;
      Repeat(u, kFarWidth, [&](double x) { Cloud(s, X(x), Y(ty), 150 + 30 * (i % 3)); });
    }
  }
  // Two ranges of distant mountains, repeating every zone.
  const double phase = _index * 1.3;
  for (int range = 0; range < 2; ++range) {
    const Rgb c = range == 0 ? look.farFar : look.farNear;
    const double base = range == 0 ? -110 : -230, amp = range == 0 ? 120 : 80;
    const auto top = [&](double sx) {
      const double u = sx - kFarWidth / 2;
      // Whole numbers of waves per 3072 units, 3 and 7 for the farther range and 4 and 6 for the
      // closer one, make the outline repeat every zone; a fraction would break that.
      return Y(base + amp * std::sin(2 * kPi * u / kZone * (3 + range) + phase) +
               amp * 0.5 * std::sin(2 * kPi * u / kZone * (7 - range) + 2 * phase));
    };
    s.Path(GroundPath(top, 0, kFarWidth, kFarHeight + 10), c);
    if (look.farSnow && range == 0)
      for (int k = 0; k < 12; ++k) {
        // Snow on the peaks: small caps where the range is highest.
        const double sx = kFarWidth / 2 + (k - 6) * kZone / 6;
        const double u = sx - kFarWidth / 2;
        // The same sum as in top for the farther range, without its base, so the 3 and 7 must
        // match there. The places tested are half a long wave apart, so crests and hollows
        // alternate: dinodeux, the one snowy world, gets caps at sx 768, 1792 and 2816.
        const double h = amp * std::sin(2 * kPi * u / kZone * 3 + phase) + amp * 0.5 * std::sin(2 * kPi * u / kZone * 7 + 2 * phase);
        if (h > 40 && sx > 0 && sx < kFarWidth) s.Ellipse(sx, top(sx) + 30, 110, 40, kWhite);
      }
  }
  return s.Document();
}

std::string WorldArt::NearSvg(Daytime time) const {
  const Look& look = kLooks[static_cast<size_t>(_index)];
  Svg s(kNearWidth, kNearHeight, time);
  const auto Y = [](double ty) { return kNearTop - ty; };
  const auto X = [](double u) { return u + kNearWidth / 2; };
  // The ground along the bottom, then rocks and plants standing on it.
  const auto top = [&](double sx) {
    const double u = sx - kNearWidth / 2;
    // Heights stay between -938 and -862, which is y 350 to 274 of the picture's 512. The 4 and 9
    // whole waves let the ground repeat every 3072 units.
    return Y(-900 + 24 * std::sin(2 * kPi * u / kZone * 4 + _index) + 14 * std::sin(2 * kPi * u / kZone * 9));
  };
  s.Path(GroundPath(top, 0, kNearWidth, kNearHeight + 10), look.nearGround);
  for (int i = 0; i < 8; ++i) {
    // Eight places 384 apart fill 3072 exactly, so the spacing stays even across the repeat. The
    // first is at -1436 and is drawn again at 1636.
    const double u = -1536 + i * 384 + 100;
    Repeat(u, kNearWidth, [&](double x) {
      const double y = top(X(x)) + 20;
      if (i % 3 == 0)
        Rock(s, X(x), y, 170, 80, Mix(look.nearGround, {150, 140, 140}, 0.5));
      else if (i % 3 == 1)
        Fern(s, X(x), y, 110, look.nearPlant);
      else
        Flower(s, X(x), y - 30, 14, _index == 1 ? Rgb{200, 220, 255} : Rgb{255, 150, 170});
    });
  }
  return s.Document();
}

std::string WorldArt::SunSvg(Daytime time) {
  // The colours below are final for their hour, so the drawing is given Day and nothing shifts
  // them. Any time but day gets the sunset sun.
  Svg s(100, 100, Daytime::Day);
  const bool day = time == Daytime::Day;
  s.Circle(50, 50, 49, day ? Rgb{255, 240, 150} : Rgb{255, 150, 90}, false, false, 0.35);
  s.Circle(50, 50, 40, day ? Rgb{255, 230, 120} : Rgb{255, 130, 80}, false, false, 0.5);
  s.Circle(50, 50, 31, day ? Rgb{255, 212, 56} : Rgb{250, 96, 60});
  s.Circle(42, 42, 12, day ? Rgb{255, 238, 150} : Rgb{255, 150, 100});
  return s.Document();
}

// A fixed text, the same for every world: one flat dark blue, see-through so that what it is laid
// on still shows.
std::string WorldArt::NightVeilSvg() {
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 8 8'><rect width='8' height='8' fill='#0a1030' "
         "fill-opacity='0.3'/></svg>\n";
}

}  // namespace contentgen
