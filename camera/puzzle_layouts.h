#pragma once
// PuzzleLayouts: the photo viewer's jigsaw layouts, one per piece count (4, 6, 12, 20, 42),
// read from content/puzzles/Puzzle<count>Pieces.json (written by
// tools/content_puzzles/make_puzzle_layouts.py) and registered as built-in resources under the
// same names. Depends on Piece, the interface (images, canvas groups), touch input's draggable,
// the authored-JSON reader and the generated pictures (the pieces' masks, drawn at build time
// by tools/content_gen).
//
// An instance is the layout's root (a rectangle the photo's size, centred on its origin) with
// one Piece child per piece at its home, so that the complete layout shows the whole photo.
// A piece's object holds its mask image (the piece's outline, taking the touches), its canvas
// group, its Draggable and its Piece; under it the shadow, then the photo.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/runtime/math.h"

namespace plat {
class Object;
}

struct PuzzlePieceLayout {
  int num = 0;
  // The centre of the piece's cell, in layout units from the photo's centre.
  plat::Vector2 home;
  // The piece's rectangle: its cell grown by the tab size on every side.
  plat::Vector2 size;
  // Top, right, bottom, left: 0 straight, 1 a tab sticking out, -1 a hole.
  std::array<int, 4> edges{};
  // Key of the outline picture.
  std::string mask;
};

struct PuzzleLayout {
  std::string name;
  int count = 0;
  int columns = 0;
  int rows = 0;
  plat::Vector2 photoSize;
  // How far a tab reaches out of its cell (layout units).
  float tab = 0;
  float maskPixelsPerUnit = 0.5f;
  std::vector<PuzzlePieceLayout> pieces;
};

class PuzzleLayouts {
 public:
  static constexpr std::array<int, 5> kCounts{4, 6, 12, 20, 42};
  // The shadow's offset from its piece (layout units) and its opacity.
  static constexpr plat::Vector2 kShadowOffset{8.0f, -8.0f};
  static constexpr float kShadowAlpha = 0.35f;

  // "Puzzle" + count + "Pieces".
  static std::string NameOf(int count);
  // Nothing, with a log line naming origin, when the text is no layout (no name, no pieces,
  // a piece count that differs from "count", or a piece without a positive size).
  static std::optional<PuzzleLayout> Parse(std::string_view text, const std::string& origin);
  // Every readable layout of content/puzzles (Paths::ContentPath() when the folder is empty),
  // in file-name order; unreadable files are logged and skipped.
  static std::vector<PuzzleLayout> ReadAll(const std::string& contentFolder = {});
  // Registers every readable layout as a built-in resource by its name; returns how many.
  static int RegisterAll(const std::string& contentFolder = {});
  // Builds an instance under parent (the pieces at home, their masks from the generated
  // pictures: a missing mask is logged and leaves the piece rectangular).
  static plat::Object* Build(const PuzzleLayout& layout, plat::Object* parent);
};
