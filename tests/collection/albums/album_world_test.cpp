// The albums' free play: the variation after the last one played, in rotation, a stored value
// out of range starting again at the first.

#include "collection/albums/album_world.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(AlbumWorldTest, FreePlayTakesTheNextVariationInRotation) {
  struct Case {
    int32_t last, count, next;
  };
  for (const Case& c : std::vector<Case>{{-1, 3, 0}, {0, 3, 1}, {1, 3, 2}, {2, 3, 0}, {7, 3, 0}, {-5, 3, 0}, {0, 1, 0}})
    EXPECT_EQ(AlbumWorld::NextVariation(c.last, c.count), c.next) << c.last << " of " << c.count;
}

}  // namespace
