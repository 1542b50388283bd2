// The shipped jigsaw layouts (content/puzzles) and their drawn masks against what the photo
// viewer asks of them: one layout per piece count, each registered under "Puzzle<n>Pieces",
// its pieces numbered 1..n, and the masks placed at the pieces' homes covering the whole photo
// exactly once (neighbours' masks add up to one along every seam, nothing sticks out of the
// photo), with every inner edge carrying a tab.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <vector>

#include "camera/piece.h"
#include "camera/puzzle_layouts.h"
#include "platform/assets/sprite_folder.h"
#include "platform/render/texture.h"
#include "platform/runtime/object.h"
#include "platform/runtime/resources.h"
#include "platform/runtime/runtime.h"

namespace {

const std::filesystem::path kContent = SAFARI_CONTENT_DIR;

TEST(PuzzleLayoutsContentTest, OneLayoutPerCountWithPiecesNumberedInOrder) {
  const std::vector<PuzzleLayout> layouts = PuzzleLayouts::ReadAll(kContent.string());
  ASSERT_EQ(layouts.size(), PuzzleLayouts::kCounts.size());
  std::set<int> counts;
  for (const PuzzleLayout& layout : layouts) {
    counts.insert(layout.count);
    EXPECT_EQ(layout.name, PuzzleLayouts::NameOf(layout.count));
    EXPECT_EQ(layout.columns * layout.rows, layout.count) << layout.name;
    EXPECT_EQ(layout.photoSize.x, 1400.0f) << layout.name;
    EXPECT_EQ(layout.photoSize.y, 900.0f) << layout.name;
    for (std::size_t i = 0; i < layout.pieces.size(); ++i) EXPECT_EQ(layout.pieces[i].num, static_cast<int>(i) + 1);
  }
  EXPECT_EQ(counts, (std::set<int>{4, 6, 12, 20, 42}));

  plat::Runtime rt;
  EXPECT_EQ(PuzzleLayouts::RegisterAll(kContent.string()), 5);
  for (int n : PuzzleLayouts::kCounts) {
    plat::Object* root = plat::Resources::Instantiate(PuzzleLayouts::NameOf(n));
    ASSERT_NE(root, nullptr) << n;
    EXPECT_EQ(static_cast<int>(root->GetComponentsInChildren<Piece>().size()), n);
  }
}

TEST(PuzzleLayoutsContentTest, MasksAtHomeCoverThePhotoExactlyOnce) {
  const plat::SpriteFolder folder(SAFARI_GENERATED_DIR);
  for (const PuzzleLayout& layout : PuzzleLayouts::ReadAll(kContent.string())) {
    const int width = static_cast<int>(std::lround(layout.photoSize.x * layout.maskPixelsPerUnit));
    const int height = static_cast<int>(std::lround(layout.photoSize.y * layout.maskPixelsPerUnit));
    // The summed coverage of every photo pixel, plus what falls outside the photo.
    std::vector<int> coverage(static_cast<std::size_t>(width * height), 0);
    int outside = 0;
    int tabs = 0;
    for (const PuzzlePieceLayout& piece : layout.pieces) {
      for (int e : piece.edges) tabs += e;
      const auto mask = folder.LoadSprite(piece.mask);
      ASSERT_TRUE(mask) << piece.mask;
      const plat::RectInt r = mask->TextureRect();
      ASSERT_EQ(r.width, static_cast<int>(std::lround(piece.size.x * layout.maskPixelsPerUnit))) << piece.mask;
      ASSERT_EQ(r.height, static_cast<int>(std::lround(piece.size.y * layout.maskPixelsPerUnit))) << piece.mask;
      const int x0 = static_cast<int>(
          std::lround((piece.home.x - piece.size.x * 0.5f + layout.photoSize.x * 0.5f) * layout.maskPixelsPerUnit));
      const int y0 = static_cast<int>(
          std::lround((piece.home.y - piece.size.y * 0.5f + layout.photoSize.y * 0.5f) * layout.maskPixelsPerUnit));
      for (int j = 0; j < r.height; ++j)
        for (int i = 0; i < r.width; ++i) {
          const int a = mask->GetTexture()->GetPixel(r.x + i, r.y + j).a;
          const int x = x0 + i, y = y0 + j;
          if (x < 0 || y < 0 || x >= width || y >= height)
            outside += a;
          else
            coverage[static_cast<std::size_t>(y * width + x)] += a;
        }
    }
    EXPECT_EQ(outside, 0) << layout.name;
    // Every tab sticks out of one piece into its neighbour's hole.
    EXPECT_EQ(tabs, 0) << layout.name;
    int wrong = 0;
    for (int c : coverage) wrong += std::abs(c - 255) > 2 ? 1 : 0;
    EXPECT_EQ(wrong, 0) << layout.name;
  }
}

TEST(PuzzleLayoutsContentTest, EveryInnerEdgeHasATab) {
  for (const PuzzleLayout& layout : PuzzleLayouts::ReadAll(kContent.string())) {
    for (const PuzzlePieceLayout& piece : layout.pieces) {
      const int c = (piece.num - 1) % layout.columns, r = (piece.num - 1) / layout.columns;
      const bool inner[4] = {r > 0, c < layout.columns - 1, r < layout.rows - 1, c > 0};
      for (int e = 0; e < 4; ++e)
        EXPECT_EQ(piece.edges[static_cast<std::size_t>(e)] != 0, inner[e]) << layout.name << " piece " << piece.num;
    }
  }
}

}  // namespace
