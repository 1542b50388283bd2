/*
 * Checks how sprites and sprite lists are found among generated pictures, manifests, folders and
 * json lists. Each test writes its files first, starts the loads together and steps one frame,
 * after which the handles hold sprites or a failure. Names, sizes and order in the results show
 * which source was used.
 */
#include <gtest/gtest.h>

#include "platform/assets/assets.h"
#include "platform/runtime/log.h"
#include "tests/platform/assets/asset_fixture.h"

using namespace plat;

namespace {

using SpriteSources = testsupport::AssetFixture;

}  // namespace

TEST_F(SpriteSources, ASpriteTakesItsPivotAndScaleFromTheGeneratorsManifest) {
  WritePng(Generated() / "sprites" / "Ankylo1b_body.png", 8, 4);
  WritePng(Generated() / "bt_home.png", 2, 2);  // also found in the generated folder itself
  // The pivot is a fraction of the picture's size here and in pixels on the sprite: 0.5 x 8 = 4
  // across and 0.25 x 4 = 1 up or down.
  Write(Generated() / "sprites" / "manifest.json",
        R"([{"key": "Ankylo1b_body", "file": "Ankylo1b_body.png", "pivot": [0.5, 0.25], "pixelsPerUnit": 50}])");
  auto body = Assets::LoadAssetAsync<Sprite>("Ankylo1b_body");
  auto home = Assets::LoadAssetAsync<Sprite>("bt_home");
  rt.StepFrames(1);
  ASSERT_TRUE(body->Succeeded() && home->Succeeded());
  const Sprite& sprite = *body->Result();
  EXPECT_EQ(sprite.Name(), "Ankylo1b_body");
  EXPECT_EQ(sprite.TextureRect().width, 8);
  EXPECT_EQ(sprite.TextureRect().height, 4);
  EXPECT_FLOAT_EQ(sprite.Pivot().x, 4.0f);
  EXPECT_FLOAT_EQ(sprite.Pivot().y, 1.0f);
  EXPECT_FLOAT_EQ(sprite.PixelsPerUnit(), 50.0f);
  // This picture has no manifest entry: half of 2 pixels is 1, and the scale falls back to 100.
  EXPECT_FLOAT_EQ(home->Result()->Pivot().x, 1.0f);  // centre by default
  EXPECT_FLOAT_EQ(home->Result()->PixelsPerUnit(), 100.0f);
  EXPECT_EQ(home->Result()->GetTexture()->GetPixel(0, 0).r, 200);
}

TEST_F(SpriteSources, ListsFromAFolderAJsonFileOrTheManifestFrames) {
  // "Ankylo1": the generator's frames Ankylo1_0..2 plus a bubble, listed in its manifest.
  std::string manifest = "[";
  // The last two keys are near misses: they start with "Ankylo1" but go on with "b" or "0" instead
  // of the underscore, so they must stay out of the list "Ankylo1".
  for (const char* key : {"Ankylo1_0", "Ankylo1_1", "Ankylo1_bulle", "Ankylo1b_body", "Ankylo10_0"}) {
    WritePng(Generated() / "sprites" / (std::string(key) + ".png"), 2, 2);
    // The text starts as "[", so a size above 1 means that an entry is already there and a comma
    // is due.
    manifest += std::string(manifest.size() > 1 ? "," : "") + R"({"key": ")" + key + R"(", "file": ")" + key + R"(.png"})";
  }
  Write(Generated() / "sprites" / "manifest.json", manifest + "]");
  // "picked": a json list naming sprites, one of them missing.
  Write(Generated() / "sprites" / "picked.json", R"({"sprites": ["Ankylo1_bulle", "gone", "Ankylo1_0"]})");

  LogCapture log;
  auto frames = Assets::LoadAssetAsync<SpriteList>("Ankylo1");
  auto picked = Assets::LoadAssetAsync<SpriteList>("picked");
  rt.StepFrames(1);
  ASSERT_TRUE(frames->Succeeded() && picked->Succeeded());

  std::vector<std::string> names;
  for (const auto& sprite : frames->Result()->Sprites()) names.push_back(sprite->Name());
  EXPECT_EQ(names, (std::vector<std::string>{"Ankylo1_0", "Ankylo1_1", "Ankylo1_bulle"}));
  EXPECT_NE(frames->Result()->Find("Ankylo1_bulle"), nullptr);
  EXPECT_EQ(frames->Result()->Find("Ankylo1b_body"), nullptr);

  // The missing name is left out and logged, and the list still succeeds. The other two keep the
  // order of the json file, with "Ankylo1_bulle" before "Ankylo1_0".
  ASSERT_EQ(picked->Result()->Size(), 2u);
  EXPECT_EQ(picked->Result()->Sprites()[0]->Name(), "Ankylo1_bulle");
  EXPECT_TRUE(log.Contains("gone"));
}

TEST_F(SpriteSources, ASpriteOfAListIsNamedAfterTheListInBrackets) {
  for (const char* key : {"ico_a", "ico_b", "loose"}) WritePng(Generated() / "sprites" / (std::string(key) + ".png"), 2, 2);
  // The key differs from the file name, so a sprite reached through "frames" must carry the
  // manifest's key and not "ico_a".
  Write(Generated() / "sprites" / "manifest.json", R"([{"key": "frames_0", "file": "ico_a.png"}])");
  Write(Generated() / "sprites" / "icons.json", R"(["ico_a", "ico_b"])");
  WritePng(Generated() / "sprites" / "shelf" / "ico_c.png", 2, 2);

  struct Case {
    const char* key;
    const char* name;  // the sprite found, or nullptr
  };
  const Case cases[] = {
      {"icons[ico_b]", "ico_b"},   {"shelf[ico_c]", "ico_c"},  {"frames[frames_0]", "frames_0"},
      {"icons[loose]", nullptr},   // a picture that is not a member of the list
      {"icons[]", nullptr},        {"icons[../loose]", nullptr}, {"nolist[ico_a]", nullptr},
  };
  // Holds the handles until they are checked, since dropping one would release its load.
  std::vector<std::shared_ptr<AssetOperation<Sprite>>> loads;
  for (const Case& c : cases) loads.push_back(Assets::LoadAssetAsync<Sprite>(c.key));
  rt.StepFrames(1);
  for (size_t i = 0; i < loads.size(); ++i) {
    const Case& c = cases[i];
    if (c.name == nullptr) {
      // Either a failed load or an empty result counts as not found.
      EXPECT_FALSE(loads[i]->Succeeded() && loads[i]->Result()) << c.key;
    } else {
      ASSERT_TRUE(loads[i]->Succeeded() && loads[i]->Result()) << c.key;
      EXPECT_EQ(loads[i]->Result()->Name(), c.name) << c.key;
    }
  }
}

TEST_F(SpriteSources, AnUnreadablePictureFailsTheLoadWithALogLine) {
  // The file exists under the right name, so the lookup succeeds and it is the decoding that
  // fails.
  Write(Generated() / "sprites" / "broken.png", "not a png");
  LogCapture log;
  auto op = Assets::LoadAssetAsync<Sprite>("broken");
  rt.StepFrames(1);
  EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
  EXPECT_TRUE(log.Contains("illisible"));
}
