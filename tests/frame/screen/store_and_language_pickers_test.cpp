/*
 * Checks components that choose a picture or a text when they start, by store, by language or by
 * both, and one that publishes the language name for use in texts. The choosers go through their
 * list in order, take the first entry that fits and leave the authored content alone when none
 * does. The tests surround the right entry with near misses and duplicates, step one frame and
 * compare. The store these expectations are written for is number 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frame/screen/image_depending_store.h"
#include "frame/screen/image_depending_store_and_language.h"
#include "frame/screen/manual_text_translation.h"
#include "frame/screen/text_global_variable_setter.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"

namespace {

std::shared_ptr<const plat::Sprite> Picture() { return plat::Graphic::WhiteSprite(); }

class PickerTest : public ::testing::Test {
 protected:
  PickerTest() {
    // German has no entry in any list, which gives the case of a selected language without a
    // match.
    plat::Localization::Configure({{"en", "English"}, {"fr", "Français"}, {"de", "Deutsch"}}, 0);
    plat::Localization::SetSelectedLocale("fr");
  }
  ~PickerTest() override { plat::Localization::Reset(); }

  // Makes an object whose image already shows the authored sprite, so a test can tell a picker
  // that chose nothing from one that replaced it.
  plat::UiImage* Image(std::shared_ptr<const plat::Sprite> authored) {
    auto* image = rt.CreateObject("flag")->AddComponent<plat::UiImage>();
    image->sprite = std::move(authored);
    return image;
  }

  plat::Runtime rt;
};

TEST_F(PickerTest, ImageByStoreTakesTheFirstEntryOfThisStore) {
  const auto authored = Picture();
  // Copies give each sprite its own address. The checks compare pointers, so equal content cannot
  // pass for the right entry.
  const auto other = std::make_shared<plat::Sprite>(*Picture());
  const auto mine = std::make_shared<plat::Sprite>(*Picture());
  const auto later = std::make_shared<plat::Sprite>(*Picture());
  plat::UiImage* picked = Image(authored);
  picked->GetObject().AddComponentWith<ImageDependingStore>([&](ImageDependingStore& c) {
    // The entry for store 2 is passed over, the first for store 1 is taken, and the second for
    // store 1 must not replace it.
    c._assetsRef = {{2, other}, {1, mine}, {1, later}};
  });
  plat::UiImage* none = Image(authored);
  none->GetObject().AddComponentWith<ImageDependingStore>([&](ImageDependingStore& c) { c._assetsRef = {{2, other}}; });
  rt.Step(0.02);
  EXPECT_EQ(picked->sprite, mine);
  EXPECT_EQ(none->sprite, authored);
}

TEST_F(PickerTest, ImageByLanguageNeedsTheSelectedLanguageAndThisStore) {
  const auto authored = Picture();
  const auto en = std::make_shared<plat::Sprite>(*Picture());
  const auto frOther = std::make_shared<plat::Sprite>(*Picture());
  const auto fr = std::make_shared<plat::Sprite>(*Picture());
  struct Case {
    const char* locale;
    std::shared_ptr<const plat::Sprite> expected;
  };
  for (const Case& c : {Case{"fr", fr}, Case{"de", authored}}) {
    plat::Localization::SetSelectedLocale(c.locale);
    plat::UiImage* image = Image(authored);
    image->GetObject().AddComponentWith<ImageDependingStoreAndLanguage>([&](ImageDependingStoreAndLanguage& p) {
      // The first entry has the right store but the wrong language, the second the right language
      // but the wrong store. Only the third meets both, and for German none does.
      p._assetsRef = {{"en", 1, en}, {"fr", 2, frOther}, {"fr", 1, fr}};
    });
    rt.Step(0.02);
    EXPECT_EQ(image->sprite, c.expected) << c.locale << ": no fallback to en";
  }
}

TEST_F(PickerTest, ManualTranslationReplacesTheTextOnlyForItsLanguage) {
  struct Case {
    const char* locale;
    const char* expected;
  };
  for (const Case& c : {Case{"fr", "Bonjour"}, Case{"de", "Hello"}}) {
    plat::Localization::SetSelectedLocale(c.locale);
    auto* label = rt.CreateObject("title")->AddComponent<plat::TextLabel>();
    label->text = "Hello";
    label->GetObject().AddComponentWith<ManualTextTranslation>([](ManualTextTranslation& t) {
      // French appears twice to show that the first entry wins: Bonjour, not Salut. With German
      // selected, Hello stays.
      t._textTranslated = {{"en", "Hi"}, {"fr", "Bonjour"}, {"fr", "Salut"}};
    });
    rt.Step(0.02);
    EXPECT_EQ(label->text, c.expected) << c.locale;
  }
}

TEST_F(PickerTest, ManualTranslationWithoutTextLogsAnError) {
  // Created before the component runs, so that it is listening when the error is logged.
  plat::LogCapture log;
  // The object gets no label, so the component finds nothing to translate. The message names the
  // object.
  rt.CreateObject("empty")->AddComponent<ManualTextTranslation>();
  rt.Step(0.02);
  EXPECT_TRUE(log.Contains("ManualTextTranslation: no text attached to empty"));
}

TEST_F(PickerTest, GlobalLanguageVariableIsTheNativeName) {
  rt.CreateObject("setter")->AddComponent<TextGlobalVariableSetter>();
  rt.Step(0.02);
  // The variable holds the display name from Configure, not the code fr.
  EXPECT_EQ(plat::Localization::Format("{language}"), "Français");
}

}  // namespace
