// The language grids: the name order changed by a finger (drag onto a flag, tap), a drop from
// the other grid ignored, rows of five, the instruction grid's marks and its switch of the
// instruction language, and a grid shown again after the edited profile changed.

#include "menus/settings/settings_language_for_name_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/drag_and_drop_item.h"
#include "platform/assets/assets.h"
#include "platform/runtime/paths.h"
#include "tests/menus/settings/settings_test_fixture.h"

namespace {

class SettingsLanguageTest : public settingstest::SettingsTest {
 protected:
  void TearDown() override {
    plat::Assets::Reset();
    SettingsTest::TearDown();
  }
  // Opens the overlay on the languages tab, both grids drawn.
  void OpenLanguages() {
    Open();
    TapOn("SettingsTab1");
    ASSERT_TRUE(Rt().RunUntil([this] { return Grid(true)->IsInitOk() && Grid(false)->IsInitOk(); }, 30));
    Rt().StepFrames(1);
  }
  StringList Order(int id) { return *FromFile(id)->languageOrderForName; }
};

TEST_F(SettingsLanguageTest, AFingerReordersTheNameLanguages) {
  struct Case {
    const char* what;
    const char* dragged;
    const char* target;  // none: a tap
    StringList expected;
  };
  const Case cases[] = {
      {"right onto a later flag", "fr", "de", {"en", "de", "fr", "es"}},
      {"left onto an earlier flag", "es", "en", {"fr", "es", "en", "de"}},
      {"a tap to the front", "de", nullptr, {"de", "fr", "en", "es"}},
      {"a tap on the first", "fr", nullptr, {"fr", "en", "de", "es"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (IsOverlayOpen()) SceneTransition::Instance()->HideSettings(false, "");
    Rt().StepFrames(2);
    store->SetLanguageOrderForNameForUserId(1, {"fr", "en", "de", "es"});
    OpenLanguages();
    SettingsLanguageForNameManager& grid = *Grid(true);
    ASSERT_EQ(Codes(grid), (std::vector<std::string>{"fr", "en", "de", "es"}));
    EXPECT_EQ(grid.GetObject().FindChild("Flag_de"), &TileOf(grid, "de")->GetObject());
    EXPECT_TRUE(TileOf(grid, "fr")->IsMarked());
    GameStateManager::Instance()->isMainSceneNeedReload = false;
    FlagDragAndDrop* dragged = TileOf(grid, c.dragged);
    if (c.target != nullptr) {
      Drag(&dragged->GetObject(), &TileOf(grid, c.target)->GetObject());
    } else {
      plat::TouchInput::Current()->Tap(Centre(&dragged->GetObject()));
      Rt().StepFrames(2);
    }
    EXPECT_EQ(Order(1), c.expected);
    EXPECT_EQ(Codes(*Grid(true)), c.expected);  // drawn again in the new order
    EXPECT_TRUE(TileOf(*Grid(true), c.expected.front())->IsMarked());
    EXPECT_TRUE(GameStateManager::Instance()->isMainSceneNeedReload);
  }
}

TEST_F(SettingsLanguageTest, AFlagDroppedOnTheOtherGridOrOnNothingChangesNothing) {
  store->SetLanguageOrderForNameForUserId(1, {"fr", "en", "de", "es"});
  OpenLanguages();
  SettingsLanguageForNameManager& names = *Grid(true);
  FlagDragAndDrop* fr = TileOf(names, "fr");
  const plat::Vector3 home = fr->GetTransform().Position();
  // Straight through the channel: the target is a tile of the instruction grid.
  auto channel = SOManager::Channel<DragAndDropItemGameEvent>("OnDragAndDropSettingsFlagForName");
  channel->Raise(std::make_shared<DragAndDropItem>(fr->GetObject().GetRef(),
                                                   TileOf(*Grid(false), "de")->GetObject().GetRef()));
  EXPECT_EQ(Order(1), (StringList{"fr", "en", "de", "es"}));
  // By finger onto the empty background: back to its place.
  Drag(&fr->GetObject(), plat::Object::Find("FlagsForNameTitle"));
  EXPECT_EQ(Order(1), (StringList{"fr", "en", "de", "es"}));
  EXPECT_EQ(Codes(*Grid(true)), (std::vector<std::string>{"fr", "en", "de", "es"}));
  EXPECT_NEAR(fr->GetTransform().Position().x, home.x, 1e-3);
  EXPECT_NEAR(fr->GetTransform().Position().y, home.y, 1e-3);
}

TEST_F(SettingsLanguageTest, ElevenLanguagesLieInRowsOfFiveFiveAndOne) {
  std::vector<plat::Vector3> expected;
  for (int i = 0; i < 11; ++i) expected.push_back(SettingsLanguageForNameManager::TilePosition(i));
  EXPECT_EQ(expected[4].x, 4 * 60.0f + 25);
  EXPECT_EQ(expected[4].y, -25.0f);
  EXPECT_EQ(expected[5].x, 25.0f);
  EXPECT_EQ(expected[5].y, -80.0f);
  EXPECT_EQ(expected[10].x, 25.0f);
  EXPECT_EQ(expected[10].y, -135.0f);

  StringList eleven = {"en", "es", "fr", "de", "pt", "it", "ru", "zh-Hans", "ko", "ja", "nl"};
  store->SetLanguageOrderForNameForUserId(1, eleven);
  OpenLanguages();
  ASSERT_NE(Grid(true), nullptr);
  SettingsLanguageForNameManager& grid = *Grid(true);
  grid._languageFlags->languageFlags.push_back({"nl", nullptr});
  grid.UpdateFlagsForName();
  const std::vector<FlagDragAndDrop*> tiles = grid.Tiles();
  ASSERT_EQ(tiles.size(), 11u);
  for (size_t i = 0; i < tiles.size(); ++i) {
    EXPECT_EQ(tiles[i]->GetLanguageCode(), eleven[i]);
    const plat::Vector3 at = tiles[i]->GetTransform().LocalPosition();
    EXPECT_FLOAT_EQ(at.x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(at.y, expected[i].y) << i;
  }
}

TEST_F(SettingsLanguageTest, TheInstructionGridMarksPacksToDownloadAndSwitchesOnTheFirstTouch) {
  // A catalogue in which only the German pack is still to download.
  const std::string catalog = (Data() / "catalog.json").string();
  std::ofstream(catalog) << R"({"packs": {"de": {"file": "packs/lang/de.pack", "size": 1000, "keys": ["de"]}}})";
  plat::Assets::SetCatalogPath(catalog);
  const int32_t two = store->CreateNewUser();
  OpenLanguages();
  TapOn("SettingsTab0");
  TapOn("UserSlot1");  // the grids, hidden, hear the change when shown again
  TapOn("SettingsTab1");
  SettingsLanguageForNameManager& grid = *Grid(false);
  EXPECT_EQ(grid.LanguagesNotDownloaded(), (std::vector<std::string>{"de"}));
  EXPECT_TRUE(TileOf(grid, "de")->IsNotDownloaded());
  EXPECT_FALSE(TileOf(grid, "en")->IsNotDownloaded());
  EXPECT_TRUE(TileOf(grid, "fr")->IsMarked());

  GameStateManager::Instance()->isUserWasSelected = true;
  plat::TouchInput::Current()->FingerDown(0, Centre(&TileOf(grid, "de")->GetObject()));
  Rt().StepFrames(1);  // acts while the finger is still down
  EXPECT_EQ(FromFile(two)->languageForInstruction, "de");
  EXPECT_EQ(store->currentUserId, two);
  EXPECT_TRUE(store->IsWaitingForLanguageChange());
  EXPECT_FALSE(GameStateManager::Instance()->isUserWasSelected);
  EXPECT_EQ(FromFile(1)->languageForInstruction, "fr");
  plat::TouchInput::Current()->FingerUp(0, {0, 0});
  Rt().StepFrames(3);
  EXPECT_FALSE(IsOverlayOpen());  // closed with a reload
  // The pack's download fails: the loading screen refuses the change, the language goes back.
  store->ConfirmLanguageChange(false, false);
  store->ConfirmLanguageChange(true, false);
  EXPECT_EQ(FromFile(two)->languageForInstruction, "fr");
  EXPECT_FALSE(store->IsWaitingForLanguageChange());
}

TEST_F(SettingsLanguageTest, TheCurrentInstructionLanguageStillClosesWithAReload) {
  OpenLanguages();
  plat::TouchInput::Current()->Tap(Centre(&TileOf(*Grid(false), "fr")->GetObject()));
  Rt().StepFrames(4);
  EXPECT_FALSE(IsOverlayOpen());
  EXPECT_EQ(FromFile(1)->languageForInstruction, "fr");
  EXPECT_EQ(*FromFile(1)->languageOrderForName, PreferencesManager::GetDefaultLanguageOrderForName("fr"));
}

TEST_F(SettingsLanguageTest, AHiddenGridDrawsTheProfileEditedMeanwhileWhenShownAgain) {
  const int32_t two = store->CreateNewUser();
  store->SetLanguageOrderForNameForUserId(two, {"ja", "ko"});
  OpenLanguages();
  EXPECT_EQ(Codes(*Grid(true)).front(), "fr");
  TapOn("SettingsTab0");
  TapOn("UserSlot1");
  TapOn("SettingsTab1");
  EXPECT_EQ(Codes(*Grid(true)), (std::vector<std::string>{"ja", "ko"}));
  // Shown: the grids follow the editor at once.
  SOManager::Channel<IntGameEvent>("OnSelectUserForEditing")->Raise(0);
  EXPECT_EQ(Codes(*Grid(true)).front(), "fr");
}

}  // namespace
