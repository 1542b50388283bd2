/*
 * Checks two components that fill a sprite from an asset key, one chosen by edition, the other by
 * language and store. The fixture writes four small pictures into a temporary folder, points the
 * asset system at it and makes a load last two frames, so a test can look at an object both before
 * and after its picture arrives. Each test builds an object, steps the runtime, then reads the
 * sprite shown and the reference count of the key, which tells whether a load was held and given
 * back. Paths, assets and localization are shared by the whole process, so the destructor puts
 * them back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frame/screen/load_image_selon_jeu.h"
#include "frame/screen/sprite_depending_store_and_language.h"
#include "platform/assets/assets.h"
#include "platform/image/png_codec.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui_image.h"
#include "tests/support/temp_dir.h"

namespace {

// A generated content folder with a few small sprites, loaded over two frames.
class AddressablePickerTest : public ::testing::Test {
 protected:
  AddressablePickerTest() {
    std::filesystem::create_directories(dir.Path() / "sprites");
    for (const char* key : {"dino_badge", "animal_badge", "logo_fr", "logo_en"}) {
      const auto png = plat::PngCodec::Encode(plat::Image(4, 4));
      testsupport::WriteFile(dir.Path() / "sprites" / (std::string(key) + ".png"), std::string(png.begin(), png.end()));
    }
    // Read before it is overwritten, since the destructor needs the old path to restore it.
    previousGenerated = plat::Paths::GeneratedPath();
    plat::Paths::SetGeneratedPath(dir.Path().string());
    plat::Assets::Reset();
    plat::Assets::SetLoadFrames(2);
    // German is configured although no test authors an entry for it: it stands for a selected
    // language without a match.
    plat::Localization::Configure({{"en", "English"}, {"fr", "Français"}, {"de", "Deutsch"}}, 0);
    plat::Localization::SetSelectedLocale("fr");
  }
  ~AddressablePickerTest() override {
    plat::Localization::Reset();
    plat::Assets::Reset();
    plat::Paths::SetGeneratedPath(previousGenerated);
  }

  // The destructor body runs before these members go. They are then destroyed in reverse order, rt
  // first and dir last.
  testsupport::TempDir dir;
  std::string previousGenerated;
  plat::Runtime rt;
};

TEST_F(AddressablePickerTest, EditionPictureLoadsOntoImageAndSpriteAndIsReleasedWithTheObject) {
  plat::Object* badge = rt.CreateObject("badge");
  auto* image = badge->AddComponent<plat::UiImage>();
  auto* sprite = badge->AddComponent<plat::SpriteRenderer>();
  badge->AddComponentWith<LoadImageSelonJeu>([](LoadImageSelonJeu& l) {
    l._AnimalAssetsRef = plat::AssetReference("animal_badge");
    l._DinoAssetsRef = plat::AssetReference("dino_badge");
  });
  EXPECT_EQ(image->sprite, nullptr) << "still loading";
  // One frame more than the two a load takes.
  rt.StepFrames(3, 0.02);
  ASSERT_NE(image->sprite, nullptr);
  // A single load serves both components: they hold the same sprite, and the count below is 1, not
  // 2.
  EXPECT_EQ(sprite->GetSprite(), image->sprite);
  EXPECT_EQ(plat::Assets::ReferenceCount<plat::Sprite>("dino_badge"), 1);
  EXPECT_EQ(plat::Assets::ReferenceCount<plat::Sprite>("animal_badge"), 0);
  plat::Object::Destroy(badge);
  // The count is read one frame after Destroy, so the release may wait for that frame.
  rt.Step(0.02);
  EXPECT_EQ(plat::Assets::ReferenceCount<plat::Sprite>("dino_badge"), 0);
}

TEST_F(AddressablePickerTest, ADirectEditionSpriteWinsAndLoadsNothing) {
  const auto direct = plat::Graphic::WhiteSprite();
  plat::Object* badge = rt.CreateObject("badge");
  auto* image = badge->AddComponent<plat::UiImage>();
  // The fields are filled in before the component picks its sprite, which is why the direct sprite
  // can already show below without a step.
  badge->AddComponentWith<LoadImageSelonJeu>([&](LoadImageSelonJeu& l) {
    l._DinoSprite = direct;
    l._DinoAssetsRef = plat::AssetReference("dino_badge");
  });
  EXPECT_EQ(image->sprite, direct) << "at creation";
  rt.StepFrames(3, 0.02);
  EXPECT_EQ(plat::Assets::ReferenceCount<plat::Sprite>("dino_badge"), 0);
}

// No frame has passed when the object goes, so its two-frame load is still pending. The three
// steps run past the moment it would have ended, and the count must still be 0.
TEST_F(AddressablePickerTest, DestroyedBeforeTheLoadEndsTouchesNothing) {
  plat::Object* badge = rt.CreateObject("badge");
  badge->AddComponent<plat::SpriteRenderer>();
  badge->AddComponentWith<LoadImageSelonJeu>([](LoadImageSelonJeu& l) { l._DinoAssetsRef = plat::AssetReference("dino_badge"); });
  plat::Object::Destroy(badge);
  rt.StepFrames(3, 0.02);
  EXPECT_EQ(plat::Assets::ReferenceCount<plat::Sprite>("dino_badge"), 0);
}

TEST_F(AddressablePickerTest, LanguageSpriteLoadsTheEntryOfTheSelectedLanguage) {
  struct Case {
    const char* locale;
    const char* key;  // empty: the authored sprite stays
  };
  for (const Case& c : {Case{"fr", "logo_fr"}, Case{"de", ""}}) {
    plat::Localization::SetSelectedLocale(c.locale);
    plat::Object* logo = rt.CreateObject("logo");
    auto* sprite = logo->AddComponent<plat::SpriteRenderer>();
    const auto authored = plat::Graphic::WhiteSprite();
    sprite->SetSprite(authored);
    logo->AddComponentWith<SpriteDependingStoreAndLanguage>([](SpriteDependingStoreAndLanguage& s) {
      // The English entry comes first and has the same store number as the French one, so the
      // language alone rules it out.
      s._assetsRef.push_back({"en", 1, plat::AssetReference("logo_en")});
      s._assetsRef.push_back({"fr", 1, plat::AssetReference("logo_fr")});
    });
    rt.StepFrames(4, 0.02);
    if (*c.key) {
      EXPECT_NE(sprite->GetSprite(), authored) << c.locale;
      EXPECT_NE(sprite->GetSprite(), nullptr) << c.locale;
      EXPECT_EQ(plat::Assets::ReferenceCount<plat::Sprite>(c.key), 1);
    } else {
      EXPECT_EQ(sprite->GetSprite(), authored) << c.locale;
    }
    EXPECT_EQ(plat::Assets::ReferenceCount<plat::Sprite>("logo_en"), 0) << "no fallback to en";
    plat::Object::Destroy(logo);
    rt.Step(0.02);
    EXPECT_EQ(plat::Assets::ReferenceCount<plat::Sprite>("logo_fr"), 0);
  }
}

}  // namespace
