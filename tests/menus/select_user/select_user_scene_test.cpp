// The profile picker: the hand-over's chain of named tween callbacks and its 2.5 s, taps ignored
// while it runs, the corner icon when a profile was already picked in this run, and the
// reverse chain that brings the grid back, and a profile lighting up while a finger holds it.

#include "menus/select_user/select_user_scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/screen/selectable_border_color.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/object.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "tests/profiles/preferences_testing.h"

namespace {

// Records, beside the picker, the tween callbacks that reach its object.
class CallbackProbe : public plat::TweenMessageTarget {
 public:
  // Names are kept in order of arrival, so comparing the whole vector checks order, gaps and
  // repeats at once.
  std::vector<std::string> heard;

 protected:
  // Listens for the names of both chains, so one probe serves the hand-over and its reverse, and a
  // callback from the wrong chain shows up in the list. Capturing `name` by value is enough, since
  // it points to a string literal that outlives the handler.
  void Awake() override {
    for (const char* name : {"OnEndFadeOutTitre", "OnEndMoveOutIcone", "OnEndFadeOutOmbre", "OnEndFadeInOmbre",
                             "OnEndMoveInIcone", "OnEndFadeInTitre"})
      On(name, Handler([this, name] { heard.push_back(name); }));
  }
};

class SelectUserSceneTest : public prefstest::PreferencesTest {
 protected:
  void SetUp() override {
    PreferencesTest::SetUp();
    store = Launch();
    ASSERT_NE(store, nullptr);
    // The channels have to exist before the handlers below are attached to them by name.
    plat::Object* channels = plat::Object::Create("SOManager");
    channels->DontDestroyOnLoad();
    channels->AddComponent<SOManager>();
    // Profile 1 already exists after the launch, so this makes two profiles: "Léa" in slot 0 and
    // "Tom" in slot 1.
    two = store->CreateNewUser();
    store->SetPlayerNameForUserId(1, "Léa");
    store->SetPlayerNameForUserId(two, "Tom");
    store->SetPlayerIconIdForUserId(two, 99);  // out of range: avatar 0
    // The three channels write to one list, which makes the order between channels visible. The
    // channel's name also serves as the handler's key, needed again to remove it.
    for (const char* name : {"OnSelectUser", "OnPopupOpened", "OnPopupClosed"})
      SOManager::Channel<VoidGameEvent>(name)->AddHandler(this, name, [this, name] { raised.push_back(name); });
    Rt().Scenes().Register("SelectUserScene", [](plat::Scene&) { SelectUserScene::BuildScene(); });
  }
  void TearDown() override {
    // The handlers capture this fixture, so they are detached before it goes away; a channel that
    // can no longer be found is passed over.
    for (const char* name : {"OnSelectUser", "OnPopupOpened", "OnPopupClosed"})
      if (auto channel = SOManager::Channel<VoidGameEvent>(name)) channel->RemoveHandler(this, name);
    PreferencesTest::TearDown();
  }
  // The picker is looked up after two frames, once the additive load has built it. The probe joins
  // at that point, so it records what happens from then on and nothing from the opening itself.
  void OpenPicker() {
    Rt().Scenes().LoadScene("SelectUserScene", plat::LoadSceneMode::Additive);
    Rt().StepFrames(2);
    picker = Rt().FindObjectsOfType<SelectUserScene>().front();
    probe = picker->GetObject().AddComponent<CallbackProbe>();
  }
  // Corners 0 and 2 are diagonal opposites, so their midpoint is the centre of the rectangle. The
  // frame stepped at the end counts in the timings of the tests. A failed assertion here leaves
  // this helper, not the calling test.
  void TapOn(const std::string& name) {
    plat::Object* o = plat::Object::Find(name);
    ASSERT_NE(o, nullptr) << name;
    auto* rect = o->GetComponent<plat::RectTransform>();
    rect->Sync();
    const auto corners = rect->WorldCorners();
    plat::TouchInput::Current()->Tap({(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Rt().StepFrames(1);
  }
  // Counts 60 frames to the second. Adding 0.5 rounds to the nearest frame, so a product such as
  // 1.7 * 60 that lands just under 102 isn't cut to 101.
  void Seconds(double s) { Rt().StepFrames(static_cast<int>(s * 60.0 + 0.5)); }
  bool IconShown() { return picker->_iconeCurrentUserGO->ActiveInHierarchy(); }
  std::string IconName() {
    return picker->_iconeCurrentUserGO->GetComponentInChildren<plat::TextLabel>(true)->text;
  }

  PreferencesManager* store = nullptr;
  int32_t two = 0;
  SelectUserScene* picker = nullptr;
  CallbackProbe* probe = nullptr;
  std::vector<std::string> raised;
};

TEST_F(SelectUserSceneTest, AChoiceHandsOverThroughItsChainAndIgnoresTapsMeanwhile) {
  OpenPicker();
  EXPECT_FALSE(IconShown());
  EXPECT_TRUE(picker->_gridIconsCanvasGroup->GetObject().ActiveInHierarchy());
  EXPECT_EQ(plat::Object::Find("SelectUserSlot1")->GetComponentInChildren<plat::TextLabel>()->text, "Tom");
  EXPECT_EQ(plat::Object::Find("SelectUserSlot1")->GetComponent<plat::UiImage>()->sprite, picker->_userSprites[0]);
  EXPECT_EQ(plat::Object::Find("SelectUserSlot2"), nullptr);  // two profiles, two slots

  TapOn("SelectUserSlot1");
  EXPECT_TRUE(picker->IsAnimationEncours());
  EXPECT_TRUE(IconShown());
  EXPECT_EQ(IconName(), "Tom");
  Seconds(0.5);
  TapOn("SelectUserSlot0");  // ignored while the hand-over runs
  // With one frame for each tap, this reaches 1 + 30 + 1 + 102 = 134 frames, about 2.23 s: still
  // short of the 2.5 s hand-over, so neither the profile nor the events may have changed yet. The
  // next half second brings it to 164 frames, about 2.73 s, past the end.
  Seconds(1.7);
  EXPECT_EQ(store->currentUserId, 1);
  EXPECT_TRUE(raised.empty());
  Seconds(0.5);
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"OnEndFadeOutTitre", "OnEndMoveOutIcone", "OnEndFadeOutOmbre"}));
  // Had the tap on slot 0 counted, profile 1 would still be current here.
  EXPECT_EQ(store->currentUserId, two);
  EXPECT_TRUE(GameStateManager::Instance()->isUserWasSelected);
  EXPECT_EQ(raised, (std::vector<std::string>{"OnSelectUser", "OnPopupClosed"}));
  EXPECT_FALSE(picker->IsAnimationEncours());
  EXPECT_TRUE(IconShown());  // the corner icon stays, the grid is gone
  EXPECT_FALSE(picker->_gridIconsCanvasGroup->GetObject().ActiveInHierarchy());
  EXPECT_FALSE(picker->_fondGO->ActiveInHierarchy());
}

TEST_F(SelectUserSceneTest, AProfileAlreadyPickedShowsTheIconAndATapBringsTheGridBack) {
  // Both the profile and the flag are set before the picker opens, because its opening state
  // depends on them.
  store->ChangeCurrentUser(two);
  GameStateManager::Instance()->isUserWasSelected = true;
  OpenPicker();
  EXPECT_TRUE(IconShown());
  EXPECT_EQ(IconName(), "Tom");
  EXPECT_FALSE(picker->_gridIconsCanvasGroup->GetObject().ActiveInHierarchy());
  // Opening with a profile already picked announces the popup as closed, without announcing a new
  // selection.
  EXPECT_EQ(raised, (std::vector<std::string>{"OnPopupClosed"}));
  raised.clear();

  TapOn("SelectUserCurrentIcon");
  EXPECT_TRUE(picker->IsAnimationEncours());
  EXPECT_EQ(raised, (std::vector<std::string>{"OnPopupOpened"}));
  // This is the slot's index counted from 0, not the profile's id.
  EXPECT_EQ(picker->CurrentIndiceSelected(), 1);
  // The grid starts its return fully transparent and is opaque by the end of the chain, checked
  // below.
  EXPECT_FLOAT_EQ(picker->_gridIconsCanvasGroup->alpha, 0.0f);
  Seconds(2.6);
  EXPECT_EQ(probe->heard, (std::vector<std::string>{"OnEndFadeInOmbre", "OnEndMoveInIcone", "OnEndFadeInTitre"}));
  EXPECT_FALSE(picker->IsAnimationEncours());
  EXPECT_FALSE(IconShown());
  EXPECT_FLOAT_EQ(picker->_gridIconsCanvasGroup->alpha, 1.0f);
  // The shadow comes back at half opacity rather than fully opaque.
  EXPECT_NEAR(picker->_ombreUsersImage->color.a, 0.5f, 1e-4);

  // Choosing the profile that is already active runs the whole hand-over again.
  probe->heard.clear();
  // Both lists keep growing until cleared; without this the reverse chain's three callbacks would
  // still be there and the count below would be 6.
  raised.clear();
  TapOn("SelectUserSlot1");
  Seconds(2.6);
  EXPECT_EQ(probe->heard.size(), 3u);
  EXPECT_EQ(raised, (std::vector<std::string>{"OnSelectUser", "OnPopupClosed"}));
  EXPECT_EQ(store->currentUserId, two);
}

}  // namespace

namespace {

// A profile held by a finger lights up green and comes over its neighbours; let go, it is white
// again and goes back under them.
TEST_F(SelectUserSceneTest, AProfileHeldByAFingerLightsUpAndComesOnTop) {
  // No profile has been picked in this run, so the picker opens on its grid and the slot can be
  // touched.
  OpenPicker();
  plat::Object* slot = plat::Object::Find("SelectUserSlot0");
  ASSERT_NE(slot, nullptr);
  ASSERT_NE(slot->GetComponent<SelectableBorderColor>(), nullptr);
  auto* image = slot->GetComponent<plat::UiImage>();
  EXPECT_EQ(image->color, (plat::Color{1, 1, 1, 1}));
  plat::Object* grid = slot->Parent();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(slot->SiblingIndex(), 0);
  auto* rect = slot->GetComponent<plat::RectTransform>();
  rect->Sync();
  const auto corners = rect->WorldCorners();
  const plat::Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
  // The finger stays down across the frame, unlike a tap, so the held state can be observed before
  // the release.
  plat::TouchInput::Current()->FingerDown(0, centre);
  Rt().StepFrames(1);
  EXPECT_EQ(image->color, (plat::Color{0, 1, 0, 1}));
  // The last sibling is the one on top. With two slots, slot 0 has to move from index 0, so the
  // change can't pass unnoticed.
  EXPECT_EQ(slot->SiblingIndex(), grid->ChildCount() - 1);
  plat::TouchInput::Current()->FingerUp(0, centre);
  Rt().StepFrames(1);
  EXPECT_EQ(image->color, (plat::Color{1, 1, 1, 1}));
  // The slot returns to the index it had before the touch, which keeps the order of the grid
  // unchanged.
  EXPECT_EQ(slot->SiblingIndex(), 0);
}

}  // namespace
