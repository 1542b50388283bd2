#pragma once
// PictureSheet: a review page of pictures laid out in a grid of square cells, each picture
// scaled down to fit its cell when larger and centred in it, on a pale checked ground (or a
// night-blue one, to see what reads at night). Depends on plat::Image and image_compose.h.

#include <vector>

#include "platform/image/image.h"

namespace contentgen {

struct SheetRow {
  std::vector<plat::Image> pictures;
  bool night = false;
};

// Each row starts a new line of cells, and wraps after `columns` cells.
plat::Image PictureSheet(const std::vector<SheetRow>& rows, int cell, int columns);

}  // namespace contentgen
