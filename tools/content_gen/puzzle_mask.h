#pragma once
// PuzzleMask: the outline picture of one jigsaw piece, white with the piece's coverage as alpha,
// drawn from its layout (content/puzzles, read by PuzzleLayouts): the cell, with a round tab
// added on every edge marked 1 and the neighbour's tab taken out on every edge marked -1.
// Depends on the camera's layout records and plat::Image.
//
// Coverage is sampled 4 x 4 per pixel in layout units on the grid the whole layout shares, and
// a tab and the hole it fits are the same disc, so two neighbours' masks add up to exactly one
// along their seam.

#include "camera/puzzle_layouts.h"
#include "platform/image/image.h"

namespace contentgen {

// The mask of `piece`, (size x maskPixelsPerUnit) pixels, row 0 at the bottom.
plat::Image PuzzleMask(const PuzzleLayout& layout, const PuzzlePieceLayout& piece);

}  // namespace contentgen
