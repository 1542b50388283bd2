/*
 * Turns a card's key into a framed picture by way of an SVG text assembled from constant scene
 * tables. SceneOf picks the table, SceneSvg wraps it in sky, shadow, frame and rounded clip, and
 * Draw rasterises that text and lays the animal's portrait over the pixels. AnimalOf reads the
 * same tables, so a caller can learn which animal belongs to a card before calling Draw, which
 * uses the one it is given without comparing it to the card.
 */
#include "tools/content_gen/world_card.h"

#include "tools/content_gen/image_compose.h"
#include "tools/content_gen/svg_raster.h"

namespace contentgen {
namespace {

// The strings go into the SVG text unescaped, so a stray quote or an unclosed tag in one of them
// would break the whole document.
struct Scene {
  const char* animal;
  const char* skyTop;
  const char* skyBottom;
  const char* frame;
  const char* landscape;  // SVG shapes over the sky, the ground last
};

// Matches the key exactly, case included, and returns null for an unknown one. The tables are
// function statics, so the pointer stays valid after the call.
const Scene* SceneOf(std::string_view card) {
  // Shapes are painted in order, with y growing downwards: the volcano's foot at y 170 disappears
  // behind the first hill, whose edge runs near y 150 to 160. Moving the hills before the volcano
  // would bare its flat base.
  static const Scene kValley{"dino_trex", "#7cc8f2", "#d6f1ff", "#3f7a2c",
                             R"~(<path d="M110 170 L160 70 L176 70 L230 170 Z" fill="#9a6a4a"/>
                                <path d="M160 70 L176 70 L186 92 L150 92 Z" fill="#ff7a2a"/>
                                <circle cx="170" cy="48" r="14" fill="#e8e8ee" fill-opacity="0.8"/>
                                <circle cx="186" cy="30" r="10" fill="#e8e8ee" fill-opacity="0.7"/>
                                <path d="M0 160 Q60 140 128 156 T256 150 L256 256 L0 256 Z" fill="#7cc457"/>
                                <path d="M0 196 Q90 180 256 198 L256 256 L0 256 Z" fill="#5aa83e"/>)~"};
  // The peaks start at x -10 and end at x 260, outside the 256-wide box; the card's clip cuts
  // them, so the range seems to go on past the frame.
  static const Scene kIce{"dinodeux_mammouth", "#9fd4f5", "#eef8ff", "#4a7fae",
                          R"~(<path d="M-10 170 L60 70 L130 170 Z" fill="#c9dcee"/>
                             <path d="M60 70 L78 96 L66 92 L56 100 L44 94 Z" fill="#ffffff"/>
                             <path d="M90 170 L170 56 L260 170 Z" fill="#b3cbe3"/>
                             <path d="M170 56 L192 88 L178 82 L166 92 L150 84 Z" fill="#ffffff"/>
                             <path d="M0 158 Q80 146 160 158 T256 154 L256 256 L0 256 Z" fill="#f4fbff"/>
                             <path d="M0 200 Q120 186 256 204 L256 256 L0 256 Z" fill="#dcebf7"/>)~"};
  // The sand overlaps the water to hide the water's straight lower edge at y 186. The sand's own
  // edge dips to about y 184 on the right, so lowering it by more than 2 units would let the sky
  // show through.
  static const Scene kLake{"dinotrois_ankylosaurus", "#6fc3ef", "#d2f0ff", "#2f6f8f",
                           R"~(<circle cx="200" cy="52" r="22" fill="#ffe066"/>
                              <path d="M0 120 L256 120 L256 186 L0 186 Z" fill="#3ba7d8"/>
                              <path d="M20 140 Q36 132 52 140 M120 150 Q136 142 152 150 M190 134 Q206 126 222 134"
                                    stroke="#bfe9ff" stroke-width="5" fill="none" stroke-linecap="round"/>
                              <path d="M0 176 Q70 164 140 178 T256 174 L256 256 L0 256 Z" fill="#f0d58c"/>
                              <path d="M0 214 Q100 200 256 216 L256 256 L0 256 Z" fill="#e2c273"/>)~"};
  // Each crown follows its trunk so that it covers the trunk's top: the first circle reaches down
  // to y 110, while its trunk starts at y 86.
  static const Scene kForest{"dinoquatre_diplodocus", "#8fd3f0", "#e2f6ff", "#2f6a2a",
                             R"~(<rect x="24" y="86" width="14" height="80" rx="5" fill="#7a5232"/>
                                <circle cx="31" cy="80" r="30" fill="#3f9a3a"/>
                                <rect x="206" y="70" width="16" height="96" rx="6" fill="#7a5232"/>
                                <circle cx="214" cy="64" r="36" fill="#2f8a36"/>
                                <rect x="150" y="100" width="10" height="66" rx="4" fill="#7a5232"/>
                                <circle cx="155" cy="96" r="22" fill="#56b045"/>
                                <path d="M0 160 Q80 148 160 162 T256 156 L256 256 L0 256 Z" fill="#6dbb4b"/>
                                <path d="M0 204 Q120 188 256 206 L256 256 L0 256 Z" fill="#4f9c3a"/>)~"};
  static const Scene kMarsh{"dinocinq_nasutoceratops", "#a9dcef", "#f2fbe8", "#4d6b2a",
                            R"~(<circle cx="56" cy="56" r="20" fill="#fff2a0"/>
                               <path d="M0 150 Q80 140 160 152 T256 148 L256 256 L0 256 Z" fill="#8fbf5a"/>
                               <path d="M30 186 Q90 174 150 188 Q110 206 40 200 Z" fill="#6bb8c9"/>
                               <g stroke="#5d8a2e" stroke-width="5" stroke-linecap="round">
                                 <path d="M20 160 L16 120 M30 162 L34 116 M226 158 L222 112 M238 160 L244 122"/>
                               </g>
                               <g fill="#8a5a2e"><ellipse cx="16" cy="118" rx="4" ry="10"/><ellipse cx="222" cy="110" rx="4" ry="10"/></g>
                               <path d="M0 214 Q110 200 256 216 L256 256 L0 256 Z" fill="#6f9f45"/>)~"};
  // The empty animal makes AnimalOf answer with an empty string. Here the ground comes first,
  // because the barn stands on it.
  static const Scene kFarm{"", "#8fd3f0", "#e8f7ff", "#a0522d",
                           R"~(<path d="M0 170 Q128 150 256 170 L256 256 L0 256 Z" fill="#7cc457"/>
                              <rect x="70" y="104" width="116" height="86" fill="#d8443a"/>
                              <path d="M58 110 L128 58 L198 110 Z" fill="#9e2f28"/>
                              <rect x="110" y="136" width="36" height="54" fill="#ffffff"/>
                              <path d="M110 136 L146 190 M146 136 L110 190" stroke="#d8443a" stroke-width="6"/>)~"};
  // The two pages mirror each other about the spine at x 128, so an x on one side becomes 256 - x
  // on the other: 40 pairs with 216, and 84 with 172.
  static const Scene kTales{"", "#c9b6ff", "#f4efff", "#6a4fb0",
                            R"~(<path d="M40 80 Q84 66 128 84 L128 196 Q84 180 40 194 Z" fill="#ffffff" stroke="#6a4fb0" stroke-width="6"
                                     stroke-linejoin="round"/>
                               <path d="M216 80 Q172 66 128 84 L128 196 Q172 180 216 194 Z" fill="#ffffff" stroke="#6a4fb0"
                                     stroke-width="6" stroke-linejoin="round"/>
                               <path d="M172 40 L178 56 L194 58 L182 68 L186 84 L172 75 L158 84 L162 68 L150 58 L166 56 Z"
                                     fill="#ffd23a"/>)~"};
  static const Scene kPet{"", "#ffd1b8", "#fff3ea", "#c0703a",
                          R"~(<ellipse cx="128" cy="160" rx="44" ry="38" fill="#8a5a3a"/>
                             <ellipse cx="76" cy="110" rx="18" ry="24" fill="#8a5a3a"/>
                             <ellipse cx="108" cy="84" rx="18" ry="24" fill="#8a5a3a"/>
                             <ellipse cx="148" cy="84" rx="18" ry="24" fill="#8a5a3a"/>
                             <ellipse cx="180" cy="110" rx="18" ry="24" fill="#8a5a3a"/>)~"};
  static const Scene kStudio{"", "#9fe3d0", "#eafff8", "#2f8f78",
                             R"~(<path d="M128 36 L152 96 L216 98 L166 138 L184 202 L128 166 L72 202 L90 138 L40 98 L104 96 Z"
                                      fill="#ffd23a" stroke="#c9951a" stroke-width="8" stroke-linejoin="round"/>
                                <circle cx="110" cy="118" r="7" fill="#3a2a10"/><circle cx="146" cy="118" r="7" fill="#3a2a10"/>
                                <path d="M108 140 Q128 156 148 140" stroke="#3a2a10" stroke-width="6" fill="none" stroke-linecap="round"/>)~"};
  // A new card needs its table above and a line here; without the line it gets the plain scene and
  // no animal.
  if (card == "dino") return &kValley;
  if (card == "dinodeux") return &kIce;
  if (card == "dinotrois") return &kLake;
  if (card == "dinoquatre") return &kForest;
  if (card == "dinocinq") return &kMarsh;
  if (card == "game_animal") return &kFarm;
  if (card == "game_conte") return &kTales;
  if (card == "game_pet") return &kPet;
  if (card == "game_marovek") return &kStudio;
  return nullptr;
}

}  // namespace

// An empty result means either an unknown card or one without an animal; the two can't be told
// apart from here.
std::string WorldCard::AnimalOf(std::string_view card) {
  const Scene* scene = SceneOf(card);
  return scene ? scene->animal : "";
}

// Always yields a complete document, since an unknown card falls back to a bare sky in a frame.
// The ids "sky" and "card" defined at the start must match the url() references further down.
std::string WorldCard::SceneSvg(std::string_view card) {
  static const Scene kPlain{"", "#b8e4ff", "#f0faff", "#4a7fae", ""};
  const Scene* found = SceneOf(card);
  const Scene& scene = found ? *found : kPlain;
  std::string svg = R"~(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 256 256" width="256" height="256"><defs>)~";
  svg += "<linearGradient id=\"sky\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\"><stop offset=\"0\" stop-color=\"" +
         std::string(scene.skyTop) + "\"/><stop offset=\"1\" stop-color=\"" + scene.skyBottom + "\"/></linearGradient>";
  // The clip spans 12 to 244 and the frame 4 to 252, which leaves a border of 8 units visible on
  // each side, or 16 pixels when drawn at 512.
  svg += R"~(<clipPath id="card"><rect x="12" y="12" width="232" height="232" rx="36"/></clipPath></defs>)~";
  // Drawn before the opaque frame, the shadow shows mostly as a thin strip below it: it ends at y
  // 254, the frame at y 252.
  svg += R"~(<rect x="8" y="12" width="244" height="242" rx="40" fill="#000000" fill-opacity="0.2"/>)~";
  svg += "<rect x=\"4\" y=\"4\" width=\"248\" height=\"248\" rx=\"42\" fill=\"" + std::string(scene.frame) + "\"/>";
  svg += "<g clip-path=\"url(#card)\"><rect width=\"256\" height=\"256\" fill=\"url(#sky)\"/>" + std::string(scene.landscape) +
         "</g></svg>";
  return svg;
}

// The portrait is added after rasterising, so the SVG's rounded clip doesn't apply to it; only its
// size and position keep it within the card.
plat::Image WorldCard::Draw(std::string_view card, const AnimalArt* animal, int size) {
  plat::Image picture = RasteriseSvg(SceneSvg(card), size, size);
  // An empty picture from the rasteriser is handed back as it is, so the caller can recognise it
  // by its zero width.
  if (animal == nullptr || picture.Width() == 0) return picture;
  // The animal stands on the near ground, filling most of the card.
  const int figure = size * 80 / 100;
  // Integer arithmetic rounds down: a size of 256 gives a figure of 204, 26 pixels from the side
  // and a vertical offset of 15.
  DrawOver(picture, animal->Portrait(figure), (size - figure) / 2, size * 6 / 100);
  return picture;
}

}  // namespace contentgen
