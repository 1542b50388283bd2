// The animals' pictures, drawn from the animal table: every animal of every world has each of
// them, and its walk frames differ from one another (the legs move).

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/image/image_file.h"
#include "platform/runtime/file_util.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = SAFARI_CONTENT_DIR;
const fs::path kSprites = fs::path(SAFARI_GENERATED_DIR) / "sprites";

int DifferentPixels(const plat::Image& a, const plat::Image& b) {
  int different = 0;
  for (int y = 0; y < a.Height() && y < b.Height(); ++y)
    for (int x = 0; x < a.Width() && x < b.Width(); ++x) different += (a.GetPixel(x, y) == b.GetPixel(x, y)) ? 0 : 1;
  return different;
}

TEST(AnimalPictures, EveryAnimalHasItsPicturesAndItsWalkMoves) {
  const nlohmann::json table =
      nlohmann::json::parse(plat::ReadWholeFile((kContent / "animals" / "animals.json").string()).value_or(""), nullptr, false);
  ASSERT_TRUE(table.contains("worlds"));
  int animals = 0;
  for (const auto& [world, members] : table["worlds"].items()) {
    for (const auto& [name, record] : members.items()) {
      const std::string member = world + "_" + name;
      SCOPED_TRACE(member);
      ++animals;
      for (const std::string& key : {member + "1_0", member + "1_1", member + "1_2", member + "1_bulle", member + "1b_body",
                                     member + "1b_head", member + "_yeux", "ico_" + member})
        EXPECT_TRUE(fs::is_regular_file(kSprites / (key + ".png"))) << key;
      const plat::Image first = plat::ImageFile::Load((kSprites / (member + "1_0.png")).string());
      const plat::Image last = plat::ImageFile::Load((kSprites / (member + "1_2.png")).string());
      ASSERT_FALSE(first.Empty());
      EXPECT_GT(DifferentPixels(first, last), 50) << "the walk's frames are the same picture";
    }
  }
  EXPECT_EQ(animals, 120);
}

}  // namespace
