// A carousel card: the set-up states (another app installed or not, with or without its glass;
// a world of this app ready or waiting for its download, with its size in MB; a failed size
// request counts as a download), the moves of both tables at dt = 1/60 ending exactly at their
// point, scale and opacity, a card beyond the tables only shifting, the centre card publishing
// the current world, and the blinks.

#include "menus/world_menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/screen/curved_text.h"
#include "platform/assets/assets.h"
#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "tests/profiles/preferences_testing.h"

namespace {

class WorldMenuTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    plat::Assets::Reset();
    // The dino world's pack: 1.5 MB still to download.
    std::ofstream(_dir.Path() / "catalog.json")
        << R"({"packs": {"dino": {"file": "packs/world/dino.pack", "size": 1572864, "keys": ["dino"]}}})";
    plat::Assets::SetCatalogPath((_dir.Path() / "catalog.json").string());
    ASSERT_NE(Launch(), nullptr);
    plat::Object* channels = plat::Object::Create("SOManager");
    channels->DontDestroyOnLoad();
    channels->AddComponent<SOManager>();
    canvas = plat::Object::Create("Canvas");
    canvas->AddComponent<plat::RectTransform>();
  }
  void TearDown() override {
    plat::Assets::Reset();
    PreferencesTest::TearDown();
  }
  WorldMenu* Card(GameWorldID world, GameID external, int position, bool notLocked = false) {
    auto entry = std::make_shared<WorldMenuDefinition>();
    entry->gameWorldID = world;
    entry->externalGameID = external;
    entry->externalGameNotLocked = notLocked;
    entry->worlds = {"w"};
    WorldMenu* card = WorldMenu::MakeTemplate(canvas);
    card->InitWorldMenu(entry, position, 0);
    Rt().RunUntil([card] { return card->IsSetUpDone(); }, 10);
    return card;
  }
  static bool On(plat::Object* o) { return o->ActiveSelf(); }
  static plat::Vector2 At(WorldMenu& card) { return card.GetObject().GetComponent<plat::RectTransform>()->AnchoredPosition(); }
  static float Opacity(WorldMenu& card) { return card._imageMenuCanvasGroup->alpha; }
  static float Scale(WorldMenu& card) { return card.GetObject().GetTransform().LocalScale().x; }

  plat::Object* canvas = nullptr;
};

TEST_F(WorldMenuTest, SetUpStates) {
  GameStateManager* state = GameStateManager::Instance();
  state->isGamePetFullInstalled = true;
  struct Case {
    const char* what;
    GameWorldID world;
    GameID external;
    bool notLocked;
    bool verrou, waits, glass, store, launch, download, albums;
  };
  const Case cases[] = {
      {"another app installed", GameWorldID::None, GameID::pet, false, true, false, false, false, true, false, false},
      {"another app to get", GameWorldID::None, GameID::animal, false, true, false, true, true, false, false, false},
      {"another app, no glass", GameWorldID::None, GameID::marovek, true, true, false, false, true, false, false, false},
      {"a world to download", GameWorldID::dino, GameID::None, false, false, true, false, false, false, true, false},
      {"a world ready", GameWorldID::dinodeux, GameID::None, false, false, false, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WorldMenu* card = Card(c.world, c.external, 0, c.notLocked);
    EXPECT_EQ(card->IsVerrou(), c.verrou);
    EXPECT_EQ(card->IsVerrouWaitForDownload(), c.waits);
    EXPECT_EQ(On(card->_verreGO), c.glass);
    EXPECT_EQ(On(card->_btGotoStore), c.store);
    EXPECT_EQ(On(card->_btLaunchOtherGame), c.launch);
    EXPECT_EQ(On(card->_btDownload), c.download);
    EXPECT_EQ(On(card->_panneauDownload), c.download);
    EXPECT_EQ(On(card->_btAlbum), c.albums);
    EXPECT_EQ(On(card->_btCard), c.albums);
    // The centre card publishes itself.
    EXPECT_EQ(state->isWorldMenuClickable, !c.verrou && !c.waits);
    EXPECT_EQ(state->isWorldVerrouDownload, c.waits);
    if (c.download) {
      EXPECT_EQ(card->_panneauDownload->GetComponentInChildren<plat::TextLabel>(true)->text,
                plat::Localization::Format(plat::Localization::GetString("Interface_strings", "Download ({n} MB)"), 2));
    }
    plat::Object::Destroy(&card->GetObject());
  }
}

TEST_F(WorldMenuTest, AFailedSizeRequestMeansADownload) {
  // A world without any pack: its size request answers 0, ready to play...
  WorldMenu* ready = Card(GameWorldID::dinotrois, GameID::None, 0);
  EXPECT_FALSE(ready->IsVerrouWaitForDownload());
  // ... but when the request fails (the asset system reset under it), never "ready to play".
  WorldMenu* card = WorldMenu::MakeTemplate(canvas);
  auto entry = std::make_shared<WorldMenuDefinition>();
  entry->gameWorldID = GameWorldID::dinotrois;
  entry->worlds = {"w"};
  card->InitWorldMenu(entry, 0, 0);
  plat::Assets::Reset();
  Rt().RunUntil([card] { return card->IsSetUpDone(); }, 10);
  EXPECT_TRUE(card->IsVerrouWaitForDownload());
  EXPECT_TRUE(GameStateManager::Instance()->isWorldVerrouDownload);
  EXPECT_FALSE(GameStateManager::Instance()->isWorldMenuClickable);
}

TEST_F(WorldMenuTest, MovesEndExactlyAtTheirPointScaleAndOpacity) {
  struct Case {
    int from;
    bool isMoveLeft;
    int to;
    plat::Vector2 point;
    float scale;
    float opacity;
  };
  // The curve's ends are the side points; its middle, (0, -110.5), is the centre a move reaches.
  const Case cases[] = {
      {-1, true, -2, {-360, -67}, 0.3f, 0},   {0, true, -1, {-360, -67}, 0.5f, 0.5f},
      {1, true, 0, {0, -110.5f}, 1, 1},       {2, true, 1, {360, -67}, 0.5f, 0.5f},
      {-2, false, -1, {-360, -67}, 0.5f, 0.5f}, {-1, false, 0, {0, -110.5f}, 1, 1},
      {0, false, 1, {360, -67}, 0.5f, 0.5f},  {1, false, 2, {360, -67}, 0.3f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.isMoveLeft ? " left" : " right"));
    WorldMenu* card = Card(GameWorldID::dinodeux, GameID::None, c.from);
    SOManager::Channel<BoolGameEvent>("OnWorldMenuSwipe")->Raise(c.isMoveLeft);
    EXPECT_TRUE(card->IsMoving());
    EXPECT_FALSE(On(card->_worldPanelGO));
    int frames = 0;
    while (card->IsMoving() && frames < 100) {
      Rt().Step(1.0 / 60.0);
      ++frames;
    }
    EXPECT_EQ(frames, 30);  // 30 frames of 1/60 s make the half second; the last one places the end
    EXPECT_EQ(card->currentPos, c.to);
    EXPECT_FLOAT_EQ(At(*card).x, c.point.x);
    EXPECT_FLOAT_EQ(At(*card).y, c.point.y);
    EXPECT_FLOAT_EQ(Scale(*card), c.scale);
    EXPECT_FLOAT_EQ(Opacity(*card), c.opacity);
    EXPECT_EQ(card->_buttonMenu->interactable, c.opacity == 1.0f);
    EXPECT_EQ(On(card->_worldPanelGO), c.to == 0) << "the panel comes back on the centre card";
    plat::Object::Destroy(&card->GetObject());
  }
}

TEST_F(WorldMenuTest, ACardBeyondTheTablesOnlyShifts) {
  WorldMenu* card = Card(GameWorldID::dinodeux, GameID::None, -3);
  const plat::Vector2 before = At(*card);
  SOManager::Channel<BoolGameEvent>("OnWorldMenuSwipe")->Raise(false);
  EXPECT_FALSE(card->IsMoving());
  EXPECT_EQ(card->currentPos, -2);
  EXPECT_EQ(At(*card).x, before.x);
  EXPECT_FLOAT_EQ(Opacity(*card), 0);
}

TEST_F(WorldMenuTest, BlinksShowTheButtonAgainAndASwipeEndsThem) {
  WorldMenu* card = Card(GameWorldID::dinodeux, GameID::None, 0);
  auto blink = SOManager::Channel<VoidGameEvent>("OnBtMenuCenterBlink");
  blink->Raise();
  std::string seen;
  for (int i = 0; i < 100; ++i) {  // 1.67 s
    seen += On(card->_btWorld) ? '1' : '0';
    Rt().Step(1.0 / 60.0);
  }
  // Hidden, shown, hidden, shown, hidden for 0.3 s each, then shown for good.
  EXPECT_EQ(seen.substr(0, 1), "0");
  EXPECT_EQ(seen.substr(seen.size() - 5), "11111");
  int changes = 0;
  for (size_t i = 1; i < seen.size(); ++i) changes += seen[i] != seen[i - 1];
  EXPECT_EQ(changes, 5);

  SOManager::Channel<VoidGameEvent>("OnBtMenuRightBlink")->Raise();
  Rt().Step(1.0 / 60.0);
  EXPECT_FALSE(On(card->_btCard));
  SOManager::Channel<BoolGameEvent>("OnWorldMenuSwipe")->Raise(true);
  EXPECT_TRUE(On(card->_btCard)) << "a swipe shows the blinking button again";
}

}  // namespace

namespace {

// A world's title (and its shadow) arches over its card: the characters in the middle stand
// higher than those at its ends, which stand level with each other.
TEST_F(WorldMenuTest, TheTitleArchesOverTheCard) {
  WorldMenu* card = Card(GameWorldID::dinodeux, GameID::None, 0);
  for (plat::TextLabel* label : {card->_titreNormal, card->_titreOmbre}) {
    ASSERT_NE(label, nullptr);
    auto* curve = label->GetObject().GetComponent<CurvedText>();
    ASSERT_NE(curve, nullptr) << label->GetObject().Name();
    label->text = "Dinosaures";
    Rt().StepFrames(3);
    const std::vector<CurvedText::Quad>& quads = curve->WarpedVertices();
    ASSERT_EQ(quads.size(), 10u);
    auto bottom = [](const CurvedText::Quad& q) { return std::min(q[0].y, q[3].y); };
    const float ends = bottom(quads.front());
    EXPECT_NEAR(bottom(quads.back()), ends, 3.0f);
    EXPECT_GT(bottom(quads[4]) - ends, 12.0f);
    EXPECT_GT(bottom(quads[5]) - ends, 12.0f);
  }
}

}  // namespace
