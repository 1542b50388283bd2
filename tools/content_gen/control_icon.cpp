/*
 * Turns a control's name into the picture of a round button. Controls holds a palette and an SVG
 * fragment for each name; Svg looks the name up and lets Document wrap the fragment in a whole
 * SVG, and Draw rasterises that text. Names is read from the same table, so a new entry there is
 * all a new button needs. Viewfinder, Sparkles and CountDisc stand apart from the table and write
 * their own SVG. The shared lists are built on first use and don't change afterwards, so the
 * methods can be called in any order.
 */
#include "tools/content_gen/control_icon.h"

#include <cmath>
#include <map>
#include <numbers>

#include "tools/content_gen/svg_raster.h"

namespace contentgen {
namespace {

// A control's colours: the button's face, its frame (a darker shade of it) and its light.
struct Palette {
  // Used twice: for the button's inner disc and for the class "f". A detail in "f" on a white
  // shape therefore looks like a hole through to the button.
  const char* face;
  // Fills a disc of radius 56 under the face's disc of radius 48, so a ring 8 units wide shows.
  const char* frame;
  const char* light;
};

constexpr Palette kGreen{"#4cc35a", "#2b7f37", "#8be08f"};
// The "web" and "mail" pictograms repeat this face colour as a literal stroke, because the class
// "f" sets only a fill. Changing the blue here means changing it there too.
constexpr Palette kBlue{"#3fa7f0", "#1d64a6", "#8fd0ff"};
constexpr Palette kRed{"#f2584a", "#a3302a", "#ff9a8c"};
constexpr Palette kOrange{"#ffa43a", "#b9650f", "#ffd08a"};
constexpr Palette kPurple{"#9a6be0", "#5a3c9c", "#c9a9ff"};
constexpr Palette kYellow{"#ffc928", "#b9800a", "#fff08a"};
constexpr Palette kWhite{"#ffffff", "#3a6fb0", "#ffffff"};

struct Control {
  Palette palette;
  // The pictogram over the button, in white ("W") and the face's colour ("F"), which the
  // document's style names as the classes "w" and "f".
  const char* pictogram;
};

// Pictograms in the 128-unit square, y down, the button's face a circle of radius 52 at 64, 64.
const std::map<std::string, Control, std::less<>>& Controls() {
  // Built once, on the first call. The std::less<> lets find take a string_view without making a
  // std::string, and the map's sorted keys give Names its order. Keys must be unique: a second
  // entry with the same key would be dropped without a word, which is why "close" and "cross" are
  // two entries with the same drawing.
  static const std::map<std::string, Control, std::less<>> controls = {
      {"home",
       {kOrange,
        R"~(<path class="w" d="M64 28 L26 62 L38 62 L38 96 L90 96 L90 62 L102 62 Z"/>
           <rect class="f" x="55" y="70" width="18" height="26" rx="4"/>
           <rect class="w" x="80" y="34" width="10" height="18" rx="2"/>)~"}},
      {"play", {kGreen, R"~(<path class="w" d="M50 36 L94 64 L50 92 Z"/>)~"}},
      {"next",
       {kGreen, R"~(<path class="w" d="M30 54 L62 54 L62 34 L98 64 L62 94 L62 74 L30 74 Z"/>)~"}},
      {"previous",
       {kGreen, R"~(<path class="w" d="M98 54 L66 54 L66 34 L30 64 L66 94 L66 74 L98 74 Z"/>)~"}},
      {"replay",
       {kGreen,
        R"~(<path class="ws" d="M88 70 A25 25 0 1 1 78 44" fill="none"/>
           <path class="w" d="M66 30 L96 36 L80 60 Z"/>)~"}},
      {"check", {kGreen, R"~(<path class="ws" d="M38 66 L56 84 L92 44" fill="none"/>)~"}},
      {"camera",
       {kBlue,
        R"~(<rect class="w" x="48" y="34" width="30" height="16" rx="4"/>
           <rect class="w" x="26" y="44" width="76" height="50" rx="10"/>
           <circle class="f" cx="64" cy="69" r="18"/>
           <circle class="w" cx="64" cy="69" r="9"/>
           <circle class="f" cx="90" cy="54" r="4"/>)~"}},
      {"album_photo",
       {kBlue,
        R"~(<rect class="w" x="28" y="34" width="72" height="60" rx="8"/>
           <path class="f" d="M34 88 L56 58 L70 76 L78 66 L94 88 Z"/>
           <circle class="f" cx="82" cy="48" r="7"/>)~"}},
      {"share",
       {kBlue,
        R"~(<path class="ws" d="M44 62 L36 62 L36 96 L92 96 L92 62 L84 62" fill="none"/>
           <rect class="w" x="58" y="42" width="12" height="38" rx="5"/>
           <path class="w" d="M64 22 L86 48 L42 48 Z"/>)~"}},
      {"download",
       {kBlue,
        R"~(<path class="ws" d="M44 70 L36 70 L36 96 L92 96 L92 70 L84 70" fill="none"/>
           <rect class="w" x="58" y="26" width="12" height="38" rx="5"/>
           <path class="w" d="M64 86 L86 58 L42 58 Z"/>)~"}},
      // The parents' links in the settings: the web site (a globe), a mail (an envelope), the
      // studio's pages of people (two friends) and of music (a note).
      {"web",
       {kBlue,
        R"~(<circle class="w" cx="64" cy="64" r="32"/>
           <g fill="none" stroke="#3fa7f0" stroke-width="5">
             <ellipse cx="64" cy="64" rx="13" ry="32"/><path d="M32 64 L96 64 M38 48 L90 48 M38 80 L90 80"/>
           </g>)~"}},
      {"mail",
       {kBlue,
        R"~(<rect class="w" x="28" y="40" width="72" height="50" rx="8"/>
           <path d="M32 46 L64 70 L96 46" fill="none" stroke="#3fa7f0" stroke-width="6" stroke-linejoin="round"
                 stroke-linecap="round"/>)~"}},
      {"people",
       {kBlue,
        R"~(<circle class="w" cx="50" cy="50" r="13"/><path class="w" d="M26 92 Q26 66 50 66 Q74 66 74 92 Z"/>
           <circle class="w" cx="80" cy="54" r="11"/><path class="w" d="M66 92 Q64 70 80 70 Q100 70 100 92 Z"/>)~"}},
      {"music",
       {kPurple,
        R"~(<rect class="w" x="70" y="30" width="9" height="52" rx="3"/>
           <path class="w" d="M70 30 Q92 32 96 50 Q86 42 74 44 Z"/>
           <ellipse class="w" cx="62" cy="84" rx="17" ry="13" transform="rotate(-20 62 84)"/>)~"}},
      {"video",
       {kBlue,
        R"~(<rect class="w" x="24" y="36" width="80" height="56" rx="10"/>
           <path class="f" d="M56 50 L80 64 L56 78 Z"/>)~"}},
      {"back",
       {kBlue,
        R"~(<path class="ws" d="M46 52 L80 52 A18 18 0 0 1 80 88 L54 88" fill="none"/>
           <path class="w" d="M26 52 L50 32 L50 72 Z"/>)~"}},
      {"close",
       {kRed, R"~(<path class="ws" d="M42 42 L86 86 M86 42 L42 86" fill="none"/>)~"}},
      {"cross",
       {kRed, R"~(<path class="ws" d="M42 42 L86 86 M86 42 L42 86" fill="none"/>)~"}},
      {"trash",
       {kRed,
        R"~(<rect class="w" x="54" y="26" width="20" height="10" rx="4"/>
           <rect class="w" x="32" y="34" width="64" height="10" rx="5"/>
           <path class="w" d="M38 50 L90 50 L84 98 L44 98 Z"/>
           <rect class="f" x="51" y="58" width="6" height="32" rx="3"/>
           <rect class="f" x="61" y="58" width="6" height="32" rx="3"/>
           <rect class="f" x="71" y="58" width="6" height="32" rx="3"/>)~"}},
      // Recording a voice: a microphone.
      {"record",
       {kRed,
        R"~(<rect class="w" x="52" y="28" width="24" height="44" rx="12"/>
           <path class="ws" d="M42 62 A22 22 0 0 0 86 62 M64 84 L64 96 M50 98 L78 98" fill="none"/>)~"}},
      {"shutter",
       {kRed,
        R"~(<circle class="ws" cx="64" cy="64" r="32" fill="none"/>
           <circle class="w" cx="64" cy="64" r="21"/>)~"}},
      {"puzzle",
       {kOrange,
        R"~(<path class="w" d="M34 42 L54 42 A10 10 0 1 1 74 42 L90 42 L90 58 A10 10 0 1 1 90 78 L90 94
                              L74 94 A10 10 0 1 0 54 94 L34 94 L34 78 A10 10 0 1 0 34 58 Z"/>)~"}},
      {"album_cards",
       {kOrange,
        R"~(<rect class="w" x="30" y="34" width="44" height="60" rx="7" transform="rotate(-12 52 64)"/>
           <rect class="f" x="52" y="32" width="46" height="62" rx="8" transform="rotate(10 75 63)"/>
           <rect class="w" x="55" y="35" width="40" height="56" rx="6" transform="rotate(10 75 63)"/>
           <g class="f" transform="rotate(10 75 63)">
             <ellipse cx="75" cy="72" rx="11" ry="9"/>
             <ellipse cx="63" cy="54" rx="4.5" ry="8" transform="rotate(-25 63 54)"/>
             <ellipse cx="75" cy="50" rx="4.5" ry="9"/>
             <ellipse cx="87" cy="54" rx="4.5" ry="8" transform="rotate(25 87 54)"/>
           </g>)~"}},
      {"gift",
       {kOrange,
        R"~(<path class="ws" d="M64 44 C54 26 38 32 46 42 C50 46 58 44 64 44 C70 44 78 46 82 42 C90 32 74 26 64 44"
                 fill="none"/>
           <rect class="w" x="30" y="44" width="68" height="16" rx="4"/>
           <rect class="w" x="36" y="60" width="56" height="36" rx="4"/>
           <rect class="f" x="58" y="44" width="12" height="52"/>
           <rect class="f" x="36" y="60" width="56" height="4"/>)~"}},
      {"settings",
       {kPurple,
        R"~(<g class="w">
             <rect x="56" y="24" width="16" height="80" rx="5"/>
             <rect x="56" y="24" width="16" height="80" rx="5" transform="rotate(45 64 64)"/>
             <rect x="56" y="24" width="16" height="80" rx="5" transform="rotate(90 64 64)"/>
             <rect x="56" y="24" width="16" height="80" rx="5" transform="rotate(135 64 64)"/>
             <circle cx="64" cy="64" r="29"/>
           </g>
           <circle class="f" cx="64" cy="64" r="12"/>)~"}},
      {"lock",
       {kPurple,
        R"~(<path class="ws" d="M48 58 L48 46 A16 16 0 0 1 80 46 L80 58" fill="none"/>
           <rect class="w" x="36" y="56" width="56" height="42" rx="8"/>
           <circle class="f" cx="64" cy="73" r="6"/>
           <rect class="f" x="61" y="74" width="6" height="14" rx="3"/>)~"}},
      {"sound_on",
       {kPurple,
        R"~(<path class="w" d="M30 52 L46 52 L66 34 L66 94 L46 76 L30 76 Z"/>
           <path class="ws" d="M76 50 A18 18 0 0 1 76 78 M84 40 A30 30 0 0 1 84 88" fill="none"/>)~"}},
      {"sound_off",
       {kPurple,
        R"~(<path class="w" d="M30 52 L46 52 L66 34 L66 94 L46 76 L30 76 Z"/>
           <path class="ws" d="M78 52 L98 76 M98 52 L78 76" fill="none"/>)~"}},
      {"news",
       {kPurple,
        R"~(<path class="w" d="M64 30 Q84 30 86 56 L88 74 L98 84 L30 84 L40 74 L42 56 Q44 30 64 30 Z"/>
           <circle class="w" cx="64" cy="92" r="8"/>)~"}},
      {"stop", {kPurple, R"~(<rect class="w" x="42" y="42" width="44" height="44" rx="6"/>)~"}},
      {"add", {kGreen, R"~(<path class="ws" d="M64 36 L64 92 M36 64 L92 64" fill="none"/>)~"}},
      {"star",
       {kYellow,
        R"~(<path class="w" d="M64 26 L74 52 L102 53 L80 70 L88 97 L64 81 L40 97 L48 70 L26 53 L54 52 Z"/>)~"}},
      // The lamp: a bright glowing bulb with its rays, on a yellow button inside a halo, so
      // it reads on the darkest night screen.
      {"lamp",
       {kYellow,
        R"~(<g class="ws" fill="none">
             <path d="M64 16 L64 22 M30 30 L35 35 M98 30 L93 35 M18 60 L24 60 M110 60 L104 60"/>
           </g>
           <path class="w" d="M64 30 A24 24 0 0 1 80 72 L78 82 L50 82 L48 72 A24 24 0 0 1 64 30 Z"/>
           <circle cx="64" cy="54" r="11" fill="#fff3a0"/>
           <rect class="w" x="50" y="86" width="28" height="8" rx="4"/>
           <rect class="w" x="54" y="96" width="20" height="8" rx="4"/>)~"}},
  };
  // The map lives until the program ends, so callers may keep references and iterators into it.
  return controls;
}

// Paints from back to front: halo or shadow, frame, face, light, pictogram. The pictogram has to
// stay last, or the face would cover it.
std::string Document(const Control& control, bool halo) {
  const Palette& p = control.palette;
  std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128" width="128" height="128">)~";
  // A style sheet holds for its whole document, so "f" can mean one face colour only. Two buttons
  // joined in one SVG would share the later one's colour; each needs a document of its own.
  svg += "<defs><style>.w{fill:#ffffff}.f{fill:" + std::string(p.face) +
         "}.ws{stroke:#ffffff;stroke-width:12;stroke-linecap:round;stroke-linejoin:round}</style>";
  // Offsets are fractions of the halo's radius of 64. Full strength lasts to 38.4, hidden behind
  // the button; the frame ends at 56, where about two thirds of the opacity is left, and the glow
  // fades to nothing at 64, the picture's edge. The gradient is defined in every document but used
  // by the halo alone.
  svg += R"~(<radialGradient id="halo"><stop offset="0.6" stop-color="#fff6a0" stop-opacity="1"/>)~"
         R"~(<stop offset="0.85" stop-color="#fff6a0" stop-opacity="0.8"/>)~"
         R"~(<stop offset="1" stop-color="#fff6a0" stop-opacity="0"/></radialGradient></defs>)~";
  if (halo) svg += R"~(<circle cx="64" cy="64" r="64" fill="url(#halo)"/>)~";
  // The soft shadow (none under a light), the frame, the face and its light from the top left.
  if (!halo) svg += R"~(<circle cx="66" cy="68" r="58" fill="#000000" fill-opacity="0.18"/>)~";
  // The frame reaches 120 to the right and at the bottom, the shadow 124 and 126, so the shadow
  // shows at the lower right, opposite the light.
  svg += "<circle cx=\"64\" cy=\"64\" r=\"56\" fill=\"" + std::string(p.frame) + "\"/>";
  svg += "<circle cx=\"64\" cy=\"64\" r=\"48\" fill=\"" + std::string(p.face) + "\"/>";
  // The arc runs clockwise from the left to the top, about 40 units from the centre. With its
  // 7-unit width it stays inside the face's radius of 48 and doesn't touch the frame.
  svg += "<path d=\"M26 56 A40 40 0 0 1 56 24\" fill=\"none\" stroke=\"" + std::string(p.light) +
         "\" stroke-width=\"7\" stroke-linecap=\"round\" stroke-opacity=\"0.8\"/>";
  svg += control.pictogram;
  svg += "</svg>";
  return svg;
}

}  // namespace

// The lambda runs once, when the static is first initialised, and copies the keys in the map's
// alphabetical order, from "add" to "web".
const std::vector<std::string>& ControlIcon::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    for (const auto& [name, control] : Controls()) list.push_back(name);
    return list;
  }();
  return names;
}

// An unknown name gives an empty text, which Draw relies on to tell it from a real button.
std::string ControlIcon::Svg(std::string_view name) {
  const auto found = Controls().find(name);
  if (found == Controls().end()) return {};
  // The halo hangs on the name, not on the table entry: renaming "lamp" in the table alone would
  // give it the ordinary shadow.
  return Document(found->second, name == "lamp");
}

plat::Image ControlIcon::Draw(std::string_view name, int size) {
  const std::string svg = Svg(name);
  // Returns an empty image for an unknown name instead of handing the rasteriser an empty
  // document.
  if (svg.empty()) return {};
  return RasteriseSvg(svg, size, size);
}

plat::Image ControlIcon::Viewfinder(int width, int height) {
  const std::string w = std::to_string(width), h = std::to_string(height);
  // The view box equals the picture's pixels, so all measures are pixels, taken from the shorter
  // side to look alike in wide and tall pictures. At 640 x 480 the arm is 76.8, the inset 24 and
  // the stroke 16.8. The floor of 4 keeps lines visible once the shorter side is below about 115.
  const double arm = 0.16 * std::min(width, height);
  const double inset = 0.05 * std::min(width, height);
  const double stroke = std::max(4.0, 0.035 * std::min(width, height));
  // Draws one bracket as a single line through three points, so that the round join applies at the
  // corner. dx and dy are 1 or -1 and say which way the arms run from it. The top left one at 640
  // x 480 goes from (100.8, 24) to (24, 24) to (24, 100.8). The trailing space lets the pieces be
  // joined as they are.
  auto corner = [&](double x, double y, double dx, double dy) {
    return "M" + std::to_string(x + dx * arm) + " " + std::to_string(y) + " L" + std::to_string(x) + " " +
           std::to_string(y) + " L" + std::to_string(x) + " " + std::to_string(y + dy * arm) + " ";
  };
  const double x0 = inset, y0 = inset, x1 = width - inset, y1 = height - inset;
  // The signs always point into the picture: the right corners take dx -1, the bottom ones dy -1,
  // since y runs down in SVG.
  const std::string brackets = corner(x0, y0, 1, 1) + corner(x1, y0, -1, 1) + corner(x0, y1, 1, -1) +
                               corner(x1, y1, -1, -1);
  // Half the length of the small cross in the middle: 23 pixels at 640 x 480, so the cross is
  // about 46 wide.
  const double cx = width / 2.0, cy = height / 2.0, cross = arm * 0.3;
  const std::string centre = "M" + std::to_string(cx - cross) + " " + std::to_string(cy) + " L" +
                             std::to_string(cx + cross) + " " + std::to_string(cy) + " M" + std::to_string(cx) +
                             " " + std::to_string(cy - cross) + " L" + std::to_string(cx) + " " +
                             std::to_string(cy + cross);
  // Both strokes below use this same path, which keeps the white line centred on its dark edge.
  const std::string paths = brackets + centre;
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + w + " " + h + "\" width=\"" + w +
                    "\" height=\"" + h + "\">";
  // A dark edge under the white lines, so the frame reads over snow as over night.
  svg += "<path d=\"" + paths + "\" fill=\"none\" stroke=\"#1d3f66\" stroke-opacity=\"0.6\" stroke-width=\"" +
         std::to_string(stroke * 1.8) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
  // Must follow the dark stroke, which is 1.8 times as wide and would otherwise cover it. At a
  // stroke of 16.8 the dark one is 30.24, leaving 6.72 visible on each side.
  svg += "<path d=\"" + paths + "\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"" + std::to_string(stroke) +
         "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
  svg += "</svg>";
  return RasteriseSvg(svg, width, height);
}

// Sets ten four-pointed stars on a ring in a 256-unit square and leaves the middle empty.
plat::Image ControlIcon::Sparkles(int size) {
  std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 256 256\" width=\"256\" height=\"256\">";
  // An even count lets large and small stars alternate all the way round; an odd one would put two
  // large stars side by side where the ring closes.
  constexpr int kStars = 10;
  for (int i = 0; i < kStars; ++i) {
    // Steps of 36 degrees, the whole ring turned by 0.3 radians (about 17 degrees). Star 0 lands
    // near (227, 159), a little below the right-hand side.
    const double a = 2 * std::numbers::pi * i / kStars + 0.3;
    // The large stars sit further out: 104 plus a tip of 16 reaches 120, which with the outline
    // still fits in the half width of 128. The small ones reach 94.
    const double r = i % 2 == 0 ? 104 : 84;
    const double x = 128 + r * std::cos(a), y = 128 + r * std::sin(a);
    const double s = i % 2 == 0 ? 16 : 10;
    auto p = [&](double dx, double dy) { return std::to_string(x + dx) + " " + std::to_string(y + dy) + " "; };
    // Four curves lead from tip to tip, each with the star's centre as its control point, which
    // bends the sides inwards. For s = 16 the curve from the top to the right tip passes (4, -4)
    // from the centre, where a straight side would pass (8, -8).
    const std::string star = "M" + p(0, -s) + "Q" + p(0, 0) + p(s, 0) + "Q" + p(0, 0) + p(0, s) + "Q" + p(0, 0) +
                             p(-s, 0) + "Q" + p(0, 0) + p(0, -s) + "Z";
    // Stars 0, 3, 6 and 9 are white. Counting by three against the sizes' two puts white on large
    // stars (0, 6) and small ones (3, 9) alike.
    svg += "<path d=\"" + star + "\" fill=\"" + std::string(i % 3 == 0 ? "#ffffff" : "#ffe04a") +
           "\" stroke=\"#f5a300\" stroke-width=\"2\" stroke-linejoin=\"round\"/>";
  }
  svg += "</svg>";
  return RasteriseSvg(svg, size, size);
}

// Repeats the shadow, frame and face circles of Document so the disc matches the buttons, with a
// white face left bare in the middle. The frame colour is the blue palette's, written out here, so
// a change to either has to be made in both places.
plat::Image ControlIcon::CountDisc(int size) {
  return RasteriseSvg(R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
    <circle cx="66" cy="68" r="58" fill="#000000" fill-opacity="0.18"/>
    <circle cx="64" cy="64" r="56" fill="#1d64a6"/><circle cx="64" cy="64" r="48" fill="#ffffff"/></svg>)~",
                      size, size);
}

}  // namespace contentgen
