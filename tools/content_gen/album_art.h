#pragma once
// AlbumArt: the pictures of the albums and the cards, in the controls' style (flat, rounded,
// a thick darker frame, no words), drawn as SVG and rasterised by librsvg: the card's back (a
// blue card with a ring of three-toed footprints), the card's face (a cream card in a warm
// frame), the albums' page (a soft paper page on a wooden desk, for a full-screen ground) and
// the loading screen's ground (a morning valley under a big sky) and boxes. Also an animal's silhouette
// for a card not yet found: its portrait filled in one dark blue. Depends on AnimalArt and
// svg_raster.h.

#include "platform/image/image.h"
#include "tools/content_gen/animal_art.h"

namespace contentgen {

class AlbumArt {
 public:
  // 3 : 4 pictures (the cards are 900 x 1200 units).
  static plat::Image CardBack(int width, int height);
  static plat::Image CardFace(int width, int height);
  static plat::Image AlbumPage(int width, int height);
  static plat::Image LoadingGround(int width, int height);
  // A white rounded box with a blue frame, for the loading screen's tip and progress boxes
  // (drawn at their shapes, as they are stretched to them).
  static plat::Image RoundBox(int width, int height);
  // An empty place for a photo on the album's page: a dashed rounded frame with a faint camera.
  static plat::Image PhotoSlot(int width, int height);
  static plat::Image Silhouette(const AnimalArt& animal, int size);
};

}  // namespace contentgen
