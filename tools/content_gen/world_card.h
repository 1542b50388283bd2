#pragma once
// WorldCard: a card of the main menu's carousel. A world's card is a small scene of that world
// (the valley's volcano, the ice age's snowy peaks, the great lake's water, the forest's trees,
// the marsh's reeds) with its best-known animal standing in it, drawn from the animal table; a
// card of the studio's other apps shows its pictogram (a farm, a book of tales, a pet's paw,
// the studio's smiling star). Rounded, framed, no words. Depends on AnimalArt, svg_raster.h and
// image_compose.h.

#include <string>
#include <string_view>

#include "platform/image/image.h"
#include "tools/content_gen/animal_art.h"

namespace contentgen {

class WorldCard {
 public:
  // The animal a world's card shows, as "<world>_<name>"; empty for the other apps' cards.
  static std::string AnimalOf(std::string_view card);
  // The card's scene (without the animal) as an SVG document, viewBox 0 0 256 256.
  static std::string SceneSvg(std::string_view card);
  // The card; animal may be null (the scene alone).
  static plat::Image Draw(std::string_view card, const AnimalArt* animal, int size);
};

}  // namespace contentgen
