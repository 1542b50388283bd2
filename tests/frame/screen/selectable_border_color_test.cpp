/*
 * Checks that selecting a tile recolours its border and moves it last among its siblings, and that
 * a colour set for the current state shows without another selection.
 */
#include "frame/screen/selectable_border_color.h"

#include <gtest/gtest.h>

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_image.h"

namespace {

// Exact comparison is enough, as the colours are assigned and not computed.
bool Same(plat::Color a, plat::Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(SelectableBorderColorTest, SelectionRecoloursAndReordersTheTile) {
  plat::Runtime rt;
  plat::Object* grid = rt.CreateObject("grid");
  plat::Object* first = rt.CreateObject("first", grid);
  plat::Object* tile = rt.CreateObject("tile", grid);
  plat::Object* last = rt.CreateObject("last", grid);
  auto* border = rt.CreateObject("border", tile)->AddComponent<plat::UiImage>();
  auto* item = tile->AddComponentWith<SelectableBorderColor>([&](SelectableBorderColor& s) { s._borderImage = border; });

  item->Select();
  EXPECT_TRUE(Same(border->color, {0, 1, 0, 1}));
  EXPECT_EQ(tile->SiblingIndex(), 2) << "drawn over its siblings";
  item->SetSelectedColor({1, 0, 0, 1});
  EXPECT_TRUE(Same(border->color, {1, 0, 0, 1})) << "a new colour shows at once";

  item->Deselect();
  EXPECT_TRUE(Same(border->color, {1, 1, 1, 1}));
  // Deselecting sends the tile to the front of the list, not back to its former index 1, so the
  // sibling named first ends at 1.
  EXPECT_EQ(tile->SiblingIndex(), 0);
  item->SetDefaultColor({0, 0, 1, 1});
  EXPECT_TRUE(Same(border->color, {0, 0, 1, 1}));
  EXPECT_EQ(first->SiblingIndex(), 1);
  EXPECT_EQ(last->SiblingIndex(), 2);
}

}  // namespace
