// The animals' pictures, drawn from the animal table: every animal of every world has each of
// them and every frame its target database names, the frames of a walk, wingbeat or stroke
// differ one from the next where the legs, wings or fins are, eating lowers the head, turning
// round shows the body end on, and no two animals of a world share an outline (their
// silhouettes, filled and brought to one height, overlap by less than kMaxOverlap).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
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
      for (const std::string& key : {member + "1_0", member + "1_5", member + "1_9", member + "1_bulle", member + "1b_body",
                                     member + "1b_head", member + "_yeux", "ico_" + member})
        EXPECT_TRUE(fs::is_regular_file(kSprites / (key + ".png"))) << key;
      const plat::Image first = plat::ImageFile::Load((kSprites / (member + "1_0.png")).string());
      const plat::Image last = plat::ImageFile::Load((kSprites / (member + "1_3.png")).string());
      ASSERT_FALSE(first.Empty());
      EXPECT_GT(DifferentPixels(first, last), 50) << "the walk's frames are the same picture";
    }
  }
  EXPECT_EQ(animals, 120);
}

// The box of a picture's opaque pixels (rows from the bottom).
struct Box {
  int x0 = 0, y0 = 0, x1 = -1, y1 = -1;
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};

Box OpaqueBox(const plat::Image& image) {
  Box box{image.Width(), image.Height(), -1, -1};
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x)
      if (image.GetPixel(x, y).a > 128) {
        box.x0 = std::min(box.x0, x);
        box.y0 = std::min(box.y0, y);
        box.x1 = std::max(box.x1, x);
        box.y1 = std::max(box.y1, y);
      }
  return box;
}

// Pixels that differ (in opacity or colour, beyond rounding) between two frames of one size,
// within rows [fromRow, toRow) counted from the bottom.
int DifferentPixelsInRows(const plat::Image& a, const plat::Image& b, int fromRow, int toRow) {
  int different = 0;
  for (int y = std::max(0, fromRow); y < std::min({toRow, a.Height(), b.Height()}); ++y)
    for (int x = 0; x < a.Width() && x < b.Width(); ++x) {
      const plat::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      different += (std::abs(p.a - q.a) > 64 || std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 90) ? 1 : 0;
    }
  return different;
}

// Every target's frames, as its database names them, are there; each cycle's frames (the walk
// "marche", the flight "vole", the swim "nage") differ one from the next, a walk's in the band
// of its legs (the lower third of the figure), a flight's by whole wings; "mange" moves the
// head (its frames differ from standing in the upper part), and the turn ("tourne") shows the
// animal narrower than it stands, seen end on.
TEST(AnimalPictures, EveryAnimationOfEveryTargetHasFramesThatShowIt) {
  const nlohmann::json manifest =
      nlohmann::json::parse(plat::ReadWholeFile((kSprites / "manifest.json").string()).value_or(""), nullptr, false);
  ASSERT_TRUE(manifest.is_array());
  std::set<std::string> keys;
  for (const auto& entry : manifest) keys.insert(entry.value("key", ""));
  int targets = 0, cycles = 0;
  for (const auto& file : fs::directory_iterator(kContent / "targets")) {
    const nlohmann::json database = nlohmann::json::parse(plat::ReadWholeFile(file.path().string()).value_or(""), nullptr, false);
    ASSERT_TRUE(database.contains("dataAsArray")) << file.path();
    for (const auto& target : database["dataAsArray"]) {
      const std::string id = target.value("id", "");
      SCOPED_TRACE(id);
      ++targets;
      std::vector<plat::Image> frames;
      for (const auto& key : target["frames"]) {
        ASSERT_TRUE(keys.count(key.get<std::string>())) << key << " is not in the manifest";
        frames.push_back(plat::ImageFile::Load((kSprites / (key.get<std::string>() + ".png")).string()));
        ASSERT_FALSE(frames.back().Empty()) << key;
        ASSERT_EQ(frames.back().Width(), frames.front().Width()) << key << ": the frames of one animal share one size";
        ASSERT_EQ(frames.back().Height(), frames.front().Height()) << key;
      }
      // Its card, bubble, night eyes and answer icon.
      for (const std::string& key : {id + "1_bulle", id + "1b_body", id + "1b_head", id + "_yeux", "ico_" + id})
        EXPECT_TRUE(keys.count(key)) << key;
      const Box stand = OpaqueBox(frames[0]);
      ASSERT_GT(stand.Width(), 10);
      for (const auto& animation : target["animations"]) {
        const std::string name = animation.value("actionName", "");
        const int start = animation.value("startFrame", 0), end = animation.value("endFrame", 0);
        ASSERT_TRUE(start >= 1 && end >= 1 && start <= static_cast<int>(frames.size()) && end <= static_cast<int>(frames.size()))
            << name;
        const plat::Image& first = frames[static_cast<size_t>(start - 1)];
        if (name == "marche" || name == "vole" || name == "nage") {
          ++cycles;
          EXPECT_GE(std::abs(end - start) + 1, 4) << name << ": a cycle of four steps";
          for (int f = std::min(start, end); f < std::max(start, end); ++f) {
            const plat::Image& a = frames[static_cast<size_t>(f - 1)];
            const plat::Image& b = frames[static_cast<size_t>(f)];
            const Box box = OpaqueBox(a);
            if (name == "vole") {
              EXPECT_GT(DifferentPixelsInRows(a, b, 0, a.Height()), 150) << name << " frame " << f << ": the wings do not beat";
            } else if (name == "marche") {
              EXPECT_GT(DifferentPixelsInRows(a, b, box.y0, box.y0 + box.Height() / 3), 30) << name << " frame " << f << ": the legs do not step";
            } else {
              EXPECT_GT(DifferentPixelsInRows(a, b, 0, a.Height()), 30) << name << " frame " << f << ": the fins do not row";
            }
          }
        }
        if (name == "mange") {
          const plat::Image& eating = first;
          EXPECT_GT(DifferentPixelsInRows(frames[0], eating, 0, frames[0].Height()), 60) << "eating looks like standing";
        }
        if (name == "tourne" || name == "demitour") {
          EXPECT_TRUE(animation.value("isFlip", false)) << name;
          // Seen end on it is narrower; an upright animal (as wide from the front) turns its
          // face to the viewer instead, which changes its upper half.
          const Box turned = OpaqueBox(first);
          const bool narrower = turned.Width() < stand.Width() * 0.8;
          const int faceChanged = DifferentPixelsInRows(frames[0], first, stand.y0 + stand.Height() / 2, frames[0].Height());
          EXPECT_TRUE(narrower || (stand.Height() > stand.Width() && faceChanged > 40))
              << name << ": the turn is not seen end on (" << turned.Width() << " of " << stand.Width() << " wide)";
        }
        if (!animation.value("sound", std::string()).empty()) {
          EXPECT_GT(DifferentPixelsInRows(frames[0], first, 0, frames[0].Height()), 40) << name << ": calling looks like standing";
        }
      }
    }
  }
  EXPECT_EQ(targets, 120);
  EXPECT_EQ(cycles, 117);  // all but the three that sit still (cronopio, darwinius, arthropleura)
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
