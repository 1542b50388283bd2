#pragma once
// AvatarPicture: a profile's avatar, one dinosaur's face (its card head, drawn from the animal
// table) on a round pastel disc with a thick rounded frame; no words. Depends on AnimalArt,
// svg_raster.h and image_compose.h.

#include <string>
#include <vector>

#include "platform/image/image.h"
#include "tools/content_gen/animal_art.h"

namespace contentgen {

// The six animals of the avatars, in avatar order, as "<world>_<name>" ("dino_trex").
const std::vector<std::string>& AvatarAnimals();
// Avatar `index` (0..5: its disc's colour) with `animal`'s face, on a size x size picture.
plat::Image AvatarPicture(const AnimalArt& animal, int index, int size);

}  // namespace contentgen
