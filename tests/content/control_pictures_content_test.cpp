// The pictures of the controls and of the screens around the animals, drawn at build time:
// every button picture the scenes' code names is drawn, each picture at least at the size its
// screen shows it, every control one pictogram in its button's two colours (no word or other
// ink on it), the flags, the avatars and the world cards each distinct from the others, and
// the lamp glowing, and every animal's silhouette (on the back of its card not yet found) in one flat colour.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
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

plat::Image Load(const std::string& key) { return plat::ImageFile::Load((kSprites / (key + ".png")).string()); }

// Share of the pixels (of those with any colour) at which two pictures of one size differ.
double Difference(const plat::Image& a, const plat::Image& b) {
  int differing = 0, seen = 0;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      const plat::Color32 p = a.GetPixel(x, y), q = b.GetPixel(x, y);
      if (p.a == 0 && q.a == 0) continue;
      ++seen;
      const int d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) + std::abs(p.a - q.a);
      differing += d > 60 ? 1 : 0;
    }
  return seen ? static_cast<double>(differing) / seen : 0.0;
}

TEST(ControlPictures, EveryButtonPictureTheScenesNameIsDrawn) {
  // The scenes' code, where the button pictures are named by their keys.
  const fs::path source = kContent.parent_path();
  std::set<std::string> named;
  for (const char* folder : {"app", "camera", "collection", "frame", "game", "menus", "services"}) {
    for (const auto& entry : fs::recursive_directory_iterator(source / folder)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      const std::string text = plat::ReadWholeFile(entry.path().string()).value_or("");
      // Each quoted "bt_<lower case and underscores>".
      for (size_t at = text.find("\"bt_"); at != std::string::npos; at = text.find("\"bt_", at + 1)) {
        size_t end = at + 4;
        while (end < text.size() && (std::islower(static_cast<unsigned char>(text[end])) || text[end] == '_')) ++end;
        if (end < text.size() && text[end] == '"' && end > at + 4) named.insert(text.substr(at + 1, end - at - 1));
      }
    }
  }
  ASSERT_GT(named.size(), 15u);
  for (const char* expected : {"bt_home", "bt_play", "bt_share", "bt_camera", "bt_shutter", "bt_lamp", "bt_puzzle",
                               "bt_previous", "bt_next", "bt_trash", "bt_settings", "bt_gift", "bt_close", "bt_replay"})
    EXPECT_TRUE(named.contains(expected)) << expected;
  for (const std::string& name : named) EXPECT_TRUE(fs::is_regular_file(kSprites / (name + ".png"))) << name;
}

TEST(ControlPictures, EachPictureIsAtLeastTheSizeItsScreenShows) {
  struct Case {
    std::string key;
    int width, height;
  };
  std::vector<Case> cases = {{"viewfinder", 560, 360},      {"fx_sparkles", 256, 256},  {"menu_background", 1024, 576},
                             {"bubble_text", 600, 240},     {"badge_news", 128, 128},   {"card_back", 300, 400},
                             {"card_face", 300, 400},       {"album_page", 1024, 768},  {"loading_background", 1024, 768},
                             {"loading_tips", 750, 110},    {"loading_box", 650, 180}};
  for (const char* name : {"home", "play", "share", "camera", "shutter", "lamp", "puzzle", "previous", "next", "trash",
                           "settings", "gift", "close", "replay", "album_photo", "album_cards", "download", "news", "add"})
    cases.push_back({std::string("bt_") + name, 256, 256});
  for (int i = 0; i < 6; ++i) cases.push_back({"avatar_" + std::to_string(i), 256, 256});
  for (const char* world : {"dino", "dinodeux", "dinotrois", "dinoquatre", "dinocinq"}) {
    cases.push_back({std::string("worldmenu_") + world, 256, 256});
    // Two pixels a point of the book's 360 x 252 cover.
    cases.push_back({std::string("book_cover_") + world, 720, 504});
    cases.push_back({std::string("book_back_") + world, 720, 504});
  }
  for (int n = 1; n <= 2; ++n)
    for (int f = 0; f < 3; ++f) cases.push_back({"cameraman" + std::to_string(n) + "_" + std::to_string(f), 256, 256});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const plat::Image picture = Load(c.key);
    ASSERT_FALSE(picture.Empty());
    EXPECT_GE(picture.Width(), c.width);
    EXPECT_GE(picture.Height(), c.height);
  }
}

// Inside a control's face only its two colours show (the face's and the pictogram's white),
// with their soft edges: no third ink, as a written word or a stray mark would add.
TEST(ControlPictures, EachControlIsOnePictogramInItsButtonsTwoColours) {
  for (const auto& entry : fs::directory_iterator(kSprites)) {
    const std::string name = entry.path().stem().string();
    if (!name.starts_with("bt_") || entry.path().extension() != ".png") continue;
    if (name.ends_with("_glow")) continue;  // the light around a control, not a control
    SCOPED_TRACE(name);
    const plat::Image icon = plat::ImageFile::Load(entry.path().string());
    ASSERT_FALSE(icon.Empty());
    const int size = icon.Width();
    const double centre = (size - 1) / 2.0;
    // The face's colour: read just inside the frame at the bottom, where no pictogram reaches.
    const plat::Color32 face = icon.GetPixel(size / 2, static_cast<int>(size * 0.16));
    int inside = 0, other = 0, white = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        if (std::hypot(x - centre, y - centre) > size * 0.34) continue;
        const plat::Color32 p = icon.GetPixel(x, y);
        ++inside;
        const auto near = [&](plat::Color32 c) {
          return std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 60;
        };
        if (near({255, 255, 255, 255})) {
          ++white;
        } else if (!near(face)) {
          // A soft edge lies between the two: its colour on the line from the face to white.
          const double t = (p.r + p.g + p.b - face.r - face.g - face.b) / (765.0 - face.r - face.g - face.b + 1e-9);
          const auto mix = [&](int f) { return f + t * (255 - f); };
          const double off = std::abs(p.r - mix(face.r)) + std::abs(p.g - mix(face.g)) + std::abs(p.b - mix(face.b));
          other += off > 60 ? 1 : 0;
        }
      }
    EXPECT_GT(white, inside / 20) << "no pictogram";
    EXPECT_LT(other, inside / 25) << other << " of " << inside << " pixels in a third colour";
  }
}

// The lamp reads on the night's dark blue: a glowing halo around its button (other controls
// end at their frame) and a white bulb.
TEST(ControlPictures, TheLampGlowsAroundItsButton) {
  const auto haloOf = [](const plat::Image& icon) {
    const int size = icon.Width();
    const double centre = (size - 1) / 2.0;
    int ring = 0, glowing = 0;
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const double r = std::hypot(x - centre, y - centre) / size;
        if (r < 0.455 || r > 0.475) continue;
        ++ring;
        const plat::Color32 p = icon.GetPixel(x, y);
        glowing += (p.a > 40 && p.r > 220 && p.g > 200) ? 1 : 0;
      }
    return ring ? static_cast<double>(glowing) / ring : 0.0;
  };
  EXPECT_GT(haloOf(Load("bt_lamp")), 0.9);
  EXPECT_LT(haloOf(Load("bt_camera")), 0.1);
}

TEST(ControlPictures, FlagsAvatarsAndWorldCardsTellApart) {
  const std::vector<std::vector<std::string>> groups = {
      {"flag_en", "flag_es", "flag_fr", "flag_de", "flag_pt", "flag_it", "flag_ru", "flag_zh-Hans", "flag_ko", "flag_ja"},
      {"avatar_0", "avatar_1", "avatar_2", "avatar_3", "avatar_4", "avatar_5"},
      {"worldmenu_dino", "worldmenu_dinodeux", "worldmenu_dinotrois", "worldmenu_dinoquatre", "worldmenu_dinocinq"},
  };
  for (const auto& group : groups)
    for (size_t i = 0; i < group.size(); ++i)
      for (size_t j = i + 1; j < group.size(); ++j) {
        const plat::Image a = Load(group[i]), b = Load(group[j]);
        ASSERT_FALSE(a.Empty()) << group[i];
        ASSERT_EQ(a.Width(), b.Width()) << group[j];
        EXPECT_GT(Difference(a, b), 0.2) << group[i] << " and " << group[j];
      }
}

TEST(ControlPictures, EveryAnimalHasItsSilhouetteInOneFlatColour) {
  const nlohmann::json table =
      nlohmann::json::parse(plat::ReadWholeFile((kContent / "animals" / "animals.json").string()).value_or(""), nullptr, false);
  ASSERT_TRUE(table.contains("worlds"));
  int animals = 0;
  for (const auto& [world, members] : table["worlds"].items())
    for (const auto& [name, record] : members.items()) {
      const std::string member = world + "_" + name;
      SCOPED_TRACE(member);
      ++animals;
      const plat::Image silhouette = Load(member + "1_silhouette");
      ASSERT_FALSE(silhouette.Empty());
      EXPECT_GE(silhouette.Width(), 256);
      int inked = 0, offColour = 0;
      for (int y = 0; y < silhouette.Height(); ++y)
        for (int x = 0; x < silhouette.Width(); ++x) {
          const plat::Color32 p = silhouette.GetPixel(x, y);
          if (p.a == 0) continue;
          ++inked;
          offColour += (p.r != 22 || p.g != 38 || p.b != 88) ? 1 : 0;
        }
      EXPECT_GT(inked, silhouette.Width() * silhouette.Height() / 20);
      EXPECT_EQ(offColour, 0);
    }
  EXPECT_EQ(animals, 120);
}

}  // namespace
