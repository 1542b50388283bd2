// The animals' pictures, drawn from the animal table: every animal of every world has each of
// them, its walk frames differ from one another (the legs move), and no two animals of a world
// share an outline (their silhouettes, filled and brought to one height, overlap by less than
// kMaxOverlap).

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/image/image_file.h"
#include "platform/runtime/file_util.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = SAFARI_CONTENT_DIR;
const fs::path kSprites = fs::path(SAFARI_GENERATED_DIR) / "sprites";

constexpr int kGrid = 64;
constexpr double kMaxOverlap = 0.9;

// The figure's silhouette: its opaque pixels, cropped to them and scaled (keeping their shape)
// into a kGrid square from its bottom-left corner.
std::vector<bool> Silhouette(const plat::Image& image) {
  int x0 = image.Width(), y0 = image.Height(), x1 = -1, y1 = -1;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.GetPixel(x, y).a > 128) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
      }
  std::vector<bool> grid(kGrid * kGrid, false);
  if (x1 < x0) return grid;
  const double scale = static_cast<double>(kGrid) / std::max(y1 - y0 + 1, x1 - x0 + 1);
  for (int gy = 0; gy < kGrid; ++gy)
    for (int gx = 0; gx < kGrid; ++gx) {
      const int x = x0 + static_cast<int>(gx / scale), y = y0 + static_cast<int>(gy / scale);
      if (x <= x1 && y <= y1) grid[static_cast<size_t>(gy * kGrid + gx)] = image.GetPixel(x, y).a > 128;
    }
  return grid;
}

double Overlap(const std::vector<bool>& a, const std::vector<bool>& b) {
  int both = 0, either = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    both += a[i] && b[i];
    either += a[i] || b[i];
  }
  return either ? static_cast<double>(both) / either : 1.0;
}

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

TEST(AnimalPictures, NoTwoAnimalsOfAWorldShareAnOutline) {
  const nlohmann::json table =
      nlohmann::json::parse(plat::ReadWholeFile((kContent / "animals" / "animals.json").string()).value_or(""), nullptr, false);
  for (const auto& [world, members] : table["worlds"].items()) {
    std::vector<std::pair<std::string, std::vector<bool>>> outlines;
    for (const auto& [name, record] : members.items()) {
      const plat::Image frame = plat::ImageFile::Load((kSprites / (world + "_" + name + "1_0.png")).string());
      ASSERT_FALSE(frame.Empty()) << name;
      outlines.emplace_back(world + "_" + name, Silhouette(frame));
    }
    for (size_t i = 0; i < outlines.size(); ++i)
      for (size_t j = i + 1; j < outlines.size(); ++j)
        EXPECT_LT(Overlap(outlines[i].second, outlines[j].second), kMaxOverlap)
            << outlines[i].first << " and " << outlines[j].first << " share an outline";
  }
}

}  // namespace
