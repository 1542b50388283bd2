/*
 * Builds an avatar in two layers: an SVG disc rasterised at the asked size, then the animal's card
 * head drawn over it. The disc follows from the index alone, so the caller must pass the animal
 * and the index that belong together.
 */
#include "tools/content_gen/avatar_picture.h"

#include "tools/content_gen/image_compose.h"
#include "tools/content_gen/svg_raster.h"

namespace contentgen {

const std::vector<std::string>& AvatarAnimals() {
  static const std::vector<std::string> animals = {"dino_trex",         "dino_triceratops", "dino_parasaurolophus",
                                                   "dino_pachycephalosaurus", "dino_pteranodon", "dino_corythosaurus"};
  return animals;
}

plat::Image AvatarPicture(const AnimalArt& animal, int index, int size) {
  // Face colour and frame colour of each disc, far apart so six profiles tell apart.
  static const char* const kDiscs[][2] = {{"#9fd8ff", "#3f86c0"}, {"#ffb3c8", "#c05477"}, {"#b8efa6", "#4f9a3c"},
                                          {"#ffe38a", "#c29a1e"}, {"#d7c2ff", "#7654c0"}, {"#ffc79a", "#c0703a"}};
  // The cast keeps the subscript in 0..5 for any int: 7 takes disc 1, and -1 wraps to 4294967295,
  // which takes disc 3.
  const auto& disc = kDiscs[static_cast<unsigned>(index) % 6];
  const std::string svg = std::string(R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">)") +
                          "<circle cx=\"64\" cy=\"64\" r=\"60\" fill=\"" + disc[1] + "\"/>" +
                          "<circle cx=\"64\" cy=\"64\" r=\"52\" fill=\"" + disc[0] + "\"/>" +
                          R"(<ellipse cx="64" cy="102" rx="34" ry="6" fill="#000000" fill-opacity="0.15"/></svg>)";
  plat::Image picture = RasteriseSvg(svg, size, size);
  if (picture.Width() == 0) return picture;
  // The head's square in whole pixels: size 256 gives 189, set 33 in from each edge.
  const int face = size * 74 / 100;
  DrawOver(picture, animal.CardHead(face), (size - face) / 2, (size - face) / 2);
  return picture;
}

}  // namespace contentgen
