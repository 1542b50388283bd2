// The worlds' background pictures as the game loads them: every picture a world template
// names (by day, at sunset, at night) is drawn at its size, opaque where nothing lies behind
// it, with one outline for its three times of day; the sky warms at sunset and is a deep blue
// at night, dark but not black; the guide's six frames differ.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/world_templates.h"
#include "platform/image/image_file.h"
#include "platform/runtime/file_util.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = SAFARI_CONTENT_DIR;
const fs::path kSprites = fs::path(SAFARI_GENERATED_DIR) / "sprites";

struct Size {
  int width, height;
};

// The size each kind of background picture is drawn at (the templates scale them to their
// world size), and the share of its rows, from the bottom, that must be wholly opaque: the
// far layer is the back of everything; a zone background covers the screen's bottom quarter
// where the far layer does not reach; the near layer's ground runs along the bottom.
struct KindRule {
  Size size;
  double opaqueRows;
};
const std::map<std::string, KindRule> kKinds = {
    {"far_background", {{512, 256}, 1.0}},
    {"zone_background", {{512, 256}, 0.3}},
    {"near_background", {{512, 64}, 0.25}},
    {"sun", {{128, 128}, 0.0}},
};

struct Manifested {
  std::string kind;
  Size size;
};

std::map<std::string, Manifested> Manifest() {
  std::map<std::string, Manifested> pictures;
  const nlohmann::json manifest =
      nlohmann::json::parse(plat::ReadWholeFile((kSprites / "manifest.json").string()).value_or(""), nullptr, false);
  if (!manifest.is_array()) return pictures;
  for (const nlohmann::json& entry : manifest)
    pictures[entry.value("key", std::string())] = {entry.value("kind", std::string()),
                                                   {entry.value("width", 0), entry.value("height", 0)}};
  return pictures;
}

std::vector<WorldTemplate> Templates() {
  std::vector<WorldTemplate> templates;
  for (const auto& entry : fs::recursive_directory_iterator(kContent / "worlds")) {
    if (entry.path().extension() != ".json") continue;
    const auto text = plat::ReadWholeFile(entry.path().string());
    auto parsed = text ? WorldTemplates::ParseWorldTemplate(*text, entry.path().string()) : std::nullopt;
    if (parsed) templates.push_back(std::move(*parsed));
  }
  return templates;
}

plat::Image Picture(const std::string& key) { return plat::ImageFile::Load((kSprites / (key + ".png")).string()); }

struct Mean {
  double r = 0, g = 0, b = 0;
  double Brightness() const { return (r + g + b) / 3; }
};

// The mean colour of the rows from `from` to `to` (shares of the height from the top).
Mean MeanOfRows(const plat::Image& image, double from, double to) {
  Mean m;
  int n = 0;
  for (int y = static_cast<int>(image.Height() * (1 - to)); y < static_cast<int>(image.Height() * (1 - from)); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      const plat::Color32 c = image.GetPixel(x, y);
      m.r += c.r;
      m.g += c.g;
      m.b += c.b;
      ++n;
    }
  if (n > 0) m = {m.r / n, m.g / n, m.b / n};
  return m;
}

class WorldBackgrounds : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kSprites / "manifest.json"))
      GTEST_SKIP() << "the pictures are not drawn (build safari_placeholder_pictures)";
  }
};

TEST_F(WorldBackgrounds, EveryPictureTheWorldsNameIsDrawnAtItsSizeAndOpaqueWhereNothingIsBehind) {
  const std::map<std::string, Manifested> manifest = Manifest();
  std::set<std::string> keys;
  for (const WorldTemplate& world : Templates())
    for (const WorldLayer& layer : world.layers)
      for (const WorldLayerPicture& picture : layer.pictures)
        for (const std::string& key : {picture.sprite, picture.sunset, picture.night})
          if (!key.empty()) keys.insert(key);
  // Five worlds, each with a far, three zone and a near picture at three times of day; the sun.
  EXPECT_GE(keys.size(), 5u * 5u * 3u + 2u);
  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    const auto found = manifest.find(key);
    ASSERT_NE(found, manifest.end());
    const auto rule = kKinds.find(found->second.kind);
    ASSERT_NE(rule, kKinds.end()) << found->second.kind;
    const plat::Image image = Picture(key);
    ASSERT_EQ(image.Width(), rule->second.size.width);
    ASSERT_EQ(image.Height(), rule->second.size.height);
    EXPECT_EQ(found->second.size.width, image.Width());
    EXPECT_EQ(found->second.size.height, image.Height());
    const int rows = static_cast<int>(image.Height() * rule->second.opaqueRows);
    int holes = 0;
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < image.Width(); ++x) holes += image.GetPixel(x, y).a < 255 ? 1 : 0;
    EXPECT_EQ(holes, 0);
  }
}

TEST_F(WorldBackgrounds, TheThreeTimesOfDayShareTheirOutline) {
  for (const WorldTemplate& world : Templates())
    for (const WorldLayer& layer : world.layers)
      for (const WorldLayerPicture& picture : layer.pictures) {
        const plat::Image day = Picture(picture.sprite);
        for (const std::string& key : {picture.sunset, picture.night}) {
          if (key.empty()) continue;
          SCOPED_TRACE(key);
          const plat::Image variant = Picture(key);
          ASSERT_EQ(variant.Width(), day.Width());
          ASSERT_EQ(variant.Height(), day.Height());
          int different = 0;
          for (int y = 0; y < day.Height(); ++y)
            for (int x = 0; x < day.Width(); ++x)
              different += std::abs(day.GetPixel(x, y).a - variant.GetPixel(x, y).a) > 8 ? 1 : 0;
          // Laid over the day picture, a variant hides it wholly: no edge of the day one shows.
          EXPECT_LE(different, day.Width() * day.Height() / 500);
        }
      }
}

// The sky is read on the far picture between 40 % and 55 % of its height from the top: under
// the top of the screen and above the mountains.
constexpr double kSkyFrom = 0.40, kSkyTo = 0.55;

TEST_F(WorldBackgrounds, TheSkyWarmsAtSunsetAndIsDeepBlueAtNight) {
  for (const char* world : {"dino", "dinodeux", "dinotrois", "dinoquatre", "dinocinq"}) {
    SCOPED_TRACE(world);
    const std::string far = std::string(world) + "_bg_far";
    const Mean day = MeanOfRows(Picture(far), kSkyFrom, kSkyTo);
    const Mean sunset = MeanOfRows(Picture(far + "_sunset"), kSkyFrom, kSkyTo);
    const Mean night = MeanOfRows(Picture(far + "_night"), kSkyFrom, kSkyTo);
    // By day a bright blue sky.
    EXPECT_GT(day.b, day.r + 40);
    EXPECT_GT(day.Brightness(), 150);
    // At sunset the red rises over the blue by at least 60 more than by day.
    EXPECT_GT(sunset.r - sunset.b, day.r - day.b + 60);
    // At night blue leads, dark but at least 25 above black.
    EXPECT_GT(night.b, night.r + 20);
    EXPECT_GT(night.b, night.g + 10);
    EXPECT_GT(night.Brightness(), 25);
    EXPECT_LT(night.Brightness(), 90);
  }
}

TEST_F(WorldBackgrounds, TheNightGroundIsBlueAndFaintlyVisible) {
  for (const char* world : {"dino", "dinodeux", "dinotrois", "dinoquatre", "dinocinq"})
    for (const char* zone : {"left", "center", "right"}) {
      const std::string key = std::string(world) + "_bg_" + zone;
      SCOPED_TRACE(key);
      // The ground: the bottom 30 % of the zone background.
      const Mean day = MeanOfRows(Picture(key), 0.7, 1.0);
      const Mean night = MeanOfRows(Picture(key + "_night"), 0.7, 1.0);
      EXPECT_GT(night.b, night.r);
      EXPECT_GT(night.Brightness(), 25);
      EXPECT_LT(night.Brightness(), day.Brightness() * 0.6);
    }
}

TEST_F(WorldBackgrounds, TheGuidesSixFramesAreEachTheirOwn) {
  std::vector<plat::Image> frames;
  for (int f = 0; f < 6; ++f) frames.push_back(Picture("sunny_" + std::to_string(f)));
  for (size_t a = 0; a < frames.size(); ++a)
    for (size_t b = a + 1; b < frames.size(); ++b) {
      ASSERT_EQ(frames[a].Width(), frames[b].Width());
      int different = 0;
      for (int y = 0; y < frames[a].Height(); ++y)
        for (int x = 0; x < frames[a].Width(); ++x) different += frames[a].GetPixel(x, y) == frames[b].GetPixel(x, y) ? 0 : 1;
      // At least the mouth or the eyes: some 150 pixels of a 256 px frame.
      EXPECT_GT(different, 150) << a << " " << b;
    }
}

}  // namespace
