/*
 * Draws a cartoon animal from a JSON record as SVG text and passes that text to RasteriseSvg for
 * its frames, portraits and cards. The record gives a Palette and a Plan of proportions, and the
 * frame number gives a Pose. Draw picks a body plan (quadruped, biped, flyer, swimmer or crawler),
 * which adds shapes to a Figure from back to front and finishes in DrawHead. The Figure only
 * collects until Svg writes it out, so a picture is made by constructing a Figure, calling Draw
 * once, optionally measuring with Bounds, then calling Svg. Shapes are tagged as head or body when
 * added, which lets the same drawing yield the whole animal, its body or its head.
 */
#include "tools/content_gen/animal_art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>
#include <vector>

#include "tools/content_gen/svg_raster.h"

namespace contentgen {
namespace {

// ---- colours --------------------------------------------------------------------------------

struct Rgb {
  // Channels run from 0 to 255 but stay fractional, so that mixing loses nothing; rounding down to
  // whole steps happens once, in Hex.
  double r = 0, g = 0, b = 0;
};

// Takes the form #rrggbb and returns the fallback for other lengths or a missing hash, which
// covers the empty string an absent colour arrives as. The digits are read as one number and split
// by shifts: #78aa5a gives 120, 170, 90.
Rgb ParseColour(const std::string& hex, Rgb fallback) {
  if (hex.size() != 7 || hex[0] != '#') return fallback;
  const auto v = std::strtoul(hex.c_str() + 1, nullptr, 16);
  return {static_cast<double>((v >> 16) & 0xff), static_cast<double>((v >> 8) & 0xff), static_cast<double>(v & 0xff)};
}

// Clamping comes before the cast so each channel prints as exactly two digits; the text is then
// seven characters and fills the buffer of 8 with its terminator. Fractions are cut off: 100, 135,
// 82.5 becomes #648752.
std::string Hex(Rgb c) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", static_cast<int>(std::clamp(c.r, 0.0, 255.0)),
                static_cast<int>(std::clamp(c.g, 0.0, 255.0)), static_cast<int>(std::clamp(c.b, 0.0, 255.0)));
  return text;
}

// A straight blend per channel: t = 0 gives a, t = 1 gives b. t is not clamped here, so a value
// outside 0 .. 1 overshoots and is caught only by the clamp in Hex.
Rgb Mix(Rgb a, Rgb b, double t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }

// Colours kept as text ready to be pasted into SVG attributes. Shapes refer to them through a
// Role, so changing one entry here recolours each part that uses it.
struct Palette {
  std::string base, shade, light, accent, outline, far, horn;
};

// Two colours are read from the record and the rest follow from the base, so an animal stays in
// one family of tones. Missing or malformed text falls back to a green base and an orange accent;
// a value of another JSON type is not a missing one, and nlohmann's value() throws for it.
Palette PaletteOf(const nlohmann::json& record) {
  const nlohmann::json colours = record.value("colours", nlohmann::json::object());
  const Rgb base = ParseColour(colours.value("base", std::string()), {120, 170, 90});
  const Rgb accent = ParseColour(colours.value("accent", std::string()), {240, 150, 60});
  Palette p;
  p.base = Hex(base);
  // A quarter of the way to a dark violet. The fallback base 120, 170, 90 becomes 100, 135, 82.5,
  // written #648752.
  p.shade = Hex(Mix(base, {40, 30, 60}, 0.25));
  p.light = Hex(Mix(base, {255, 250, 220}, 0.3));
  p.accent = Hex(accent);
  // Nearly two thirds of the way to black but still tinted by the base: the fallback green gives
  // #374533. Role::Dark uses this colour too, so hair and the open mouth match the outline.
  p.outline = Hex(Mix(base, {20, 15, 30}, 0.65));
  // Mixed further than the shade (0.35 against 0.25), so that a far leg stays distinct from the
  // foot and belly shading and reads as lying behind the body.
  p.far = Hex(Mix(base, {40, 30, 60}, 0.35));
  // Fixed, not derived: horns, claws, tusks and beaks have the same ivory on animals of any
  // colour.
  p.horn = "#f4ecd2";
  return p;
}

// ---- the figure as shapes -------------------------------------------------------------------

struct Pt {
  // SVG units with y growing downward, so raising something means subtracting from y throughout
  // the drawing code. The animals look toward larger x.
  double x, y;
};

// What a shape is, not its colour, because the same shape is drawn twice: once in the outline
// colour and once in the colour its role stands for.
enum class Role { Base, Shade, Light, Accent, Far, Horn, White, Dark, Wing };

// One record for three kinds of shape, whose w, h and angle change meaning with the kind. Figure's
// Tube, Oval and Poly fill it by position, so moving or inserting a field silently shifts their
// values unless those three are changed as well.
struct Shape {
  enum Kind { Tube, Ellipse, Poly } kind;
  std::vector<Pt> points;  // Tube: the line; Poly: the outline; Ellipse: centre
  double w = 0;            // Tube: width; Ellipse: rx
  double h = 0;            // Ellipse: ry
  double angle = 0;        // Ellipse: degrees
  Role role = Role::Base;
  // False for shading laid inside a larger shape, such as the belly or the light on the back: it
  // is then skipped in the outline pass and cannot thicken the animal's contour.
  bool silhouette = true;  // outlined as part of the figure's outline
  bool head = false;       // part of the head (left out of the card's body, alone in its head)
};

// A list of shapes in painting order: what is added later covers what was added before it. Nothing
// is rendered while adding, so the body plans control overlap purely by the order of their calls,
// and Svg can be asked for the body, the head or both from one drawing.
class Figure {
 public:
  explicit Figure(const Palette& palette) : _p(palette) {}

  // A mode read at the moment a shape or detail is added, and stored with it. DrawHead turns it on
  // and must turn it off before it returns, or parts added afterwards would count as head.
  bool inHead = false;
  // Turning round: the body (not the head) drawn narrower about x = squeezeAt, as seen end on.
  double squeeze = 1.0, squeezeAt = 128;

  // The width is the full thickness of the line, unlike Oval, which takes radii. Ends are round,
  // so two tubes that share a point join without a gap.
  void Tube(std::vector<Pt> points, double width, Role role = Role::Base) {
    Add({Shape::Tube, std::move(points), width, 0, 0, role, true, inHead});
  }
  // rx and ry are half sizes before rotation, and the angle turns the oval about its own centre;
  // with y pointing down, a positive angle lowers its right end.
  void Oval(Pt c, double rx, double ry, Role role = Role::Base, double angle = 0, bool silhouette = true) {
    Add({Shape::Ellipse, {c}, rx, ry, angle, role, silhouette, inHead});
  }
  // The outline is closed automatically, so the first point need not be repeated at the end.
  void Poly(std::vector<Pt> points, Role role = Role::Base, bool silhouette = true) {
    Add({Shape::Poly, std::move(points), 0, 0, 0, role, silhouette, inHead});
  }
  // A detail drawn over the colours, never outlined (eyes, mouth, spots).
  void Detail(std::string svg) { (inHead ? _headDetails : _details).push_back(std::move(svg)); }

  // The SVG: the ground shadow, the outline of every silhouette shape, their colours, then the
  // details. withHead / headOnly select the card's parts; viewBox as given.
  std::string Svg(bool withBody, bool withHead, const std::string& viewBox, bool shadow) const;
  // The box around the shapes kept, with a margin for the outline.
  void Bounds(bool withBody, bool withHead, double& x0, double& y0, double& x1, double& y1) const;

 private:
  void Add(Shape s) { _shapes.push_back(std::move(s)); }
  std::string Colour(Role role) const;
  static std::string PathOf(const Shape& s);
  static std::string Draw(const Shape& s, const std::string& fill, double extra);

  // A copy, so a Figure may be built from a temporary palette, as most of the callers here do.
  Palette _p;
  std::vector<Shape> _shapes;
  // Two lists, because a picture without the head must also lose the eyes and mouth, and because
  // the body's details are squeezed with the body while the head's are not.
  std::vector<std::string> _details, _headDetails;
};

// The rim seen on each side of a shape. Svg passes twice this to Draw, since a stroke is centred
// on its path and only half of the added width shows outside.
constexpr double kOutline = 6.0;  // outline width at 256 px
// The y of the line the feet stand on. FrameSvg keeps it three quarters of the way down the
// picture at any scale, and EyeAt repeats that arithmetic.
constexpr double kGround = 192.0;

// One decimal is a tenth of a drawing unit, which keeps the SVG text short. It also rounds, so
// values that need finer steps, like the squeeze matrix, are printed separately.
std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

// Wing and Accent give the same colour today; the separate role lets wings be recoloured without
// touching crests, frills and plates. The return after the switch only serves a value outside the
// enum.
std::string Figure::Colour(Role role) const {
  switch (role) {
    case Role::Base: return _p.base;
    case Role::Shade: return _p.shade;
    case Role::Light: return _p.light;
    case Role::Accent: return _p.accent;
    case Role::Far: return _p.far;
    case Role::Horn: return _p.horn;
    case Role::White: return "#ffffff";
    case Role::Dark: return _p.outline;
    case Role::Wing: return _p.accent;
  }
  return _p.base;
}

// Builds the path data for tubes and polygons; ellipses do not use it. No points gives an empty
// string, and a single point gives just the starting move.
std::string Figure::PathOf(const Shape& s) {
  std::string d;
  const auto& p = s.points;
  if (p.empty()) return d;
  d = "M" + Num(p[0].x) + " " + Num(p[0].y);
  // Polygons keep straight edges; the corners are softened later by the round-joined stroke in
  // Draw.
  if (s.kind == Shape::Poly) {
    for (size_t i = 1; i < p.size(); ++i) d += " L" + Num(p[i].x) + " " + Num(p[i].y);
    return d + " Z";
  }
  // A smooth line through the points: quadratic curves to the midpoints.
  if (p.size() == 2) return d + " L" + Num(p[1].x) + " " + Num(p[1].y);
  // The inner points are control points: the line is pulled toward them but does not pass through
  // them, while the first and last are met exactly. For A, B, C, D this writes a curve by B to the
  // midpoint of B and C, then one by C to D. Ending the pieces at midpoints makes them meet
  // without a kink. With three points there is one curve, by the middle one to the end.
  for (size_t i = 1; i + 1 < p.size(); ++i) {
    const Pt mid{(p[i].x + p[i + 1].x) / 2, (p[i].y + p[i + 1].y) / 2};
    d += " Q" + Num(p[i].x) + " " + Num(p[i].y) + " " + Num(i + 2 == p.size() ? p[i + 1].x : mid.x) + " " +
         Num(i + 2 == p.size() ? p[i + 1].y : mid.y);
  }
  return d;
}

// `extra` is the growth in total width, so each kind grows by half of it on each side: with 12, a
// tube's stroke is 12 wider, an ellipse's radii are 6 larger and a polygon's stroke goes from 2 to
// 14. The visible rim is 6 for all three.
std::string Figure::Draw(const Shape& s, const std::string& fill, double extra) {
  switch (s.kind) {
    case Shape::Tube:
      // The fill has to be switched off, because SVG fills an open path with black by default and
      // a bent leg or neck would get a dark web across its bend.
      return "<path d=\"" + PathOf(s) + "\" fill=\"none\" stroke=\"" + fill + "\" stroke-width=\"" + Num(s.w + extra) +
             "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    case Shape::Ellipse:
      // The rotation is given the ellipse's centre; without it SVG would turn the shape about the
      // origin and move it away from its place.
      return "<ellipse cx=\"" + Num(s.points[0].x) + "\" cy=\"" + Num(s.points[0].y) + "\" rx=\"" + Num(s.w + extra / 2) +
             "\" ry=\"" + Num(s.h + extra / 2) + "\" transform=\"rotate(" + Num(s.angle) + " " + Num(s.points[0].x) + " " +
             Num(s.points[0].y) + ")\" fill=\"" + fill + "\"/>";
    case Shape::Poly:
      // The 2-unit stroke in the fill's own colour rounds the corners, and the same attribute
      // carries the outline when `extra` is added.
      return "<path d=\"" + PathOf(s) + "\" fill=\"" + fill + "\" stroke=\"" + fill + "\" stroke-width=\"" + Num(2 + extra) +
             "\" stroke-linejoin=\"round\"/>";
  }
  return {};
}

// Writes the figure in passes. Because the outlines of the body and the head are all laid down
// before any fill, the fills cover each outline that falls inside the animal, and what remains is
// one contour round the whole figure. Drawing each shape with its own outline in turn would put a
// line across every joint.
std::string Figure::Svg(bool withBody, bool withHead, const std::string& viewBox, bool shadow) const {
  std::ostringstream out;
  out << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"" << viewBox << "\">";
  // Drawn first so the figure stands on it. It sits at a fixed place under the frame's middle and
  // narrows with the squeeze, from a half width of 88 to 44 when the animal turns.
  if (shadow)
    out << "<ellipse cx=\"128\" cy=\"" << kGround + 2 << "\" rx=\"" << Num(88 * squeeze) << "\" ry=\"10\" fill=\"#000000\" opacity=\"0.25\"/>";
  char matrix[96];
  // Maps x to squeeze * x + squeezeAt * (1 - squeeze), which leaves x = squeezeAt where it is.
  // With 0.5 about 124, x = 124 stays at 124 and x = 24 moves to 74; y is unchanged. Bounds
  // applies the same mapping to the points it measures.
  std::snprintf(matrix, sizeof matrix, "<g transform=\"matrix(%.3f 0 0 1 %.2f 0)\">", squeeze, squeezeAt * (1 - squeeze));
  // An exact comparison is enough, as the factor is either the untouched default or a value
  // assigned in Draw, not the result of a calculation.
  const bool squeezed = squeeze != 1.0;
  // The body's shapes (in the squeeze when turning), then the head's, outlines first.
  auto shapes = [&](bool head, bool outline) {
    if (!(head ? withHead : withBody)) return;
    if (squeezed && !head) out << matrix;
    for (const Shape& s : _shapes)
      if (s.head == head && (!outline || s.silhouette)) out << Draw(s, outline ? _p.outline : Colour(s.role), outline ? 2 * kOutline : 0);
    if (squeezed && !head) out << "</g>";
  };
  // The order of these four calls matters. Both outlines come before the body's fill, so the neck
  // covers the piece of the head's outline it crosses, and the head's fill then covers the end of
  // the neck, leaving no seam between them.
  shapes(false, true);
  shapes(true, true);
  shapes(false, false);
  shapes(true, false);
  // Details follow every fill, the head's included, so a body detail placed where the head
  // overlaps the body would lie on top of the head.
  if (withBody) {
    if (squeezed) out << matrix;
    for (const std::string& d : _details) out << d;
    if (squeezed) out << "</g>";
  }
  if (withHead)
    for (const std::string& d : _headDetails) out << d;
  out << "</svg>";
  return out.str();
}

// Measures the shapes selected by the same two flags as Svg; use equal flags in both calls, or the
// viewBox will not match what is drawn. Details are plain text by then and are not measured, so
// eyes and food do not widen the box.
void Figure::Bounds(bool withBody, bool withHead, double& x0, double& y0, double& x1, double& y1) const {
  // Starts inside out so the first point sets all four sides. If no shape is kept it stays inside
  // out, so callers must ask for a part that was drawn.
  x0 = y0 = 1e9;
  x1 = y1 = -1e9;
  for (const Shape& s : _shapes) {
    if (!(s.head ? withHead : withBody)) continue;
    // How far a shape may reach from each of its points, rim included. For an ellipse the larger
    // radius is used in both directions, which holds at any rotation but overestimates: a body of
    // 55 by 28 claims 61 units up and down where 34 would do. A tube's curve cannot leave the hull
    // of its points, so measuring the control points is enough.
    const double r = s.kind == Shape::Tube ? s.w / 2 + kOutline : s.kind == Shape::Ellipse ? std::max(s.w, s.h) + kOutline : kOutline;
    for (Pt p : s.points) {
      // The head is exempt, as in Svg: DrawHead has already moved it to its squeezed place, and
      // narrowing it here would count the squeeze twice.
      if (!s.head) p.x = squeezeAt + (p.x - squeezeAt) * squeeze;
      x0 = std::min(x0, p.x - r);
      y0 = std::min(y0, p.y - r);
      x1 = std::max(x1, p.x + r);
      y1 = std::max(y1, p.y + r);
    }
  }
}

// ---- the parts ------------------------------------------------------------------------------

int Count(const nlohmann::json& features, const char* name, int fallback = 0) {
  // Lets a record write a feature either as a flag or as a number: true counts as 1, false as 0, 3
  // as 3. Absent keys and values of other types, such as strings, give the fallback.
  const auto it = features.find(name);
  if (it == features.end()) return fallback;
  // Booleans need their own test because nlohmann does not treat them as numbers; without it a
  // feature written as true would fall through to the fallback.
  if (it->is_boolean()) return it->get<bool>() ? 1 : 0;
  if (it->is_number()) return it->get<int>();
  return fallback;
}

// Returns an empty string both for a missing key and for a value that is not text, so callers can
// compare against names directly. A frill written as true therefore draws no frill; it has to be
// named.
std::string Feature(const nlohmann::json& features, const char* name) {
  const auto it = features.find(name);
  return it != features.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The snout is a multiple of the radius, so a head can be resized without changing its character.
// With size 30 and snout 0.9, the mouth's front end lies 30 * (0.9 + 0.9 * 1.1) = 56.7 units ahead
// of the centre.
struct Head {
  Pt at;           // the skull's centre
  double size;     // its radius
  double snout;    // how far the snout reaches forward, in radii
  double tilt = 0; // degrees, positive looking down
};

// What a frame shows: where the animal is in its cycle and what its head does.
struct Pose {
  // The defaults of these fields together are the animal at rest, so PoseOf sets only what
  // differs, and a new field needs a default that leaves the resting pose unchanged.
  double phase = 0;     // the walk's, wingbeat's or stroke's position, 0 .. 1
  double stride = 0;    // 0 standing .. 1 walking
  double bob = 0;       // the body raised (negative up), pixels
  double flap = 18;     // the wings' angle above the line back from the shoulder, degrees
  double fold = 1;      // how far the wings reach out (1 spread)
  double drop = 0;      // 0 .. 1: the head lowered to its food
  double raise = 0;     // 0 .. 1: the head raised to call
  double mouth = 0;     // 0 closed .. 1 wide open
  int food = 0;         // eating: 1 the food under the open mouth, 2 held in the closed one
  bool facing = false;  // turning round: the face to the viewer, the body end on
};

// Turns a frame number into a pose; a number that matches none of the branches gets the resting
// pose and no error.
Pose PoseOf(int frame) {
  Pose pose;
  // A small variation of the resting pose: the body 2.5 units higher and the wings 8 degrees
  // further up, with legs and mouth unchanged.
  if (frame == AnimalArt::kStand + 1) {
    pose.bob = -2.5;
    pose.flap = 26;
  } else if (frame >= AnimalArt::kMove && frame < AnimalArt::kMove + 4) {
    // The four frames get the phases 0, 0.25, 0.5 and 0.75. Phase 1 would equal phase 0, so it is
    // left out and the cycle can repeat without a doubled frame.
    pose.phase = (frame - AnimalArt::kMove) / 4.0;
    pose.stride = 1;
    // Over the four frames c is 1, 0, -1, 0. The bob is then -3.5, 0, -3.5, 0, twice per cycle
    // because each of the two leg pairs passes once, while the wings go through 58, 0, -58, 0
    // degrees once.
    const double c = std::cos(2 * std::numbers::pi * pose.phase);
    pose.bob = -3.5 * std::abs(c);  // up as the legs pass, down as they reach
    pose.flap = 58 * c;             // up, level going down, down, level coming up
    // The second and fourth frames have the wings at the same level angle; drawing them in to 0.62
    // in the fourth tells the upstroke from the downstroke.
    pose.fold = frame == AnimalArt::kMove + 3 ? 0.62 : 1.0;
  } else if (frame == AnimalArt::kEat) {
    pose.drop = 1;
    pose.mouth = 0.85;
    pose.food = 1;
  } else if (frame == AnimalArt::kEat + 1) {
    // Slightly less lowered than in the frame before, so that the head is seen to lift as the
    // mouth closes on the food.
    pose.drop = 0.9;
    pose.mouth = 0;
    pose.food = 2;
  } else if (frame == AnimalArt::kCall) {
    pose.raise = 1;
    pose.mouth = 1;
    pose.bob = -2;
  } else if (frame == AnimalArt::kTurn) {
    pose.facing = true;
  }
  return pose;
}

// The head moved for the pose: lowered toward `ground` (the spot it eats from), no further
// than `reach` from where it was, or raised to call.
Head Posed(Head h, Pt ground, double reach, const Pose& pose) {
  // The head is passed by value and a moved copy is returned. The ground point gives the direction
  // and the limit gives the distance, so an animal that cannot reach the ground stops on the way.
  // For a head at 180, 120, a ground point at 200, 180 and a reach of 30, the offset 20, 60
  // (length 63.2) is cut to about 9.5, 28.5. The drop factor is applied after this cut.
  if (pose.drop > 0) {
    Pt d{ground.x - h.at.x, ground.y - h.at.y};
    const double length = std::hypot(d.x, d.y);
    // Scales the offset without turning it. The second test keeps the division defined should a
    // caller pass a negative reach while the head is already at the spot.
    if (length > reach && length > 0) d = {d.x * reach / length, d.y * reach / length};
    h.at = {h.at.x + d.x * pose.drop, h.at.y + d.y * pose.drop};
    h.tilt += 38 * pose.drop;
  }
  if (pose.raise > 0) {
    // The raise moves the head by its own radius, forward a little and up by 0.6, not by the
    // length of the neck; the neck follows because it is drawn to the posed head. The negative
    // tilt turns the snout upward.
    h.at = {h.at.x + h.size * 0.15 * pose.raise, h.at.y - h.size * 0.6 * pose.raise};
    h.tilt -= 30 * pose.raise;
  }
  return h;
}

// The eye: white, a dark pupil (looking forward, or at the viewer) and a highlight.
void Eye(Figure& f, Pt at, double r, bool atViewer = false) {
  // The pupil moves forward by a quarter of the radius in picture coordinates, so the look stays
  // level even when the head is tilted.
  const double look = atViewer ? 0 : 0.25;
  // Added as details so the eye lies above all the fills and takes no part in the silhouette; it
  // brings its own dark rim, at least 1.5 wide, to stay visible on a small head.
  f.Detail("<circle cx=\"" + Num(at.x) + "\" cy=\"" + Num(at.y) + "\" r=\"" + Num(r) + "\" fill=\"#ffffff\" stroke=\"#2a1e2e\" stroke-width=\"" + Num(std::max(1.5, r * 0.25)) + "\"/>");
  f.Detail("<circle cx=\"" + Num(at.x + r * look) + "\" cy=\"" + Num(at.y + r * 0.05) + "\" r=\"" + Num(r * 0.55) + "\" fill=\"#2a1e2e\"/>");
  f.Detail("<circle cx=\"" + Num(at.x + r * (look - 0.2)) + "\" cy=\"" + Num(at.y - r * 0.25) + "\" r=\"" + Num(r * 0.22) + "\" fill=\"#ffffff\"/>");
}

void Smile(Figure& f, Pt from, Pt to, bool toothy) {
  // The control point lies 4 below the lower end of the mouth, and a quadratic curve goes halfway
  // to its control point: a mouth between two points at y = 50 sags to 52.
  const Pt mid{(from.x + to.x) / 2, std::max(from.y, to.y) + 4};
  f.Detail("<path d=\"M" + Num(from.x) + " " + Num(from.y) + " Q" + Num(mid.x) + " " + Num(mid.y) + " " + Num(to.x) + " " + Num(to.y) +
           "\" fill=\"none\" stroke=\"#2a1e2e\" stroke-width=\"2.5\" stroke-linecap=\"round\"/>");
  if (toothy)
    for (int i = 0; i < 3; ++i) {
      // Three teeth at 0.3, 0.5 and 0.7 of the way along the mouth. They are placed on the
      // straight line between the ends and lowered by 2, about the sag of the curve they hang
      // from.
      const double x = from.x + (to.x - from.x) * (0.3 + 0.2 * i);
      const double y = from.y + (to.y - from.y) * (0.3 + 0.2 * i) + 2;
      f.Detail("<path d=\"M" + Num(x - 2.5) + " " + Num(y) + " L" + Num(x) + " " + Num(y + 5) + " L" + Num(x + 2.5) + " " + Num(y) +
               " Z\" fill=\"#ffffff\" stroke=\"#2a1e2e\" stroke-width=\"1\"/>");
    }
}

enum class Food { Leaves, Meat, Fish, Gnat };

// The order of the tests decides. Archetypes that eat fish are matched before teeth are looked at,
// so a toothed shark gets a fish and not a drumstick; teeth or sabres then mean meat, and whatever
// is left eats leaves.
Food FoodOf(const nlohmann::json& features, const std::string& archetype) {
  if (archetype == "insect") return Food::Gnat;
  if (archetype == "shark" || archetype == "ichthyosaur" || archetype == "plesiosaur" || archetype == "marine_reptile" ||
      archetype == "spinosaur" || archetype == "crocodile_line" || archetype == "pterosaur" || archetype == "amphibian" ||
      archetype == "turtle")
    return Food::Fish;
  if (Count(features, "teeth") || Count(features, "sabre") || archetype == "big_cat" || archetype == "creodont" ||
      archetype == "snake" || archetype == "terror_bird")
    return Food::Meat;
  return Food::Leaves;
}

// What the animal eats, `size` across, centred at `at`: a sprig of leaves, a drumstick, a fish
// or a gnat, each outlined so it reads on any ground.
void DrawFood(Figure& f, Food food, Pt at, double size) {
  // A tail for element strings: it begins with the quote that closes the attribute the caller left
  // open and ends the element. A string joined to it must therefore stop inside an attribute
  // value, as in fill="#5fae3a without its closing quote.
  const std::string line = "\" stroke=\"#2a1e2e\" stroke-width=\"" + Num(std::max(1.5, size * 0.06)) + "\"/>";
  // The offsets below are in half sizes, so the food spans about one unit of s to each side of its
  // centre.
  const double s = size / 2;
  switch (food) {
    case Food::Leaves:
      f.Detail("<path d=\"M" + Num(at.x - s * 0.2) + " " + Num(at.y + s) + " Q" + Num(at.x) + " " + Num(at.y) + " " + Num(at.x + s * 0.3) + " " +
               Num(at.y - s * 0.8) + "\" fill=\"none\" stroke=\"#3f6b25\" stroke-width=\"" + Num(size * 0.08) + "\"/>");
      // The leaves are turned by -60, -5 and 50 degrees and set left, middle and right, the outer
      // two a quarter of s lower, so they fan out from the top of the stem.
      for (int i = 0; i < 3; ++i) {
        const double angle = -60.0 + i * 55.0;
        const Pt c{at.x + (i - 1) * s * 0.45, at.y - s * 0.2 + std::abs(i - 1) * s * 0.25};
        f.Detail("<ellipse cx=\"" + Num(c.x) + "\" cy=\"" + Num(c.y) + "\" rx=\"" + Num(s * 0.32) + "\" ry=\"" + Num(s * 0.62) +
                 "\" transform=\"rotate(" + Num(angle) + " " + Num(c.x) + " " + Num(c.y) + ")\" fill=\"#5fae3a" + line);
      }
      break;
    case Food::Meat:
      // The bone is one line drawn twice, dark and wide, then pale and narrower on top, which
      // leaves a rim of 0.07 * s on each side. The meat comes last so that it hides the bone's
      // inner end.
      f.Detail("<path d=\"M" + Num(at.x - s * 0.9) + " " + Num(at.y + s * 0.5) + " L" + Num(at.x + s * 0.2) + " " + Num(at.y) +
               "\" stroke=\"#2a1e2e\" stroke-width=\"" + Num(s * 0.42) + "\" stroke-linecap=\"round\"/>");
      f.Detail("<path d=\"M" + Num(at.x - s * 0.9) + " " + Num(at.y + s * 0.5) + " L" + Num(at.x + s * 0.2) + " " + Num(at.y) +
               "\" stroke=\"#f6f0dc\" stroke-width=\"" + Num(s * 0.28) + "\" stroke-linecap=\"round\"/>");
      f.Detail("<circle cx=\"" + Num(at.x - s * 0.95) + "\" cy=\"" + Num(at.y + s * 0.38) + "\" r=\"" + Num(s * 0.2) + "\" fill=\"#f6f0dc" + line);
      f.Detail("<circle cx=\"" + Num(at.x - s * 0.8) + "\" cy=\"" + Num(at.y + s * 0.68) + "\" r=\"" + Num(s * 0.2) + "\" fill=\"#f6f0dc" + line);
      f.Detail("<ellipse cx=\"" + Num(at.x + s * 0.35) + "\" cy=\"" + Num(at.y - s * 0.1) + "\" rx=\"" + Num(s * 0.62) + "\" ry=\"" + Num(s * 0.48) +
               "\" transform=\"rotate(-25 " + Num(at.x + s * 0.35) + " " + Num(at.y - s * 0.1) + ")\" fill=\"#b5452e" + line);
      break;
    case Food::Fish:
      // The tail comes before the body so the body's ellipse covers the point where they meet.
      f.Detail("<path d=\"M" + Num(at.x - s) + " " + Num(at.y - s * 0.45) + " L" + Num(at.x - s * 0.5) + " " + Num(at.y) + " L" + Num(at.x - s) +
               " " + Num(at.y + s * 0.45) + " Z\" fill=\"#f08a2c" + line);
      f.Detail("<ellipse cx=\"" + Num(at.x + s * 0.1) + "\" cy=\"" + Num(at.y) + "\" rx=\"" + Num(s * 0.7) + "\" ry=\"" + Num(s * 0.36) +
               "\" fill=\"#f7a23c" + line);
      f.Detail("<circle cx=\"" + Num(at.x + s * 0.5) + "\" cy=\"" + Num(at.y - s * 0.06) + "\" r=\"" + Num(s * 0.08) + "\" fill=\"#2a1e2e\"/>");
      break;
    case Food::Gnat:
      f.Detail("<ellipse cx=\"" + Num(at.x - s * 0.2) + "\" cy=\"" + Num(at.y - s * 0.4) + "\" rx=\"" + Num(s * 0.3) + "\" ry=\"" + Num(s * 0.45) +
               "\" fill=\"#ffffff\" opacity=\"0.9" + line);
      f.Detail("<circle cx=\"" + Num(at.x) + "\" cy=\"" + Num(at.y) + "\" r=\"" + Num(s * 0.3) + "\" fill=\"#2a1e2e\"/>");
      break;
  }
}

// The head with its signature parts, posed (mouth open, food, turned to the viewer); returns
// where the eye is.
Pt DrawHead(Figure& f, Head h, const nlohmann::json& features, const std::string& archetype, const Pose& pose) {
  // From here on, shapes and details belong to the head. Both ways out of this function clear the
  // flag again, and a new early return would have to do so too.
  f.inHead = true;
  // The head stays outside the squeeze so the face is not flattened, but its centre has to follow
  // the narrowed body: with 0.5 about 124, a head at x = 164 moves to 144.
  if (pose.facing) h.at.x = f.squeezeAt + (h.at.x - f.squeezeAt) * f.squeeze;
  const double r = h.size;
  const double t = h.tilt * std::numbers::pi / 180;
  // Places a point given in the head's own directions, dx toward the snout and dy downward, after
  // turning by the tilt. At 38 degrees down, a point 10 ahead lands 7.9 ahead and 6.2 lower. Ovals
  // only get their centre from this, so they need the tilt passed as their angle as well if they
  // are to turn with the head.
  auto at = [&](double dx, double dy) { return Pt{h.at.x + dx * std::cos(t) - dy * std::sin(t), h.at.y + dx * std::sin(t) + dy * std::cos(t)}; };
  const std::string frill = Feature(features, "frill");
  if (!frill.empty()) {  // behind the head
    // Any name other than "long" and "small" takes the middle size of 1.5 head radii; only "spiky"
    // and "long" get the horns round the edge.
    const double fr = r * (frill == "long" ? 1.9 : frill == "small" ? 1.1 : 1.5);
    const Pt centre = pose.facing ? at(0, -r * 0.3) : at(-r * 0.9, -r * 0.5);
    f.Oval(centre, pose.facing ? fr * 1.1 : fr * 0.8, fr, Role::Accent, pose.facing ? 0 : -25);
    if (frill == "spiky" || frill == "long")
      for (int i = 0; i < 5; ++i) {
        // The angles run from -150 to -30 in steps of 30, which with y pointing down is a fan over
        // the top of the frill, the middle horn straight up.
        const double a = (-150 + i * 30) * std::numbers::pi / 180;
        const Pt base{centre.x + std::cos(a) * fr * 0.7, centre.y + std::sin(a) * fr * 0.9};
        const Pt tip{centre.x + std::cos(a) * fr * 1.35, centre.y + std::sin(a) * fr * 1.5};
        f.Tube({base, tip}, r * 0.28, Role::Horn);
      }
  }
  const std::string crest = Feature(features, "crest");
  // Crests and the dome are added before the skull, so the skull's fill hides their roots and they
  // appear to grow from it. An unknown crest name draws nothing.
  if (crest == "tube") f.Tube({at(-r * 0.2, -r * 0.8), at(-r * 1.4, -r * 1.6), at(-r * 2.3, -r * 1.7)}, r * 0.45, Role::Accent);
  if (crest == "helmet") f.Oval(at(-r * 0.1, -r * 0.95), r * 0.85, r * 0.6, Role::Accent);
  if (crest == "fin") f.Poly({at(-r * 0.8, -r * 0.5), at(-r * 0.2, -r * 1.9), at(r * 0.5, -r * 0.6)}, Role::Accent);
  if (crest == "double") {
    f.Tube({at(0, -r * 0.7), at(r * 0.3, -r * 1.5)}, r * 0.3, Role::Accent);
    f.Tube({at(-r * 0.4, -r * 0.7), at(-r * 0.2, -r * 1.5)}, r * 0.3, Role::Accent);
  }
  if (crest == "back") f.Tube({at(-r * 0.3, -r * 0.5), at(-r * 1.6, -r * 1.1)}, r * 0.45, Role::Accent);
  if (crest == "comb") f.Poly({at(-r * 0.9, -r * 0.6), at(r * 0.2, -r * 1.3), at(r * 0.6, -r * 0.7)}, Role::Accent);
  if (Count(features, "dome")) f.Oval(at(-r * 0.1, -r * 0.7), r * 0.95, r * 0.75, Role::Light);
  const std::string beak = Feature(features, "beak");
  const bool trunk = Count(features, "trunk") > 0;
  const bool toothy = Count(features, "teeth") > 0;
  const int horns = Count(features, "horns");
  const std::string hornKind = Feature(features, "hornKind");
  const std::string tusks = Feature(features, "tusks");
  if (pose.facing) {
    // Seen from the front: a round face, the muzzle below the eyes, everything in pairs.
    if (Count(features, "ears"))
      for (double side : {-1.0, 1.0}) f.Oval(at(side * r * 0.8, -r * 0.7), r * 0.32, r * 0.45, Role::Shade, side * 20);
    // Each side is a bent main beam and one tine that starts at the beam's bend; `side` mirrors
    // the same numbers.
    if (Count(features, "antlers"))
      for (double side : {-1.0, 1.0}) {
        f.Tube({at(side * r * 0.4, -r * 0.7), at(side * r * 1.2, -r * 1.6), at(side * r * 1.9, -r * 1.9)}, r * 0.22, Role::Horn);
        f.Tube({at(side * r * 1.2, -r * 1.6), at(side * r * 1.0, -r * 2.3)}, r * 0.18, Role::Horn);
      }
    if (horns >= 2 || hornKind == "brow")
      for (double side : {-1.0, 1.0}) f.Tube({at(side * r * 0.45, -r * 0.6), at(side * r * 0.85, -r * 1.7)}, r * 0.24, Role::Horn);
    f.Oval(h.at, r * 1.05, r * 0.95, Role::Base);
    if (archetype == "early_human") f.Oval(at(0, -r * 0.62), r * 1.0, r * 0.5, Role::Dark);
    // From the front the snout points at the viewer, so its length shows only as a slightly wider
    // muzzle: a snout of 0.9 gives a half width of 0.66 radii against 0.55 for none.
    f.Oval(at(0, r * 0.48), r * (0.55 + h.snout * 0.12), r * 0.42, Role::Light);
    // The kinds of beak differ only from the side; from the front the three names share one
    // triangle.
    if (beak == "beak" || beak == "hooked" || beak == "bill") f.Poly({at(-r * 0.4, r * 0.3), at(r * 0.4, r * 0.3), at(0, r * 1.0)}, Role::Horn);
    if (horns >= 1 && hornKind != "brow") f.Tube({at(0, r * 0.2), at(0, -r * 0.7)}, r * 0.3, Role::Horn);
    if (tusks == "curved" || tusks == "down" || Count(features, "sabre"))
      for (double side : {-1.0, 1.0}) f.Tube({at(side * r * 0.35, r * 0.75), at(side * r * 0.5, r * 1.4)}, r * 0.16, Role::Horn);
    if (trunk) f.Tube({at(0, r * 0.3), at(0, r * 1.1), at(r * 0.1, r * 1.8)}, r * 0.36, Role::Base);
    for (double side : {-1.0, 1.0}) Eye(f, at(side * r * 0.42, -r * 0.18), std::max(3.0, r * 0.26), true);
    for (double side : {-1.0, 1.0})
      f.Detail("<circle cx=\"" + Num(at(side * r * 0.15, r * 0.35).x) + "\" cy=\"" + Num(at(0, r * 0.35).y) + "\" r=\"" + Num(std::max(1.0, r * 0.06)) +
               "\" fill=\"#2a1e2e\"/>");
    // A trunk or a beak covers the place of the mouth, so no smile is drawn over it.
    if (!trunk && beak.empty()) Smile(f, at(-r * 0.28, r * 0.62), at(r * 0.28, r * 0.62), toothy);
    f.inHead = false;
    // Of the two eyes this returns the one on the picture's right, the side the animal faces in
    // its other frames.
    return at(r * 0.42, -r * 0.18);
  }
  const double snout = h.snout;
  const Pt tip = at(r * (0.9 + snout * 1.1), r * 0.2);
  // The mouth open: its inside, then the lower jaw swung down about its hinge, under the skull.
  const bool open = pose.mouth > 0.3 && !trunk;
  if (open) {
    // Up to 30 degrees: 25.5 when eating and 30 when calling. The swing is added to the head's own
    // tilt, in radians for the positions and in degrees for the ovals.
    const double swing = 30 * pose.mouth;
    const double jawLength = r * (0.5 + snout * 0.55);
    const double a = t + swing * std::numbers::pi / 180;
    const Pt hinge = at(-r * 0.2, r * 0.35);
    // The centre of the lower jaw, one jawLength out from the hinge. As the oval's half length is
    // nearly the same, its back end falls almost on the hinge and the jaw seems to turn about it.
    const Pt jaw{hinge.x + std::cos(a) * jawLength, hinge.y + std::sin(a) * jawLength};
    // The dark inside of the mouth goes in before the jaw and the skull, which then trim its
    // edges; added later it would cover them.
    f.Poly({hinge, at(r * (0.9 + snout), r * 0.35), {jaw.x + std::cos(a) * jawLength * 0.8, jaw.y + std::sin(a) * jawLength * 0.8}}, Role::Dark);
    f.Oval(jaw, jawLength * 0.95, r * 0.24, beak.empty() ? Role::Base : Role::Horn, h.tilt + swing);
    f.Detail("<ellipse cx=\"" + Num(jaw.x) + "\" cy=\"" + Num(jaw.y - r * 0.2) + "\" rx=\"" + Num(jawLength * 0.5) + "\" ry=\"" + Num(r * 0.1) +
             "\" transform=\"rotate(" + Num(h.tilt + swing) + " " + Num(jaw.x) + " " + Num(jaw.y - r * 0.2) + ")\" fill=\"#d9577a\"/>");
  }
  // Skull and snout.
  f.Oval(h.at, r, r * 0.85, Role::Base, h.tilt);
  // The snout overlaps the skull and ends 0.95 + 1.1 * snout radii ahead of the centre, just
  // beyond the mouth's tip at 0.9 + 1.1 * snout. A snout of zero leaves a plain round head.
  if (snout > 0) f.Oval(at(r * (0.5 + snout * 0.55), r * 0.2), r * (0.45 + snout * 0.55), r * 0.5, Role::Base, h.tilt);
  if (beak == "bill") f.Oval(at(r * (1.0 + snout * 1.0), r * 0.35), r * 0.55, r * 0.3, Role::Horn, h.tilt);
  if (beak == "hooked") f.Poly({at(r * 0.6, -r * 0.2), at(r * (1.6 + snout), r * 0.1), at(r * (1.4 + snout), r * 0.6), at(r * 0.6, r * 0.5)}, Role::Horn);
  if (beak == "beak") f.Poly({at(r * (0.6 + snout), -r * 0.1), at(r * (1.5 + snout), r * 0.35), at(r * (0.6 + snout), r * 0.65)}, Role::Horn);
  // Side view of the horns by number: one is on the nose, the second rises above the eye, the
  // third stands beside it in the far tone. The kind "brow" leaves out the nose horn and draws the
  // two above the eye whatever the number.
  if (horns >= 1 && hornKind != "brow") f.Tube({at(r * (0.7 + snout * 0.8), -r * 0.2), at(r * (0.9 + snout * 0.8), -r * 1.1)}, r * 0.3, Role::Horn);
  if (horns >= 2 || hornKind == "brow") {
    f.Tube({at(r * 0.1, -r * 0.7), at(r * 0.7, -r * 1.8)}, r * 0.26, Role::Horn);
    if (horns >= 3 || hornKind == "brow") f.Tube({at(-r * 0.2, -r * 0.7), at(r * 0.2, -r * 1.7)}, r * 0.22, Role::Far);
  }
  if (trunk) {
    if (pose.raise > 0)  // trumpeting: the trunk curled up
      f.Tube({at(r * 0.8, r * 0.1), at(r * 1.6, -r * 0.1), at(r * 2.0, -r * 0.9), at(r * 1.7, -r * 1.6)}, r * 0.38, Role::Base);
    else
      f.Tube({at(r * 0.8, r * 0.1), at(r * 1.3, r * 0.8), at(r * 1.3, r * 1.6), at(r * 1.6, r * 1.9)}, r * 0.38, Role::Base);
  }
  // Tusks come after the skull and snout and so lie over the cheek. A name that is not one of
  // these three draws nothing.
  if (tusks == "curved") f.Tube({at(r * 0.7, r * 0.5), at(r * 1.6, r * 1.1), at(r * 1.9, r * 0.5)}, r * 0.2, Role::Horn);
  if (tusks == "down") f.Tube({at(r * 0.5, r * 0.6), at(r * 0.7, r * 1.5), at(r * 0.4, r * 1.8)}, r * 0.18, Role::Horn);
  if (tusks == "shovel") f.Poly({at(r * 0.8, r * 0.4), at(r * 2.0, r * 0.6), at(r * 2.0, r * 0.9), at(r * 0.8, r * 0.8)}, Role::Horn);
  if (Count(features, "sabre")) f.Tube({at(r * 0.9, r * 0.45), at(r * 1.0, r * 1.2)}, r * 0.16, Role::Horn);
  if (Count(features, "antlers")) {
    f.Tube({at(-r * 0.1, -r * 0.6), at(-r * 0.7, -r * 1.6), at(-r * 1.7, -r * 2.0)}, r * 0.22, Role::Horn);
    f.Tube({at(-r * 0.7, -r * 1.6), at(-r * 0.4, -r * 2.3)}, r * 0.18, Role::Horn);
    f.Tube({at(-r * 1.2, -r * 1.85), at(-r * 1.1, -r * 2.5)}, r * 0.18, Role::Horn);
  }
  // Added after the skull, so the near ear lies on top of the head, where crests and the dome are
  // partly behind it.
  if (Count(features, "ears")) f.Oval(at(-r * 0.4, -r * 0.75), r * 0.3, r * 0.42, Role::Shade, -20);
  if (archetype == "early_human") {  // hair and a friendly face
    f.Oval(at(-r * 0.15, -r * 0.55), r * 0.95, r * 0.55, Role::Dark);
  }
  // Face.
  const Pt eye = at(r * 0.25, -r * 0.25);
  // The minimum of 3 applies to heads with a radius under about 10.7, which would otherwise lose
  // their eye when the picture is small.
  Eye(f, eye, std::max(3.0, r * 0.28));
  // Teeth for the open mouth; the closed one gets its teeth from Smile. Their spacing grows with
  // the snout, so four of them fill a long jaw: for a snout of 0.9 they stand at 0.3, 0.725, 1.15
  // and 1.575 radii.
  if (open && toothy)
    for (int i = 0; i < 4; ++i) {
      const Pt base = at(r * (0.3 + i * (0.2 + snout * 0.25)), r * 0.62);
      f.Detail("<path d=\"M" + Num(base.x - r * 0.09) + " " + Num(base.y - 1) + " L" + Num(base.x) + " " + Num(base.y + r * 0.22) + " L" +
               Num(base.x + r * 0.09) + " " + Num(base.y - 1) + " Z\" fill=\"#ffffff\" stroke=\"#2a1e2e\" stroke-width=\"1\"/>");
    }
  if (!open && beak.empty() && !trunk) Smile(f, at(r * (0.3 + snout * 0.5), r * 0.5), tip, toothy);
  // Food follows the size of the head within limits: a radius of 20 gives 26, while a radius of 10
  // is lifted from 13 to 14 and one of 40 is cut from 52 to 40.
  const double foodSize = std::clamp(r * 1.3, 14.0, 40.0);
  // Positions are in the head's tilted directions, so the food stays in front of the mouth however
  // far the head has come down. It is added last and therefore covers the face.
  if (pose.food == 1) DrawFood(f, FoodOf(features, archetype), at(r * (0.9 + snout * 0.9), r * 1.2 + foodSize * 0.35), foodSize);
  if (pose.food == 2) DrawFood(f, FoodOf(features, archetype), at(r * (0.95 + snout * 0.9), r * 0.6), foodSize);
  // Ends the head's part, so that whatever is added next counts as body again.
  f.inHead = false;
  return eye;
}

// A leg from hip to foot, in two bends, the foot `lift` off the ground; far legs in the darker
// tone.
void Leg(Figure& f, Pt hip, double length, double width, double swing, bool far, bool bentBack = false, double lift = 0) {
  // The knee lies halfway along the swing and is pushed forward, or backward with `bentBack`, by a
  // share of the width. The lift pushes it further, so a foot in the air comes with a more sharply
  // folded leg.
  const Pt knee{hip.x + swing * 0.5 + (bentBack ? -width * 0.3 - lift * 0.7 : width * 0.2 + lift * 0.7), hip.y + (length - lift) * 0.5};
  // With no lift the foot is exactly `length` below the hip; callers choose the length to put it
  // on the ground.
  const Pt foot{hip.x + swing, hip.y + length - lift};
  f.Tube({hip, knee, foot}, width, far ? Role::Far : Role::Base);
  // The foot sits a quarter of the leg's width forward, so the leg has a toe in the walking
  // direction. Near feet use the shade to stand out from the leg.
  f.Oval({foot.x + width * 0.25, foot.y - width * 0.05}, width * 0.6, width * 0.3, far ? Role::Far : Role::Shade);
}

// A leg's step at the pose: how far it swings and how high its foot lifts, legs `offset` apart
// in the cycle (diagonal pairs of a quadruped, a biped's two legs half a cycle apart).
struct Step {
  // An offset of the foot from its standing place, both parts in drawing units; zero for both is a
  // straight, planted leg.
  double swing = 0, lift = 0;
};

Step StepOf(const Pose& pose, double offset, double stride, double lift) {
  const double a = 2 * std::numbers::pi * (pose.phase + offset);
  return {std::sin(a) * stride * pose.stride, std::max(0.0, std::cos(a)) * lift * pose.stride};
}

// ---- body plans -----------------------------------------------------------------------------

struct Plan {
  // Body
  double bodyLength = 110, bodyHeight = 56, legLength = 56, legWidth = 20;
  double neckLength = 40, neckAngle = 40, neckWidth = 22;  // angle above the horizontal, degrees
  double headSize = 20, snout = 0.6, headTilt = 0;
  double tailLength = 70, tailDrop = 10, tailWidth = 20;
  // Negative values put the hips lower than the shoulders, as in the rows for the bear and the
  // proboscidean.
  double hipRise = 0;  // how much higher the hips are than the shoulders
  // Chooses between the biped and the quadruped in Draw. The rows with 0 or 6 belong to archetypes
  // that Draw sends to the flyer, swimmer or crawler before it looks at this number.
  int legs = 4;
};

// Adds the parts from the far side to the near side: far legs, tail, body, back ornaments, near
// legs, shading, neck and head. Moving a call changes what covers what. Returns the eye's place in
// drawing units.
Pt DrawQuadruped(Figure& f, const Plan& p, const Pose& pose, const nlohmann::json& features, const std::string& archetype) {
  const double bob = pose.bob;
  // The body's height follows from the leg length, so longer legs lift the whole animal: with the
  // default plan the centre is at 192 - 56 - 14 = 122.
  const double bodyY = kGround - p.legLength - p.bodyHeight * 0.25 + bob;
  // Ten units left of the frame's middle, which leaves more room for the neck and head on the
  // right.
  const Pt centre{128 - 10, bodyY};
  const Pt hip{centre.x - p.bodyLength * 0.32, bodyY + p.bodyHeight * 0.15 - p.hipRise};
  const Pt shoulder{centre.x + p.bodyLength * 0.32, bodyY + p.bodyHeight * 0.15};
  const double stride = p.legLength * 0.3;
  const double lift = p.legLength * 0.22;
  // Measured from the hip as it is now, bob included, and not taken from legLength, so the feet
  // stay on the ground while the body rises. With the default plan it is 61.6, and 65.1 when the
  // bob is -3.5.
  const double legFromHip = kGround - hip.y;
  const double legFromShoulder = kGround - shoulder.y;
  // Diagonal pairs: the far hind leg with the near fore leg, the near hind with the far fore.
  const Step pairA = StepOf(pose, 0.0, stride, lift), pairB = StepOf(pose, 0.5, stride, lift);
  if (p.legs == 4) {
    // Far legs stand 8 units ahead of the near ones so they are not hidden behind them, and come
    // before the body, which covers their tops.
    Leg(f, {hip.x + 8, hip.y}, legFromHip, p.legWidth, pairB.swing, true, false, pairB.lift);
    Leg(f, {shoulder.x + 8, shoulder.y}, legFromShoulder, p.legWidth, pairA.swing, true, false, pairA.lift);
  }
  // Tail, swaying with the steps.
  const double sway = std::sin(2 * std::numbers::pi * pose.phase) * 6 * pose.stride + (pose.raise > 0 ? -8 : 0);
  // Adding the sway lowers the tail's end and subtracting raises it, so the -8 given when calling
  // lifts the tail.
  const Pt tailEnd{hip.x - p.tailLength, hip.y + p.tailDrop + sway};
  // The tail starts 10 units inside the body, whose fill hides the joint. Only its end and a
  // little of its middle follow the drop; the root stays put.
  f.Tube({{hip.x + 10, hip.y - p.bodyHeight * 0.1}, {hip.x - p.tailLength * 0.5, hip.y + p.tailDrop * 0.3 - 6}, tailEnd}, p.tailWidth);
  const std::string tail = Feature(features, "tail");
  if (tail == "club") f.Oval(tailEnd, p.tailWidth * 0.9, p.tailWidth * 0.7, Role::Light);
  if (tail == "spikes")
    for (int i = 0; i < 2; ++i) {
      const Pt base{tailEnd.x + 8 + i * 12, tailEnd.y - 4};
      f.Tube({base, {base.x - 8, base.y - 22}}, 6, Role::Horn);
    }
  if (tail == "spiked_club") {
    f.Oval(tailEnd, p.tailWidth * 0.9, p.tailWidth * 0.8, Role::Light);
    for (int i = 0; i < 3; ++i) f.Tube({tailEnd, {tailEnd.x - 10 + i * 10, tailEnd.y - 22}}, 5, Role::Horn);
  }
  // Body.
  f.Oval(centre, p.bodyLength * 0.5, p.bodyHeight * 0.5, Role::Base, -std::atan2(p.hipRise, p.bodyLength) * 180 / std::numbers::pi);
  const std::string back = Feature(features, "back");
  if (back == "plates")
    for (int i = 0; i < 5; ++i) {
      const double x = centre.x - p.bodyLength * 0.36 + i * p.bodyLength * 0.18;
      // Plate heights follow half a sine wave along the back: about 25 at both ends and 32 in the
      // middle.
      const double h = 22 + 10 * std::sin((i + 0.5) / 5.0 * std::numbers::pi);
      // The first two plates stand over the hips and are raised by part of hipRise to follow the
      // back there.
      const double y = centre.y - p.bodyHeight * 0.42 - (i < 2 ? p.hipRise * 0.4 : 0);
      f.Poly({{x - 10, y + 8}, {x - 2, y - h}, {x + 10, y + 8}}, Role::Accent);
    }
  if (back == "spikes")
    for (int i = 0; i < 5; ++i) {
      const double x = centre.x - p.bodyLength * 0.38 + i * p.bodyLength * 0.19;
      f.Tube({{x, centre.y - p.bodyHeight * 0.4}, {x - 4, centre.y - p.bodyHeight * 0.4 - 20}}, 7, Role::Horn);
    }
  if (back == "studs" || back == "shell") {
    // Studs and shell share this cover. The studs themselves are added further down as details, so
    // they end up above the near legs and the shading.
    f.Oval({centre.x, centre.y - p.bodyHeight * 0.12}, p.bodyLength * 0.52, p.bodyHeight * 0.45, Role::Accent);
  }
  if (back == "sail") {
    std::vector<Pt> sail;
    // Nine points along a half sine form the upper edge, then two corners on the body's centre
    // line close the shape. The peak is 1.6 body heights above the centre, and the lower corners
    // lie well inside the body so no gap opens at the back.
    const int n = 8;
    for (int i = 0; i <= n; ++i) {
      const double u = static_cast<double>(i) / n;
      sail.push_back({centre.x - p.bodyLength * 0.4 + u * p.bodyLength * 0.8,
                      centre.y - p.bodyHeight * 0.3 - std::sin(u * std::numbers::pi) * p.bodyHeight * 1.3});
    }
    sail.push_back({centre.x + p.bodyLength * 0.4, centre.y});
    sail.push_back({centre.x - p.bodyLength * 0.4, centre.y});
    f.Poly(sail, Role::Accent);
  }
  if (back == "hump") f.Oval({centre.x + p.bodyLength * 0.15, centre.y - p.bodyHeight * 0.45}, p.bodyLength * 0.25, p.bodyHeight * 0.3);
  // Near legs.
  if (p.legs == 4) {
    // The near hind leg takes pair A and the near fore leg pair B, the reverse of the far legs,
    // which is what makes diagonal legs move together.
    Leg(f, hip, legFromHip, p.legWidth, pairA.swing, false, false, pairA.lift);
    Leg(f, shoulder, legFromShoulder, p.legWidth, pairB.swing, false, false, pairB.lift);
  }
  // Belly shade and the light on the back.
  f.Oval({centre.x, centre.y + p.bodyHeight * 0.22}, p.bodyLength * 0.38, p.bodyHeight * 0.18, Role::Shade, 0, false);
  // Like the belly shade, kept out of the silhouette: it only tints the inside of the body.
  f.Oval({centre.x - p.bodyLength * 0.08, centre.y - p.bodyHeight * 0.22}, p.bodyLength * 0.28, p.bodyHeight * 0.12, Role::Light, 0, false);
  if (Count(features, "fur"))
    for (int i = 0; i < 6; ++i) {
      const double x = centre.x - p.bodyLength * 0.35 + i * p.bodyLength * 0.14;
      // Translucent black darkens whatever colour lies below it, so the strokes suit a coat of any
      // base colour.
      f.Detail("<path d=\"M" + Num(x) + " " + Num(centre.y + p.bodyHeight * 0.28) + " l-3 10 m8 -10 l-2 9\" stroke=\"" + std::string("#00000040") +
               "\" stroke-width=\"3\" fill=\"none\" stroke-linecap=\"round\"/>");
    }
  if (back == "studs")
    for (int i = 0; i < 7; ++i)
      f.Detail("<circle cx=\"" + Num(centre.x - p.bodyLength * 0.36 + i * p.bodyLength * 0.12) + "\" cy=\"" +
               Num(centre.y - p.bodyHeight * 0.25 + (i % 2) * 8) + "\" r=\"4\" fill=\"#f4ecd2\" stroke=\"#00000055\"/>");
  // Neck and head.
  const double a = p.neckAngle * std::numbers::pi / 180;
  // The neck starts ahead of the shoulder and inside the top of the body, where the body's fill
  // and the tube merge.
  const Pt neckBase{shoulder.x + 6, shoulder.y - p.bodyHeight * 0.35};
  const Pt rest{neckBase.x + std::cos(a) * p.neckLength, neckBase.y - std::sin(a) * p.neckLength};
  // Eating from the ground in front of its fore feet; calling with the head up.
  const double trunk = Count(features, "trunk") ? p.headSize * 1.3 : 0;  // a trunk reaches the ground for it
  // The target lies in front of the fore feet, further out for a bigger head or longer neck, and
  // nine tenths of a head radius above the ground so the skull does not sink into it. The reach
  // grows with the neck: for the default plan it is 40 * 1.1 + 20 * 2.5 = 94 units. An animal with
  // a trunk stops 1.3 head radii higher.
  const Head head = Posed({rest, p.headSize, p.snout, p.headTilt}, {shoulder.x + p.headSize * 1.6 + p.neckLength * 0.3, kGround - p.headSize * 0.9 - trunk},
                          p.neckLength * 1.1 + p.headSize * 2.5, pose);
  // The bend of the neck. While eating it is lifted, so the neck arches over and down instead of
  // running straight to the food.
  const Pt mid{neckBase.x + (head.at.x - neckBase.x) * 0.6,
               neckBase.y + (head.at.y - neckBase.y) * 0.55 - (pose.drop > 0 ? p.neckLength * 0.3 + 4 : 0)};
  f.inHead = false;
  // The neck belongs to the body, so a card's body keeps its neck when the head is left out. It
  // runs to the centre of the skull, whose fill hides its end.
  f.Tube({neckBase, mid, head.at}, p.neckWidth);
  return DrawHead(f, head, features, archetype, pose);
}

// Works like the quadruped, with the hips as the reference point in place of the body's centre.
// The chest found on the way is where both the arm and the neck start.
Pt DrawBiped(Figure& f, const Plan& p, const Pose& pose, const nlohmann::json& features, const std::string& archetype) {
  const double bob = pose.bob;
  // These two stand with the trunk above the hips. They get no tail, knees that bend forward, arms
  // that swing, and food brought to the mouth instead of a head lowered to it.
  const bool upright = archetype == "early_human" || archetype == "ground_sloth";
  const double hipY = kGround - p.legLength + bob;
  // A leaning body reaches forward from the hips, so the hips move back by 0.15 of its length to
  // keep the figure near the middle.
  const Pt hip{128 - (upright ? 0 : p.bodyLength * 0.15), hipY};
  const double stride = p.legLength * 0.38;
  const Step farLeg = StepOf(pose, 0.5, stride, p.legLength * 0.25), nearLeg = StepOf(pose, 0.0, stride, p.legLength * 0.25);
  const bool feathered = Count(features, "feathers") > 0;
  // Far leg, tail, body, near leg, arm.
  Leg(f, {hip.x + 4, hip.y}, p.legLength, p.legWidth, farLeg.swing, true, !upright, farLeg.lift);
  const double sway = std::sin(2 * std::numbers::pi * pose.phase) * 7 * pose.stride + (pose.raise > 0 ? -10 : 0);
  if (!upright && p.tailLength > 0)
    f.Tube({{hip.x, hip.y - 6}, {hip.x - p.tailLength * 0.55, hip.y - 10 + sway * 0.4}, {hip.x - p.tailLength, hip.y + p.tailDrop + sway}}, p.tailWidth);
  if (feathered && !upright && p.tailLength > 0)
    f.Poly({{hip.x - p.tailLength * 0.6, hip.y - 14}, {hip.x - p.tailLength * 1.15, hip.y + p.tailDrop - 14},
            {hip.x - p.tailLength * 1.1, hip.y + p.tailDrop + 10}, {hip.x - p.tailLength * 0.6, hip.y}}, Role::Accent);
  Pt chest;
  if (upright) {
    // For the upright build the chest is a whole body height above the hips; for the leaning one
    // it is mostly ahead of them. The parts after this use the chest and need not know which case
    // applies.
    chest = {hip.x + 4, hip.y - p.bodyHeight};
    f.Oval({hip.x + 2, hip.y - p.bodyHeight * 0.5}, p.bodyLength * 0.3, p.bodyHeight * 0.6);
  } else {
    chest = {hip.x + p.bodyLength * 0.55, hip.y - p.bodyHeight * 0.35};
    // The negative angle lifts the right end, so the body slopes up from the hips to the chest.
    f.Oval({hip.x + p.bodyLength * 0.22, hip.y - p.bodyHeight * 0.2}, p.bodyLength * 0.5, p.bodyHeight * 0.5, Role::Base, -12);
  }
  const std::string back = Feature(features, "back");
  if (back == "sail") {
    std::vector<Pt> sail;
    for (int i = 0; i <= 8; ++i) {
      const double u = i / 8.0;
      sail.push_back({hip.x - p.bodyLength * 0.2 + u * p.bodyLength * 0.8, hip.y - p.bodyHeight * 0.5 - std::sin(u * std::numbers::pi) * p.bodyHeight * 1.1});
    }
    sail.push_back({hip.x + p.bodyLength * 0.6, hip.y - p.bodyHeight * 0.3});
    sail.push_back({hip.x - p.bodyLength * 0.2, hip.y - p.bodyHeight * 0.3});
    f.Poly(sail, Role::Accent);
  }
  if (feathered) f.Oval({hip.x + p.bodyLength * 0.15, hip.y - p.bodyHeight * 0.5}, p.bodyLength * 0.35, p.bodyHeight * 0.28, Role::Accent, -10);
  // The near leg follows the body and its feathers and so lies over them, while the far leg was
  // added before the body.
  Leg(f, hip, p.legLength, p.legWidth, nearLeg.swing, false, !upright, nearLeg.lift);
  if (Count(features, "fur")) f.Oval({hip.x, hip.y - p.bodyHeight * 0.2}, p.bodyLength * 0.28, p.bodyHeight * 0.45, Role::Accent, 0, false);
  f.Oval({hip.x + p.bodyLength * 0.2, hip.y - p.bodyHeight * 0.05}, p.bodyLength * 0.3, p.bodyHeight * 0.16, Role::Shade, -12, false);
  // Arm: tiny for the big hunters, long with claws for the feathered ones and the sloth.
  const double arm = Count(features, "claws") ? p.bodyHeight * 1.1 : feathered ? p.bodyHeight * 0.8 : p.bodyHeight * 0.35;
  // In the arm length above, claws are tested before feathers: a clawed animal with a body height
  // of 70 has arms of 77, whether feathered or not, while a plain one with a height of 56 has arms
  // of 19.6.
  const Pt shoulder{chest.x - 6, chest.y + 8};
  const double armSwing = upright ? -nearLeg.swing * 0.5 : 0;  // an arm swings against its leg
  f.Tube({shoulder, {shoulder.x + arm * 0.5 + armSwing * 0.5, shoulder.y + arm * 0.4}, {shoulder.x + arm * 0.65 + armSwing, shoulder.y + arm * 0.75}},
         std::max(6.0, p.legWidth * 0.45));
  // Feathers hang only from arms longer than 20 units; on shorter ones the polygon would hide the
  // arm.
  if (feathered && arm > 20)
    f.Poly({{shoulder.x, shoulder.y - 4}, {shoulder.x + arm * 0.7, shoulder.y + arm * 0.7}, {shoulder.x + arm * 0.1, shoulder.y + arm * 0.9}}, Role::Accent);
  if (Count(features, "claws"))
    for (int i = 0; i < 3; ++i)
      f.Tube({{shoulder.x + arm * 0.65, shoulder.y + arm * 0.75}, {shoulder.x + arm * 0.65 + 6 + i * 3, shoulder.y + arm * 0.75 + 14}}, 4, Role::Horn);
  // Neck and head.
  const double a = p.neckAngle * std::numbers::pi / 180;
  // The chest already moves with the hips, so adding half the bob again lets the head move one and
  // a half times as far as the body.
  const Pt rest{chest.x + std::cos(a) * p.neckLength, chest.y - std::sin(a) * p.neckLength + bob * 0.5};
  // Eating: the head down toward the ground in front of its feet, as far as the neck lets it.
  // Upright, it brings its food up to its mouth instead.
  const Head head = Posed({rest, p.headSize, p.snout, p.headTilt}, {chest.x + p.neckLength * 0.5 + p.headSize * 1.4, kGround - p.headSize},
                          upright ? p.headSize * 0.2 : p.neckLength * 0.9 + p.headSize * 1.6, pose);
  // The same arch as in the quadruped: the neck's bend is raised while the head is down.
  const Pt mid{chest.x + (head.at.x - chest.x) * 0.5 - 4, chest.y + (head.at.y - chest.y) * 0.6 - (pose.drop > 0 ? p.neckLength * 0.3 + 4 : 0)};
  f.Tube({chest, mid, head.at}, p.neckWidth);
  return DrawHead(f, head, features, archetype, pose);
}

// A wing from the shoulder, `span` long, its tip `angle` degrees above the line back from the
// shoulder: the arm and the long finger along the leading edge, the membrane (a pterosaur's,
// back to the hip) or the feathers (a bird's, fanned along the trailing edge) behind them.
void Wing(Figure& f, Pt shoulder, Pt hip, double span, double angle, bool feathered, bool far) {
  // An angle of 0 points the wing straight back with its leading edge up; at 90 the wing stands
  // upright and the leading edge faces forward.
  const double a = angle * std::numbers::pi / 180;
  const Pt d{-std::cos(a), -std::sin(a)};   // out along the wing
  const Pt n{std::sin(a), -std::cos(a)};    // toward its leading edge
  // Coordinates on the wing in parts of its span: u runs from the shoulder to the tip, v from the
  // trailing edge (negative) to the leading edge (positive). Changing the angle or the span moves
  // all the wing's points together.
  auto along = [&](double u, double v) { return Pt{shoulder.x + d.x * span * u + n.x * span * v, shoulder.y + d.y * span * u + n.y * span * v}; };
  const Pt wrist = along(0.42, 0.1), tip = along(1.0, -0.02);
  const Role skin = far ? Role::Far : Role::Wing;
  if (feathered) {
    // The outline ends at the hip, which does not turn with the wing, so the inner part of the
    // wing stretches and folds as it beats and stays attached to the body.
    f.Poly({shoulder, wrist, tip, along(0.85, -0.22), along(0.55, -0.3), along(0.25, -0.26), hip}, skin);
    for (int i = 0; i < 5; ++i) {  // the flight feathers' tips
      const double u = 0.4 + i * 0.13;
      const Pt c = along(u, -0.2 - 0.04 * std::sin(u * 3));
      f.Oval(c, span * 0.12, span * 0.05, skin, angle + 180 - 70 + i * 6);
    }
  } else {
    // The membrane: the leading edge, then the trailing edge curving in on its way back.
    f.Poly({shoulder, wrist, tip, along(0.8, -0.12), along(0.6, -0.2), along(0.38, -0.24), hip}, skin);
  }
  // The bones go over the membrane and have a minimum thickness, so a short wing still shows its
  // leading edge.
  f.Tube({shoulder, wrist}, std::max(5.0, span * 0.07), far ? Role::Far : Role::Base);
  f.Tube({wrist, along(0.7, 0.04), tip}, std::max(3.5, span * 0.04), far ? Role::Far : Role::Base);
  if (!feathered && !far)  // the small fingers at the wrist
    for (int i = 0; i < 3; ++i) {
      const Pt claw = along(0.42 + 0.03 * i, 0.18 + 0.02 * i);
      f.Tube({wrist, claw}, 2.5, Role::Horn);
    }
}

Pt DrawFlyer(Figure& f, const Plan& p, const Pose& pose, const nlohmann::json& features, const std::string& archetype) {
  // In flight above the ground, the wings beating through the cycle: up, level on the way
  // down, down, folded on the way up; gliding level at rest.
  const Pt body{124, kGround - 96 + pose.bob - pose.flap * 0.06};
  const bool insect = archetype == "insect";
  // Feathers can come from either of two features. Only a "wings" entry of "feathered" sends other
  // archetypes here; the "feathers" flag alone merely changes how a wing is drawn.
  const bool feathered = Count(features, "feathers") > 0 || Feature(features, "wings") == "feathered";
  // Insects have a fixed span, other flyers 1.75 body lengths: 60 gives 105, and 65.1 when the
  // wings are drawn in at 0.62.
  const double span = (insect ? 70 : p.bodyLength * 1.75) * pose.fold;
  if (insect) {
    // Two pairs of long, clear wings on the thorax, the pairs beating a little apart.
    auto pair = [&](double offset, bool far) {
      // Draws a fore wing and a hind wing, the latter 22 degrees lower and rooted 10 units further
      // back. The far pair is called before the thorax and the near pair after it, so the body
      // sits between them.
      for (int k = 0; k < 2; ++k) {
        const double angle = pose.flap + (k ? -22 : 0) + offset + (far ? 12 : 0);
        const double a = angle * std::numbers::pi / 180;
        const Pt root{body.x - 2 - k * 10, body.y - 4};
        // The oval's centre lies half a span from the root, so its inner end touches the thorax at
        // any angle.
        const Pt c{root.x - std::cos(a) * span * 0.5, root.y - std::sin(a) * span * 0.5};
        f.Oval(c, span * 0.5, 9, far ? Role::Far : Role::Wing, angle);
      }
    };
    pair(8, true);
    f.Tube({{body.x - 10, body.y}, {body.x - 60, body.y + 4}, {body.x - 104, body.y + 10 - pose.flap * 0.05}}, 10);  // abdomen
    f.Oval(body, 16, 12);
    for (int i = 0; i < 3; ++i) f.Tube({{body.x - 4 + i * 6, body.y + 8}, {body.x - 10 + i * 8, body.y + 22}}, 3, Role::Far);
    pair(0, false);
    // An insect has no neck, so the head sits straight on the thorax and may move by at most 12
    // units, which keeps it attached when it eats.
    return DrawHead(f, Posed({{body.x + 22, body.y - 2}, p.headSize, p.snout, p.headTilt}, {body.x + 34, body.y + 14}, 12, pose), features,
                    archetype, pose);
  }
  const Pt shoulder{body.x + 10, body.y - 6};
  const Pt hip{body.x - p.bodyLength * 0.3, body.y + 4};
  // The far wing is slightly shorter and 14 degrees higher, so it shows behind the near one
  // instead of being covered by it.
  Wing(f, {shoulder.x - 6, shoulder.y - 2}, {hip.x + 6, hip.y - 2}, span * 0.9, pose.flap + 14, feathered, true);
  // A feathered tail is a short stem with a fan, any other a thin line. A tail length of zero, as
  // in the pterosaur's row, draws neither.
  if (feathered && p.tailLength > 0) {
    f.Tube({{body.x - 10, body.y}, {body.x - p.tailLength * 0.8, body.y + 4}}, p.tailWidth * 0.7);
    f.Poly({{body.x - p.tailLength * 0.5, body.y - 2}, {body.x - p.tailLength * 1.2, body.y - 12}, {body.x - p.tailLength * 1.25, body.y + 14},
            {body.x - p.tailLength * 0.5, body.y + 8}}, Role::Accent);
  } else if (p.tailLength > 0) {
    f.Tube({{body.x - 10, body.y}, {body.x - 20 - p.tailLength * 0.6, body.y + 6}}, 4);
  }
  f.Oval(body, p.bodyLength * 0.32, p.bodyHeight * 0.3, Role::Base, -8);
  f.Tube({{hip.x + 4, hip.y + 2}, {hip.x - 14, hip.y + 12}, {hip.x - 26, hip.y + 14}}, 6, Role::Far);  // legs trailing
  f.Tube({{hip.x + 10, hip.y + 4}, {hip.x - 8, hip.y + 16}, {hip.x - 20, hip.y + 20}}, 6);
  // The near wing comes after the body and the legs and covers them on its way down.
  Wing(f, shoulder, hip, span, pose.flap, feathered, false);
  const double neck = p.neckLength;
  // The neck here always rises by 0.4 of its length; the plan's neckAngle is not used for flyers.
  const Pt rest{body.x + 22 + neck, body.y - 6 - neck * 0.4};
  // Eating: the head snapping down at a fish below; calling: the beak up and open.
  const Head head = Posed({rest, p.headSize, p.snout, p.headTilt}, {rest.x + p.headSize * 0.5, rest.y + p.headSize * 1.6}, p.headSize * 1.4, pose);
  f.Tube({{body.x + 10, body.y - 4}, head.at}, p.neckWidth);
  return DrawHead(f, head, features, archetype, pose);
}

// Three builds share the stroke and the head: fish with fins and no neck, the turtle with its
// shell, and the long-necked swimmers with four flippers.
Pt DrawSwimmer(Figure& f, const Plan& p, const Pose& pose, const nlohmann::json& features, const std::string& archetype) {
  // Fins or flippers rowing through the stroke, the tail sweeping; at rest a slow drift.
  const double wave = std::sin(2 * std::numbers::pi * pose.phase) * pose.stride;
  // The wave is 0, 1, 0, -1 over the moving frames, and adding the bob keeps the passing frames
  // from looking like rest: the row is -7, 18, -7, -18. In the resting pose both terms are zero.
  const double row = wave * 18.0 + pose.bob * 2;
  const Pt body{116, kGround - 48 + pose.bob};
  const bool fish = archetype == "shark" || archetype == "ichthyosaur";
  // The head, snapping down at a fish when eating, up when calling.
  auto head = [&](Pt rest) {
    return Posed({rest, p.headSize, p.snout, p.headTilt}, {rest.x + p.headSize, rest.y + p.headSize * 1.4}, p.headSize * 1.2, pose);
  };
  if (fish) {
    const double sweep = wave * 22;
    // The two points at the tail's root stay fixed to the body while the tips move by the full
    // sweep and the notch by half of it, so the fin bends instead of sliding.
    f.Poly({{body.x - p.bodyLength * 0.45, body.y}, {body.x - p.bodyLength * 0.78, body.y - 36 + sweep}, {body.x - p.bodyLength * 0.64, body.y + sweep * 0.5},
            {body.x - p.bodyLength * 0.75, body.y + 30 + sweep}}, Role::Base);  // tail fin
    // The far fin moves by -row and the near one by +row, so they swing against each other. The
    // far one comes before the body and is partly hidden by it.
    f.Poly({{body.x + 10, body.y + p.bodyHeight * 0.3}, {body.x - 14 - row, body.y + p.bodyHeight * 0.3 + 26}, {body.x + 30, body.y + p.bodyHeight * 0.35}},
           Role::Far);
    f.Oval(body, p.bodyLength * 0.5, p.bodyHeight * 0.5, Role::Base, wave * 2);
    f.Poly({{body.x - 10, body.y - p.bodyHeight * 0.4}, {body.x - 26, body.y - p.bodyHeight * 0.4 - 34}, {body.x + 18, body.y - p.bodyHeight * 0.42}}, Role::Base);
    f.Poly({{body.x + 24, body.y + p.bodyHeight * 0.28}, {body.x + 2 + row, body.y + p.bodyHeight * 0.3 + 30}, {body.x + 44, body.y + p.bodyHeight * 0.33}},
           Role::Base);
    f.Oval({body.x, body.y + p.bodyHeight * 0.25}, p.bodyLength * 0.42, p.bodyHeight * 0.16, Role::Light, 0, false);
    if (archetype == "shark")
      for (int i = 0; i < 3; ++i)
        f.Detail("<path d=\"M" + Num(body.x + p.bodyLength * 0.22 + i * 6) + " " + Num(body.y - 8) + " q-3 9 0 18\" stroke=\"#00000055\" stroke-width=\"2.5\" fill=\"none\"/>");
    // With no neck to join them, the head's centre lies inside the body. For a length of 170 it is
    // 64.6 ahead of the middle while the body ends at 85, so mainly the snout stands out in front.
    return DrawHead(f, head({body.x + p.bodyLength * 0.38, body.y - 4}), features, archetype, pose);
  }
  if (archetype == "turtle") {
    f.Oval({body.x - 18, body.y + 14}, 30, 10, Role::Far, 20 + row);
    f.Oval({body.x + 36, body.y + 14}, 40, 12, Role::Far, -20 - row);
    // The shell is the accent colour and follows the far flippers, which therefore disappear under
    // it; the near ones are added afterwards and lie on top.
    f.Oval(body, p.bodyLength * 0.5, p.bodyHeight * 0.45, Role::Accent);
    f.Oval({body.x, body.y - 6}, p.bodyLength * 0.36, p.bodyHeight * 0.26, Role::Light, 0, false);
    f.Oval({body.x - 30, body.y + 18}, 26, 9, Role::Base, 25 - row);
    // The fore flipper turns 1.3 times as far as the hind one, in the opposite direction.
    f.Oval({body.x + 40, body.y + 18}, 42, 12, Role::Base, -15 + row * 1.3);
    return DrawHead(f, head({body.x + p.bodyLength * 0.55, body.y - 4}), features, archetype, pose);
  }
  // Flippers (far), tail, body, flippers (near), neck and head: the fore and hind pairs
  // rowing against each other.
  f.Oval({body.x - 36, body.y + 20}, 28, 9, Role::Far, 25 + row);
  f.Oval({body.x + 30, body.y + 20}, 30, 10, Role::Far, 25 - row);
  f.Tube({{body.x - p.bodyLength * 0.4, body.y}, {body.x - p.bodyLength * 0.6, body.y + 3 + wave * 4}, {body.x - p.bodyLength * 0.75, body.y + 6 + wave * 10}},
         p.tailWidth);
  // Between the far and the near flippers, so the body hides the roots of the far pair only.
  f.Oval(body, p.bodyLength * 0.5, p.bodyHeight * 0.5);
  f.Oval({body.x - 26, body.y + 22}, 30, 10, Role::Base, 30 - row);
  f.Oval({body.x + 40, body.y + 22}, 32, 11, Role::Base, 30 + row);
  f.Oval({body.x, body.y + p.bodyHeight * 0.22}, p.bodyLength * 0.38, p.bodyHeight * 0.16, Role::Light, 0, false);
  const double a = p.neckAngle * std::numbers::pi / 180;
  const Pt base{body.x + p.bodyLength * 0.42, body.y - 8};
  // The head dips and rises 3 units against the wave while swimming, and is still at rest.
  const Pt rest{base.x + std::cos(a) * p.neckLength, base.y - std::sin(a) * p.neckLength - wave * 3};
  const Head h = head(rest);
  // The neck is drawn after the head has been posed, as its end and its bend depend on where the
  // head went.
  f.Tube({base, {base.x + (h.at.x - base.x) * 0.5, base.y + (h.at.y - base.y) * 0.65}, h.at}, p.neckWidth);
  return DrawHead(f, h, features, archetype, pose);
}

Pt DrawCrawler(Figure& f, const Plan& p, const Pose& pose, const nlohmann::json& features, const std::string& archetype) {
  // A snake's or a millipede's long body, a wave running down it; its many legs stepping in
  // waves.
  const bool legs = archetype == "myriapod";
  // The body is a line of ten points with a fixed width of 190 units. The plan's bodyLength is not
  // used, so a length factor in the record does not change a crawler; its height and head size do
  // count.
  std::vector<Pt> line;
  const int n = 9;
  // A whole cycle moves the wave by one full period, so the last moving frame leads back into the
  // first.
  const double shift = 2 * std::numbers::pi * pose.phase;
  for (int i = 0; i <= n; ++i) {
    const double u = static_cast<double>(i) / n;
    // One and a quarter waves fit along the body, 14 units high. An animal with legs is carried 10
    // units higher to leave them room.
    line.push_back({20 + u * 190, kGround - 18 - std::sin(u * 2.5 * std::numbers::pi + shift) * 14 - (legs ? 10 : 0) + pose.bob});
  }
  if (legs)
    for (int i = 1; i < n; ++i)
      for (int side = 0; side < 2; ++side) {
        // Neighbouring legs are 1.6 radians apart, which sends the step along the body as a wave,
        // and the two sides are half a cycle apart. At rest the legs keep 0.3 of the step, so they
        // stand slightly spread and not in a rigid row.
        const double step = std::sin(i * 1.6 + shift + side * std::numbers::pi) * 7 * (pose.stride > 0 ? 1 : 0.3);
        // The legs come before the body's tube, which covers their upper ends; the feet stay at
        // one height because the ground does not follow the body's wave.
        f.Tube({line[static_cast<size_t>(i)], {line[static_cast<size_t>(i)].x + (side ? 6 : -6) + step, kGround - 2}}, 4, side ? Role::Base : Role::Far);
      }
  f.Tube(line, p.bodyHeight);
  if (legs)
    for (int i = 0; i <= n; ++i)
      f.Detail("<path d=\"M" + Num(line[static_cast<size_t>(i)].x) + " " + Num(line[static_cast<size_t>(i)].y - p.bodyHeight * 0.5) + " v" +
               Num(p.bodyHeight) + "\" stroke=\"#00000040\" stroke-width=\"3\"/>");
  else
    f.Tube(line, p.bodyHeight * 0.35, Role::Accent);
  // The head goes just past the last point, the right-hand end of the body, and so follows the
  // wave in each frame.
  const Pt rest{line.back().x + 4, line.back().y - 6};
  const Head head = Posed({rest, p.headSize, p.snout, p.headTilt}, {rest.x + p.headSize, kGround - p.headSize * 0.6}, p.headSize * 1.5, pose);
  // Only a lowered or raised head leaves the end of the body, so only then is a piece of neck
  // needed to bridge the gap.
  if (pose.raise > 0 || pose.drop > 0) f.Tube({line.back(), head.at}, p.bodyHeight * 0.9);
  return DrawHead(f, head, features, archetype, pose);
}

// Proportions by archetype, in the 256 px frame of the world's longest animal.
Plan PlanOf(const std::string& a) {
  // Starts from the struct's defaults, which an unlisted archetype keeps. The rows follow the
  // order of Plan's fields: 100, 56, 70, 24 at the start of the tyrannosaur's means a body 100
  // long and 56 high on legs 70 long and 24 wide, and its closing 2 means two legs. Zeros mark
  // parts that the body plan for that archetype does not use.
  Plan p;
  if (a == "sauropod") { p = {120, 58, 62, 22, 78, 62, 20, 13, 0.4, 0, 88, 18, 20, 6, 4}; }
  else if (a == "prosauropod") { p = {90, 44, 60, 16, 40, 45, 14, 13, 0.5, 0, 70, 10, 14, 0, 2}; }
  else if (a == "tyrannosaur") { p = {100, 56, 70, 24, 22, 30, 26, 30, 0.9, 0, 80, 14, 22, 0, 2}; }
  else if (a == "theropod") { p = {92, 46, 66, 20, 26, 35, 20, 24, 0.9, 0, 80, 10, 18, 0, 2}; }
  else if (a == "spinosaur") { p = {100, 46, 58, 20, 30, 30, 18, 20, 1.6, 8, 86, 12, 18, 0, 2}; }
  else if (a == "raptor") { p = {80, 36, 60, 14, 30, 45, 12, 20, 0.9, 0, 76, -4, 12, 0, 2}; }
  else if (a == "ornithomimid") { p = {76, 40, 80, 14, 56, 65, 12, 14, 0.7, 0, 70, 0, 12, 0, 2}; }
  else if (a == "oviraptorosaur") { p = {70, 40, 66, 14, 40, 60, 12, 18, 0.3, 0, 50, 4, 12, 0, 2}; }
  else if (a == "therizinosaur") { p = {90, 70, 70, 22, 56, 60, 16, 14, 0.3, 0, 40, 10, 16, 0, 2}; }
  else if (a == "early_bird") { p = {56, 34, 44, 8, 18, 50, 8, 18, 0.5, 0, 50, 0, 8, 0, 2}; }
  else if (a == "terror_bird") { p = {70, 56, 84, 14, 60, 70, 14, 26, 0.3, 0, 26, 0, 12, 0, 2}; }
  else if (a == "ceratopsian") { p = {112, 62, 44, 24, 14, 10, 18, 32, 0.5, 10, 50, 12, 20, 4, 4}; }
  else if (a == "stegosaur") { p = {114, 58, 54, 22, 22, -10, 16, 16, 0.6, 0, 70, 20, 18, 22, 4}; }
  else if (a == "ankylosaur") { p = {124, 48, 34, 22, 12, 0, 20, 22, 0.4, 0, 60, 6, 18, 0, 4}; }
  else if (a == "glyptodont") { p = {110, 64, 30, 20, 8, 0, 18, 20, 0.3, 0, 50, 6, 16, 0, 4}; }
  else if (a == "hadrosaur") { p = {104, 52, 62, 20, 36, 50, 18, 22, 0.9, 0, 80, 10, 18, 6, 4}; }
  else if (a == "ornithopod") { p = {96, 50, 60, 20, 30, 45, 16, 20, 0.8, 0, 74, 10, 18, 8, 4}; }
  else if (a == "pachycephalosaur") { p = {78, 44, 62, 16, 24, 50, 14, 22, 0.4, 0, 64, 4, 14, 0, 2}; }
  else if (a == "small_ornithischian") { p = {64, 32, 52, 12, 22, 45, 10, 16, 0.6, 0, 60, -2, 10, 0, 2}; }
  else if (a == "pterosaur") { p = {60, 40, 0, 0, 14, 20, 12, 18, 2.0, 0, 0, 0, 0, 0, 2}; }
  else if (a == "insect") { p = {40, 20, 0, 0, 0, 0, 8, 14, 0.1, 0, 0, 0, 0, 0, 6}; }
  else if (a == "plesiosaur" || a == "marine_reptile") { p = {100, 46, 0, 0, 56, 40, 18, 20, 0.8, 0, 40, 0, 16, 0, 0}; }
  else if (a == "shark" || a == "ichthyosaur") { p = {170, 60, 0, 0, 0, 0, 0, 22, 0.9, 0, 0, 0, 0, 0, 0}; }
  else if (a == "turtle") { p = {120, 50, 0, 0, 0, 0, 0, 20, 0.4, 0, 0, 0, 0, 0, 0}; }
  else if (a == "snake" || a == "myriapod") { p = {180, 22, 0, 0, 0, 0, 0, 16, 0.6, 0, 0, 0, 0, 0, 0}; }
  else if (a == "amphibian") { p = {96, 30, 18, 12, 6, 0, 12, 26, 0.3, 0, 50, 4, 14, 0, 4}; }
  else if (a == "crocodile_line") { p = {120, 36, 26, 14, 10, 0, 14, 20, 1.6, 0, 90, 8, 18, 0, 4}; }
  else if (a == "synapsid") { p = {104, 40, 32, 16, 10, 5, 16, 24, 0.8, 0, 64, 8, 14, 0, 4}; }
  else if (a == "proboscidean") { p = {120, 84, 62, 28, 8, 10, 30, 40, 0.2, 10, 20, 20, 10, -6, 4}; }
  else if (a == "rhino" || a == "uintathere") { p = {116, 66, 44, 26, 10, 5, 28, 30, 0.7, 10, 20, 10, 10, -4, 4}; }
  else if (a == "deer" || a == "horse" || a == "litoptern") { p = {100, 52, 70, 14, 40, 55, 18, 18, 0.9, 10, 20, 10, 10, 0, 4}; }
  else if (a == "big_cat" || a == "creodont") { p = {104, 48, 52, 18, 16, 20, 22, 24, 0.6, 0, 60, -10, 12, 0, 4}; }
  else if (a == "bear" || a == "entelodont") { p = {112, 64, 46, 24, 12, 15, 26, 30, 0.6, 0, 14, 6, 14, -4, 4}; }
  else if (a == "ground_sloth") { p = {90, 110, 48, 28, 10, 70, 24, 24, 0.5, 0, 40, 10, 24, 0, 2}; }
  else if (a == "early_human") { p = {56, 74, 74, 16, 6, 90, 10, 26, 0.1, 0, 0, 0, 0, 0, 2}; }
  else if (a == "small_mammal") { p = {80, 40, 24, 10, 8, 10, 12, 24, 0.6, 0, 60, -10, 8, 0, 4}; }
  return p;
}

// The archetype's body plan drawn into the figure; the eye's place returned.
Pt Draw(Figure& f, const nlohmann::json& record, int frame) {
  // Joins the three inputs: the frame gives the pose, the archetype the plan and the record the
  // features. It appends to the figure without clearing it, so each picture needs a fresh Figure.
  const Pose pose = PoseOf(frame);
  const std::string a = record.value("archetype", std::string());
  const nlohmann::json features = record.value("features", nlohmann::json::object());
  Plan plan = PlanOf(a);
  // An animal's own proportions, as factors on its kind's.
  if (const auto shape = record.find("shape"); shape != record.end() && shape->is_object()) {
    // Missing factors count as 1. "body" changes the length and not the height, while "legs" also
    // lifts the body, since its place follows from the legs. A length of zero stays zero, so a
    // factor cannot give a tail to a kind that has none.
    plan.bodyLength *= shape->value("body", 1.0);
    plan.legLength *= shape->value("legs", 1.0);
    plan.neckLength *= shape->value("neck", 1.0);
    plan.tailLength *= shape->value("tail", 1.0);
    plan.headSize *= shape->value("head", 1.0);
  }
  // An animal's own neck, where its kind's does not fit it.
  if (const auto neck = record.find("neck"); neck != record.end() && neck->is_object()) {
    // These are absolute values and come after the factors, so a length given here replaces the
    // result of the "neck" factor. A missing length or angle keeps what the plan has.
    plan.neckLength = neck->value("length", plan.neckLength);
    plan.neckAngle = neck->value("angle", plan.neckAngle);
  }
  if (pose.facing) {  // turning round: the body seen end on, narrower about its middle
    // Must be set before the body plan is drawn: DrawHead uses it to place the head, and Svg uses
    // it later for the body. Other frames keep the factor of 1.
    f.squeeze = 0.5;
    f.squeezeAt = 124;
  }
  // The order of these tests matters. Feathered wings win over the archetype, so a two-legged bird
  // with that feature is drawn flying, though with the proportions of its own kind; without it the
  // same bird walks as a biped.
  if (a == "pterosaur" || a == "insect" || Feature(features, "wings") == "feathered") return DrawFlyer(f, plan, pose, features, a);
  if (a == "plesiosaur" || a == "marine_reptile" || a == "shark" || a == "ichthyosaur" || a == "turtle")
    return DrawSwimmer(f, plan, pose, features, a);
  if (a == "snake" || a == "myriapod") return DrawCrawler(f, plan, pose, features, a);
  // Reached only by archetypes that neither fly, swim nor crawl. Whatever does not have exactly
  // two legs, unknown kinds included, is drawn on four.
  if (plan.legs == 2) return DrawBiped(f, plan, pose, features, a);
  return DrawQuadruped(f, plan, pose, features, a);
}

}  // namespace

AnimalArt::AnimalArt(nlohmann::json record, double worldLongest) : _record(std::move(record)) {
  // The square root compresses the range. Beside a longest animal of 25 m, one of 16 m gets 0.8 *
  // 0.86 = 0.688, and one of 4 m is held at 0.6 * 0.86 = 0.516. The longest gets 0.86, which
  // leaves a margin in the frame. A world length under 0.1 counts as 0.1, so the division is
  // always defined.
  const double length = _record.value("length_m", 1.0);
  // Relative sizes by length, within a clamp so the smallest is still seen.
  _scale = std::clamp(std::pow(length / std::max(worldLongest, 0.1), 0.5), 0.6, 1.0) * 0.86;
}

// Uses the animal's own size in its world; the other overload takes the scale from the caller. In
// a fitted picture the scale has no effect.
std::string AnimalArt::FrameSvg(int frame, bool withHead, bool fitted) const { return FrameSvg(frame, withHead, fitted, _scale); }

std::string AnimalArt::FrameSvg(int frame, bool withHead, bool fitted, double scale) const {
  Figure f(PaletteOf(_record));
  Draw(f, _record, frame);
  // The box is measured anew for the frame asked for, so fitted pictures fill their square but do
  // not line up from frame to frame. There is no ground shadow, as the ground has no fixed place
  // in them.
  if (fitted) {
    double x0, y0, x1, y1;
    f.Bounds(true, withHead, x0, y0, x1, y1);
    // The longer side is used in both directions to get a square, centred on the box, so the
    // animal is not cut off or distorted in a square image.
    const double side = std::max(x1 - x0, y1 - y0) + 8;
    const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    return f.Svg(true, withHead, Num(cx - side / 2) + " " + Num(cy - side / 2) + " " + Num(side) + " " + Num(side), false);
  }
  // Scaled about the feet by the animal's size.
  const double side = 256 / std::max(scale, 0.05);
  const double x = 128 - side / 2;
  // Keeps the ground line three quarters of the way down whatever the side, so animals of
  // different sizes stand at the same height in their images.
  const double y = kGround - side * 0.75;
  return f.Svg(true, withHead, Num(x) + " " + Num(y) + " " + Num(side) + " " + Num(side), true);
}

// The viewBox does not depend on the frame number, so the frames of one animal can follow each
// other without the figure jumping.
plat::Image AnimalArt::Frame(int frame, int size) const { return RasteriseSvg(FrameSvg(frame, true, false), size, size); }

plat::Image AnimalArt::FrameAt(int size, double scale) const { return RasteriseSvg(FrameSvg(0, true, false, scale), size, size); }

plat::Image AnimalArt::Portrait(int size) const { return RasteriseSvg(FrameSvg(0, true, true), size, size); }

// Framed exactly like the whole animal, with the ground shadow and the neck, only without the
// head's shapes and details.
plat::Image AnimalArt::CardBody(int size) const { return RasteriseSvg(FrameSvg(0, false, false), size, size); }

plat::Image AnimalArt::CardHead(int size) const {
  Figure f(PaletteOf(_record));
  Draw(f, _record, 0);
  double x0, y0, x1, y1;
  // The same flags go to Bounds and to Svg below; the body is drawn into the figure as well but
  // neither measured nor written.
  f.Bounds(false, true, x0, y0, x1, y1);
  const double side = std::max(x1 - x0, y1 - y0) + 6;
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  return RasteriseSvg(f.Svg(false, true, Num(cx - side / 2) + " " + Num(cy - side / 2) + " " + Num(side) + " " + Num(side), false), size, size);
}

// Gives the eye as fractions of the frame with y counted from the bottom, hence the subtraction
// from 1. At scale 0.86 the side is 297.7, and an eye drawn at 180, 100 comes out at about 0.675,
// 0.559.
std::pair<double, double> AnimalArt::EyeAt() const {
  Figure f(PaletteOf(_record));
  const Pt eye = Draw(f, _record, 0);
  // Repeats the viewBox of the unfitted FrameSvg; the two must be changed together, or the eye's
  // place will no longer match the rendered frame.
  const double side = 256 / _scale;
  const double x = 128 - side / 2, y = kGround - side * 0.75;
  return {(eye.x - x) / side, 1.0 - (eye.y - y) / side};
}

std::pair<double, double> AnimalArt::EyesPivot(int frameSize, int eyesWidth) const {
  // The eyes picture's centre lands on the eye: its pivot is the centre moved back by how far
  // the eye is from the frame's pivot (half way across, a quarter up), in the same pixels.
  const auto [ex, ey] = EyeAt();
  // Example with a frame of 256, eyes 64 wide and the eye at 0.675, 0.559: it lies 44.8 right of
  // and 79.1 above the frame's pivot, so the result is (32 - 44.8) / 64 = -0.2 and (16 - 79.1) /
  // 32 = -1.97. Values outside 0 .. 1 are normal, as the pivot lies outside the small picture.
  const double dx = (ex - 0.5) * frameSize, dy = (ey - 0.25) * frameSize;
  // The eyes picture is twice as wide as high, the shape NightEyes renders.
  const double w = eyesWidth, h = eyesWidth / 2.0;
  return {(w / 2 - dx) / w, (h / 2 - dy) / h};
}

plat::Image AnimalArt::NightEyes(int width) const {
  const std::string accent = PaletteOf(_record).accent;
  std::ostringstream svg;
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 128 64\"><defs><radialGradient id=\"g\">"
      << "<stop offset=\"0\" stop-color=\"#fff8c0\" stop-opacity=\"0.9\"/><stop offset=\"1\" stop-color=\"#fff8c0\" stop-opacity=\"0\"/>"
      << "</radialGradient></defs>";
  // Scales about the picture's centre, 64, 32, by moving it to the origin and back. The centre has
  // to stay put because EyesPivot lays it on the animal's eye.
  svg << "<g transform=\"translate(64 32) scale(" << std::max(0.45, _scale) << ") translate(-64 -32)\">";
  // Each eye is built outward to inward, with the soft glow first, so the iris, pupil and
  // highlight stay crisp on top of it.
  for (double cx : {44.0, 84.0})
    svg << "<circle cx=\"" << cx << "\" cy=\"32\" r=\"26\" fill=\"url(#g)\"/><ellipse cx=\"" << cx
        << "\" cy=\"32\" rx=\"11\" ry=\"13\" fill=\"#ffe14a\" stroke=\"" << accent << "\" stroke-width=\"2\"/><ellipse cx=\"" << cx + 2
        << "\" cy=\"33\" rx=\"4\" ry=\"9\" fill=\"#1b1420\"/><circle cx=\"" << cx - 3 << "\" cy=\"27\" r=\"3\" fill=\"#ffffff\"/>";
  svg << "</g></svg>";
  return RasteriseSvg(svg.str(), width, width / 2);
}

plat::Image AnimalArt::AnswerIcon(int size) const {
  const Palette p = PaletteOf(_record);
  Figure f(p);
  Draw(f, _record, 0);
  double x0, y0, x1, y1;
  f.Bounds(true, true, x0, y0, x1, y1);
  // A quarter more than the longer side leaves room for the button round the animal.
  const double side = std::max(x1 - x0, y1 - y0) * 1.25;
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  // Kept as a string so that the button can be inserted into the finished document below.
  std::string figure = f.Svg(true, true, Num(cx - side / 2) + " " + Num(cy - side / 2) + " " + Num(side) + " " + Num(side), false);
  // The button under the figure.
  const std::string button = "<circle cx=\"" + Num(cx) + "\" cy=\"" + Num(cy) + "\" r=\"" + Num(side * 0.48) + "\" fill=\"" + p.light +
                             "\" stroke=\"" + p.outline + "\" stroke-width=\"" + Num(side * 0.03) + "\"/>";
  // The first closing bracket ends the opening svg tag, as its attributes contain none. Inserting
  // right after it makes the button the first thing painted, so the animal lies on top.
  const size_t open = figure.find('>') + 1;
  figure.insert(open, button);
  return RasteriseSvg(figure, size, size);
}

namespace {

// An SVG document placed inside another at (x, y), w x h, its own viewBox kept.
std::string Nested(std::string svg, double x, double y, double w, double h, const char* align = "xMidYMid") {
  // Relies on the text starting its root element as Figure::Svg does, with a space after the name
  // and without a position or size of its own, since an attribute may not appear twice. "meet"
  // scales the inner picture to fit without distortion, and `align` says where it goes in the
  // space left over.
  const size_t at = svg.find("<svg ") + 5;
  svg.insert(at, "x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" width=\"" + Num(w) + "\" height=\"" + Num(h) + "\" preserveAspectRatio=\"" +
                     align + " meet\" ");
  return svg;
}

}  // namespace

plat::Image AnimalArt::Card(int width) const {
  const Palette p = PaletteOf(_record);
  std::ostringstream svg;
  // The card is laid out in fixed units of 340 by 460 and only scaled when rendered. The
  // gradient's id cannot clash with the nested figures, as Figure::Svg writes no ids.
  svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 340 460\">"
      << "<defs><linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"#bfe3f7\"/>"
      << "<stop offset=\"1\" stop-color=\"#fdf6df\"/></linearGradient></defs>"
      << "<rect x=\"6\" y=\"6\" width=\"328\" height=\"448\" rx=\"30\" fill=\"" << p.light << "\" stroke=\"" << p.outline
      << "\" stroke-width=\"8\"/>"
      << "<rect x=\"24\" y=\"24\" width=\"292\" height=\"300\" rx=\"20\" fill=\"url(#sky)\" stroke=\"" << p.outline
      << "\" stroke-width=\"4\"/>"
      << "<path d=\"M26 262 Q110 244 170 256 T314 250 L314 304 Q314 322 296 322 L44 322 Q26 322 26 304 Z\" fill=\"#9ccc6a\"/>";
  // The animal whole, standing on the ground of its window.
  {
    // In a block of its own so the names of the box can be used again for the head. Here the
    // viewBox is the exact box, not a square, and is aligned to the bottom: the animal's box ends
    // at y = 300 of the card, on the green, whatever its proportions.
    Figure whole(p);
    Draw(whole, _record, 0);
    double x0, y0, x1, y1;
    whole.Bounds(true, true, x0, y0, x1, y1);
    svg << Nested(whole.Svg(true, true, Num(x0) + " " + Num(y0) + " " + Num(x1 - x0) + " " + Num(y1 - y0), false), 40, 40, 260, 260,
                  "xMidYMax");
  }
  // Its head in a medallion on the card's foot, between two stripes of its accent colour.
  svg << "<rect x=\"24\" y=\"342\" width=\"292\" height=\"94\" rx=\"20\" fill=\"" << p.accent << "\" stroke=\"" << p.outline
      << "\" stroke-width=\"4\"/>"
      << "<circle cx=\"170\" cy=\"389\" r=\"40\" fill=\"" << p.light << "\" stroke=\"" << p.outline << "\" stroke-width=\"4\"/>";
  // A second drawing with its own box, because the head is framed alone. The 64-unit square starts
  // at 138, 357, so its middle is 170, 389, the centre of the medallion; move both together.
  Figure f(p);
  Draw(f, _record, 0);
  double x0, y0, x1, y1;
  f.Bounds(false, true, x0, y0, x1, y1);
  const double side = std::max(x1 - x0, y1 - y0) + 6;
  const double cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
  svg << Nested(f.Svg(false, true, Num(cx - side / 2) + " " + Num(cy - side / 2) + " " + Num(side) + " " + Num(side), false), 138, 357, 64, 64);
  // The two dots lie 108 units to each side of the medallion's centre line.
  for (double x : {62.0, 278.0})
    svg << "<circle cx=\"" << x << "\" cy=\"389\" r=\"14\" fill=\"" << p.light << "\" stroke=\"" << p.outline << "\" stroke-width=\"3\"/>";
  svg << "</svg>";
  // Adding 0.5 before the cast rounds the height to the nearest pixel instead of down.
  return RasteriseSvg(svg.str(), width, static_cast<int>(width * kCardAspect + 0.5));
}

}  // namespace contentgen
