// scene_layout's pictures: one texture for every place that shows a picture at once, none kept
// once no place holds it.

#include "frame/screen/scene_layout.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/runtime/paths.h"

namespace {

TEST(SceneLayoutPicture, APictureHeldInOnePlaceIsSharedAndReadAfreshOnceLetGo) {
  plat::Paths::SetGeneratedPath(SAFARI_GENERATED_DIR);
  std::shared_ptr<const plat::Sprite> first = scene_layout::Picture("bt_replay");
  ASSERT_NE(first, nullptr);
  const std::shared_ptr<const plat::Sprite> second = scene_layout::Picture("bt_replay");
  EXPECT_EQ(second, first);  // one texture for both places
  EXPECT_NE(scene_layout::Picture("bt_close"), first);
  const std::weak_ptr<const plat::Sprite> watch = first;
  first.reset();
  EXPECT_FALSE(watch.expired());  // the second place still holds it
  const std::shared_ptr<const plat::Sprite> third = scene_layout::Picture("bt_replay");
  EXPECT_EQ(third, second);
  EXPECT_EQ(scene_layout::Picture("no_such_picture"), nullptr);
}

TEST(SceneLayoutPicture, APictureNoPlaceHoldsIsFreed) {
  plat::Paths::SetGeneratedPath(SAFARI_GENERATED_DIR);
  std::weak_ptr<const plat::Sprite> watch = scene_layout::Picture("bt_star");
  EXPECT_TRUE(watch.expired());  // the cache keeps nothing alive
  const std::shared_ptr<const plat::Sprite> again = scene_layout::Picture("bt_star");
  ASSERT_NE(again, nullptr);
  EXPECT_GT(again->GetTexture()->Width(), 0);
}

}  // namespace
