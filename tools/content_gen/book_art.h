#pragma once
// BookArt: the photo book's covers for a world, 2 pixels a point of the book's 360 x 252
// cover. The front: the world's card (its place and its best-known animal) on the left, on a
// warm ground, and on the right two white photo frames with a camera drawn faintly inside,
// where the book lays the child's first two photos (kPhotoWindows). The back: the world's
// place without its animal between two trails of footprints. No words. Depends on WorldCard,
// AnimalArt, svg_raster.h and image_compose.h.

#include <string_view>

#include "platform/image/image.h"
#include "tools/content_gen/animal_art.h"

namespace contentgen {

class BookArt {
 public:
  static constexpr int kWidth = 720;
  static constexpr int kHeight = 504;
  // The photo windows of the front cover, in cover points from its top left (left, top,
  // width, height); the photos (700 x 450) fill them. collection/cadeau_pdf_photos.cpp places
  // the photos there.
  static constexpr float kPhotoWindows[2][4] = {{226, 34, 120, 77}, {226, 141, 120, 77}};

  static plat::Image Front(std::string_view world, const AnimalArt* animal);
  static plat::Image Back(std::string_view world);
};

}  // namespace contentgen
