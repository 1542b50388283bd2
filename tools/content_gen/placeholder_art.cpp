/*
 * Builds pictures from flat shapes on a Canvas, painted back to front, with y growing upwards. A
 * name's hash decides its colours and body plan; MakeFigure gathers these into a Figure, which
 * DrawBody, DrawLegs and DrawHead share, so walk frames, card parts and answer icons of one name
 * match. Figures are laid out on a 256-unit grid and scaled to the requested size. Icon symbols
 * are painted after the picture has left the canvas, and the two light effects skip the canvas and
 * compute their pixels directly.
 */
#include "tools/content_gen/placeholder_art.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/text/text_painter.h"
#include "platform/text/utf8.h"
#include "tools/content_gen/canvas.h"
#include "tools/content_gen/name_colour.h"

namespace contentgen {
namespace {

using plat::Color32;
using plat::Vector2;

constexpr Color32 kInk{30, 30, 30, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
constexpr Color32 kBlack{20, 20, 20, 255};


// Body plans, chosen from the name: 0 long neck, 1 upright hunter, 2 horned, 3 winged.
int BodyPlan(std::string_view member) { return static_cast<int>((NameHash(member) >> 8) % 4); }

// What the drawing helpers need to know about one figure. Lengths in those helpers are grid units
// and must be multiplied by s to become pixels.
struct Figure {
  float s;  // picture size / 256
  Color32 skin, dark, light;
  int plan;
  int frame;
  // Grid point to pixels: at size 128, s is 0.5 and (134, 116) lands on (67, 58).
  Vector2 P(float x, float y) const { return {x * s, y * s}; }
};

void DrawLegs(Canvas& c, const Figure& f, float bodyY) {
  // Frames 0, 1, 2 give -6, 0 and 6 units; neighbouring legs take opposite signs, which makes the
  // stride.
  const float swing = static_cast<float>(f.frame % 3 - 1) * 6;
  const float xs[] = {92, 118, 150, 176};
  for (int i = 0; i < 4; ++i) {
    if (f.plan == 1 && (i == 0 || i == 3)) continue;  // hunters walk on two legs
    const float dx = (i % 2 == 0 ? swing : -swing);
    // The leg's top ends at bodyY + 8, inside the body ellipse that is painted over it later, so
    // no gap shows at the joint.
    c.FillRect((xs[i] + dx) * f.s, 64 * f.s, 16 * f.s, (bodyY - 56) * f.s, f.dark, 6 * f.s);
  }
}

// `at` and `r` are in grid units. The features are fractions of r, so one routine serves the small
// heads on bodies and the large one on a card; p is already in pixels, so offsets added to it
// carry their own f.s.
void DrawHead(Canvas& c, const Figure& f, Vector2 at, float r) {
  const Vector2 p = f.P(at.x, at.y);
  c.FillEllipse(p, {r * 1.2f * f.s, r * f.s}, f.skin);
  c.FillEllipse({p.x + r * 0.35f * f.s, p.y + r * 0.25f * f.s}, {r * 0.3f * f.s, r * 0.3f * f.s}, kWhite);
  c.FillEllipse({p.x + r * 0.42f * f.s, p.y + r * 0.25f * f.s}, {r * 0.14f * f.s, r * 0.16f * f.s}, kBlack);
  c.FillRect(p.x + r * 0.1f * f.s, p.y - r * 0.45f * f.s, r * 0.9f * f.s, r * 0.12f * f.s, f.dark, 2 * f.s);
  if (f.plan == 2) {  // horns
    const Vector2 horn[] = {{p.x - r * 0.2f * f.s, p.y + r * 0.7f * f.s},
                            {p.x + r * 0.1f * f.s, p.y + r * 0.8f * f.s},
                            {p.x - r * 0.1f * f.s, p.y + r * 1.7f * f.s}};
    c.FillPolygon(horn, f.light);
  }
}

// Paints from back to front: legs, tail, body, belly, wings, neck, head. Changing the order
// changes what hides what. Without the head the neck is still drawn, so that a separate head can
// be set on it.
void DrawBody(Canvas& c, const Figure& f, bool withHead) {
  // Odd frames lift the body, belly, neck top and head by 4 units, while the legs and tail stay
  // where they are.
  const float bob = f.frame % 2 == 1 ? 4.0f : 0.0f;
  const float bodyY = f.plan == 1 ? 128 : 116;
  DrawLegs(c, f, bodyY);
  // Tail towards the left.
  const Vector2 tail[] = {f.P(40, bodyY + 10), f.P(110, bodyY + 22), f.P(110, bodyY - 12)};
  c.FillPolygon(tail, f.dark);
  c.FillEllipse(f.P(134, bodyY + bob), {62 * f.s, 38 * f.s}, f.skin);
  c.FillEllipse(f.P(136, bodyY - 14 + bob), {40 * f.s, 16 * f.s}, f.light);
  if (f.plan == 3) {  // wings
    // The wing's tip moves 8 units to the right with each frame: x is 120 in frame 0 and 136 in
    // frame 2.
    const Vector2 wing[] = {f.P(110, bodyY + 20), f.P(160, bodyY + 20),
                            f.P(120 + f.frame * 8.0f, bodyY + 90)};
    c.FillPolygon(wing, f.dark);
  }
  if (f.plan == 0) {  // long neck
    const Vector2 neck[] = {f.P(160, bodyY + 10), f.P(186, bodyY + 6), f.P(206, 206 + bob),
                            f.P(186, 210 + bob)};
    c.FillPolygon(neck, f.skin);
    // The head's centre follows the same bob as the neck's upper end, which keeps the two joined.
    if (withHead) DrawHead(c, f, {204, 212 + bob}, 18);
  } else {
    const Vector2 neck[] = {f.P(170, bodyY + 4), f.P(192, bodyY + 16), f.P(200, bodyY + 52 + bob),
                            f.P(176, bodyY + 50 + bob)};
    c.FillPolygon(neck, f.skin);
    if (withHead) DrawHead(c, f, {196, bodyY + 58 + bob}, f.plan == 1 ? 26.0f : 22.0f);
  }
}

// The frame has no influence on colours or plan, so an animation keeps one look throughout.
Figure MakeFigure(std::string_view member, int frame, int size) {
  const Color32 skin = NameColour(member);
  return {size / 256.0f, skin, Shade(skin, 0.6f), Shade(skin, 1.45f), BodyPlan(member), frame};
}

}  // namespace


plat::Image PlaceholderArt::TargetFrame(std::string_view member, int frame, int size) const {
  Canvas c(size, size);
  const Figure f = MakeFigure(member, frame, size);
  DrawBody(c, f, true);
  plat::Image image = std::move(c.GetImage());
  return image;
}

// Frame 0 without its head. CardHead draws that head from the same name, so the two parts share
// colours and body plan.
plat::Image PlaceholderArt::CardBody(std::string_view member, int size) const {
  Canvas c(size, size);
  DrawBody(c, MakeFigure(member, 0, size), false);
  plat::Image image = std::move(c.GetImage());
  return image;
}

plat::Image PlaceholderArt::CardHead(std::string_view member, int size) const {
  Canvas c(size, size);
  Figure f = MakeFigure(member, 0, size);
  // Replaces the 256-unit grid with one of 128 units, so the head fills the card: with radius 40
  // its ellipse spans 12 to 108 across.
  f.s = size / 128.0f;
  DrawHead(c, f, {60, 72}, 40);
  plat::Image image = std::move(c.GetImage());
  return image;
}

plat::Image PlaceholderArt::NightEyes(std::string_view member, int width) const {
  const int height = width / 2;
  Canvas c(width, height);
  // A hue from 40 to 79, orange to yellow-green, so the eyes stay in the warm range whatever the
  // name.
  const Color32 iris = Shade(FromHsv(static_cast<float>(40 + NameHash(member) % 40), 0.9f, 1.0f), 1.0f);
  // Two eyes, mirrored about the middle. Each is a translucent halo, the iris and a narrow upright
  // pupil, in that order because the later ones cover the earlier.
  for (float cx : {0.3f, 0.7f}) {
    c.FillEllipse({cx * width, height * 0.5f}, {width * 0.16f, height * 0.34f}, {255, 255, 180, 110});
    c.FillEllipse({cx * width, height * 0.5f}, {width * 0.11f, height * 0.24f}, iris);
    c.FillEllipse({cx * width, height * 0.5f}, {width * 0.03f, height * 0.18f}, kBlack);
  }
  return std::move(c.GetImage());
}

plat::Image PlaceholderArt::Cameraman(int number, int frame, int size) const {
  Canvas c(size, size);
  const float s = size / 256.0f;
  // The number is part of the hashed name, so a cameraman keeps his shirt colour from frame to
  // frame.
  const Color32 shirt = NameColour("cameraman" + std::to_string(number));
  // Raises the camera by 0, 6 or 12 units in a three-frame cycle; the lens below adds the same
  // lift to stay attached.
  const float lift = static_cast<float>(frame % 3) * 6 * s;
  c.FillRect(104 * s, 50 * s, 18 * s, 60 * s, {60, 60, 90, 255}, 5 * s);   // legs
  c.FillRect(134 * s, 50 * s, 18 * s, 60 * s, {60, 60, 90, 255}, 5 * s);
  c.FillRect(94 * s, 104 * s, 68 * s, 80 * s, shirt, 14 * s);              // body
  c.FillEllipse({128 * s, 204 * s}, {26 * s, 26 * s}, {240, 200, 160, 255});  // head
  c.FillRect(150 * s, 150 * s + lift, 60 * s, 38 * s, kBlack, 6 * s);      // camera
  c.FillEllipse({214 * s, 169 * s + lift}, {12 * s, 12 * s}, {90, 140, 220, 255});
  plat::Image image = std::move(c.GetImage());
  return image;
}

plat::Image PlaceholderArt::Guide(int frame, int size) const {
  Canvas c(size, size);
  const float s = size / 256.0f;
  const Vector2 centre{128 * s, 140 * s};
  // Each frame turns the rays by 0.13 radians, about 7.4 degrees. Rays stand 30 degrees apart, so
  // after four frames the pattern nearly coincides with the first and the turn can loop.
  const float turn = static_cast<float>(frame) * 0.13f;
  for (int i = 0; i < 12; ++i) {
    const float a = turn + static_cast<float>(i) * std::numbers::pi_v<float> / 6;
    // The ray's base lies 70 units from the centre, under the disc of radius 76 painted
    // afterwards, so rays and disc join without a gap.
    const Vector2 ray[] = {
        {centre.x + std::cos(a - 0.12f) * 70 * s, centre.y + std::sin(a - 0.12f) * 70 * s},
        {centre.x + std::cos(a + 0.12f) * 70 * s, centre.y + std::sin(a + 0.12f) * 70 * s},
        {centre.x + std::cos(a) * 104 * s, centre.y + std::sin(a) * 104 * s}};
    c.FillPolygon(ray, {255, 170, 0, 255});
  }
  c.FillEllipse(centre, {76 * s, 76 * s}, {255, 215, 40, 255});
  c.FillEllipse({centre.x - 26 * s, centre.y + 18 * s}, {9 * s, 13 * s}, kBlack);
  c.FillEllipse({centre.x + 26 * s, centre.y + 18 * s}, {9 * s, 13 * s}, kBlack);
  const float mouth = frame % 2 == 1 ? 18.0f : 6.0f;  // odd frames speak
  c.FillEllipse({centre.x, centre.y - 28 * s}, {26 * s, mouth * s}, {180, 40, 40, 255});
  plat::Image image = std::move(c.GetImage());
  return image;
}

plat::Image PlaceholderArt::ZoneBackground(std::string_view world, std::string_view zone,
                                           int width, int height) const {
  Canvas c(width, height);
  // The sky and ground colours come from the world alone, so its zones belong together; the hills'
  // colour adds the zone's name.
  const Color32 base = NameColour(world);
  // A name other than "left" or "center" counts as the third zone.
  const int zoneIndex = zone == "left" ? 0 : zone == "center" ? 1 : 2;
  c.VerticalGradient(Shade(base, 1.6f), Shade(base, 1.85f));
  const Color32 hills = Shade(NameColour(std::string(world) + std::string(zone)), 0.8f);
  for (int i = 0; i < 4; ++i) {
    // Zones shift the hills by 23 pixels each: at width 1000, zone 1 has them centred at 123, 393,
    // 663 and 933.
    const float x = width * (0.1f + 0.27f * i) + zoneIndex * 23.0f;
    // The vertical radius cycles through 0.25, 0.29 and 0.33 of the height, starting at a
    // different step in each zone.
    c.FillEllipse({x, height * 0.28f}, {width * 0.2f, height * (0.25f + 0.04f * ((i + zoneIndex) % 3))}, hills);
  }
  // Painted after the hills to cover their lower halves, leaving the tops standing on the ground.
  c.FillRect(0, 0, static_cast<float>(width), height * 0.22f, Shade(base, 0.55f));
  // One marker per zone number so the zones tell apart at a glance.
  for (int i = 0; i <= zoneIndex; ++i) {
    c.FillEllipse({width * 0.9f - i * 26.0f, height * 0.85f}, {9, 9}, kWhite);
  }
  plat::Image image = std::move(c.GetImage());
  return image;
}

plat::Image PlaceholderArt::Icon(std::string_view name, std::u32string_view symbol,
                                 int size) const {
  Canvas c(size, size);
  const Color32 plate = NameColour(name);
  // The dark plate shows as a rim around the lighter one. It is 0.06 of the size at the bottom but
  // 0.02 at the top, which makes the button look raised.
  c.FillRect(size * 0.04f, size * 0.04f, size * 0.92f, size * 0.92f, Shade(plate, 0.6f), size * 0.2f);
  c.FillRect(size * 0.08f, size * 0.1f, size * 0.84f, size * 0.84f, plate, size * 0.17f);
  // The text painter works on an image rather than a canvas, so the picture is moved out before
  // the symbol is drawn.
  plat::Image image = std::move(c.GetImage());
  if (_font) {
    plat::TextPainter::DrawString(
        image, *_font, plat::Utf8::Encode(symbol),
        {.fontSize = size * 0.6f, .boxWidth = size * 1.0f, .boxHeight = size * 1.0f,
         .align = plat::TextAlign::Center, .verticalAlign = plat::TextVerticalAlign::Middle,
         .wordWrap = false},
        {1, 1, 1, 1}, {0, 0});
  }
  return image;
}

plat::Image PlaceholderArt::AnswerIcon(std::string_view member, int size) const {
  Canvas c(size, size);
  // The suffix gives the plate a hash of its own; with the bare name it would have the skin's
  // exact colour and the figure would blend into it.
  const Color32 plate = NameColour(std::string(member) + "_icon");
  const float half = size * 0.5f;
  c.FillEllipse({half, half}, {size * 0.48f, size * 0.48f}, Shade(plate, 0.6f));
  // The white and inner discs sit slightly higher than the dark one, which thickens the lower rim.
  c.FillEllipse({half, half * 1.02f}, {size * 0.44f, size * 0.44f}, kWhite);
  c.FillEllipse({half, half * 1.02f}, {size * 0.41f, size * 0.41f}, plate);
  DrawBody(c, MakeFigure(member, 0, size), true);
  plat::Image image = std::move(c.GetImage());
  return image;
}

plat::Image PlaceholderArt::QuestionMark(int size) const {
  Canvas c(size, size);
  c.FillEllipse({size * 0.5f, size * 0.5f}, {size * 0.46f, size * 0.46f}, {240, 120, 20, 255});
  c.FillEllipse({size * 0.5f, size * 0.5f}, {size * 0.4f, size * 0.4f}, {255, 170, 40, 255});
  plat::Image image = std::move(c.GetImage());
  // Without a font the two orange discs are the whole picture.
  if (_font) {
    plat::TextPainter::DrawString(
        image, *_font, "?",
        {.fontSize = size * 0.7f, .boxWidth = static_cast<float>(size),
         .boxHeight = static_cast<float>(size), .align = plat::TextAlign::Center,
         .verticalAlign = plat::TextVerticalAlign::Middle},
        {1, 1, 1, 1});
  }
  return image;
}

plat::Image PlaceholderArt::WorldCard(std::string_view name, int size) const {
  Canvas c(size, size);
  const Color32 base = NameColour(name);
  c.FillRect(size * 0.02f, size * 0.02f, size * 0.96f, size * 0.96f, Shade(base, 0.5f), size * 0.12f);
  c.FillRect(size * 0.06f, size * 0.06f, size * 0.88f, size * 0.88f, Shade(base, 1.5f), size * 0.1f);
  c.FillEllipse({size * 0.5f, size * 0.55f}, {size * 0.28f, size * 0.22f}, base);
  plat::Image image = std::move(c.GetImage());
  return image;
}

plat::Image PlaceholderArt::ButtonGlow(int size) const {
  // A ring of light from under the button's edge (its sides lie at 0.53 of the radius) out to
  // the picture's edge.
  plat::Image image(size, size);
  constexpr float kInner = 0.46f, kPeak = 0.56f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measures from pixel centres and maps the picture to -1..1, so the ring is symmetric for
      // odd and even sizes.
      const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      float a = 0;
      // Rises from 0 to 1 between kInner and kPeak, then falls back to 0 at the picture's edge.
      // Inside kInner and in the corners beyond 1 it stays 0.
      if (d > kInner && d <= kPeak) a = (d - kInner) / (kPeak - kInner);
      else if (d > kPeak && d < 1) a = (1 - d) / (1 - kPeak);
      // Smoothstep removes the visible creases at the ramp's ends. At d = 0.78 the value is 0.5
      // before and after, for an alpha of about 115.
      a = a * a * (3 - 2 * a);
      image.SetPixel(x, y, {255, 226, 110, static_cast<std::uint8_t>(230 * a)});
    }
  return image;
}

plat::Image PlaceholderArt::LampLight(int size) const {
  // Laid over the whole screen while the lamp is lit: a warm pool in the middle, where the lamp
  // shines, fading out into the night, which stays over the rest of the world.
  plat::Image image(size, size);
  constexpr float kPool = 0.6f, kEdge = 1.0f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
      const float d = std::sqrt(dx * dx + dy * dy);
      // The clamp keeps the pool evenly lit up to 0.6 and the corners, where d reaches about 1.4,
      // at full night.
      const float t = std::clamp((d - kPool) / (kEdge - kPool), 0.0f, 1.0f);
      const float night = t * t * (3 - 2 * t);
      // The pool's warm light, then the night's veil (the colour and opacity of "light_nuit").
      const auto mix = [night](float warm, float dark) { return static_cast<std::uint8_t>(warm + (dark - warm) * night); };
      // Colour and alpha fade together: halfway, at d = 0.8, red is about 132 and alpha about 73.
      image.SetPixel(x, y, {mix(255, 10), mix(244, 16), mix(200, 48), mix(70, 77)});
    }
  return image;
}

}  // namespace contentgen
