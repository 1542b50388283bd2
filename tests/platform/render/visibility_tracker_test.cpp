#include "platform/render/visibility_tracker.h"

#include <gtest/gtest.h>

#include "tests/platform/render/render_fixture.h"

namespace {

using namespace rendertest;
using plat::VisibilityChange;

class VisibilityTrackerTest : public ::testing::Test {
 protected:
  plat::DrawItem _a = Item(UnitSprite(SolidTexture(2, 2, kRed)), {1, 1});
  plat::DrawItem _b = Item(UnitSprite(SolidTexture(2, 2, kRed)), {50, 50});
  std::vector<plat::Camera> _cameras = {PixelCamera(8)};
  plat::VisibilityTracker _tracker;

  std::vector<VisibilityChange> Update() {
    const plat::VisibilityProbe probes[] = {{1, &_a}, {2, &_b}};
    return _tracker.Update(probes, _cameras);
  }
};

TEST_F(VisibilityTrackerTest, ReportsEachChangeOnce) {
  EXPECT_EQ(Update(), (std::vector<VisibilityChange>{{1, true}}));
  EXPECT_TRUE(Update().empty()) << "nothing moved, nothing reported";

  _b.transform.position = {6.5f, 6.5f};  // partly inside the view
  _a.transform.position = {-2, 1};       // touches the left edge only: not seen
  EXPECT_EQ(Update(), (std::vector<VisibilityChange>{{1, false}, {2, true}}));
  EXPECT_TRUE(_tracker.IsVisible(2));
  EXPECT_FALSE(_tracker.IsVisible(1));

  _b.enabled = false;
  EXPECT_EQ(Update(), (std::vector<VisibilityChange>{{2, false}}));
}

TEST_F(VisibilityTrackerTest, AnyCameraCountsAndVanishedItemsGoInvisible) {
  plat::Camera far = PixelCamera(8);
  far.position = {50, 50};
  _cameras.push_back(far);
  EXPECT_EQ(Update(), (std::vector<VisibilityChange>{{1, true}, {2, true}}));

  // A camera that does not draw the item's layer does not see it.
  _b.layer = 4;
  _cameras[1].cullingMask = ~(1u << 4);
  EXPECT_EQ(Update(), (std::vector<VisibilityChange>{{2, false}}));

  // Item 1 is no longer offered: it went away while visible.
  const plat::VisibilityProbe onlyB[] = {{2, &_b}};
  EXPECT_EQ(_tracker.Update(onlyB, _cameras), (std::vector<VisibilityChange>{{1, false}}));
}

}  // namespace
