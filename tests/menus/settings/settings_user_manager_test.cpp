// The profile editor: opening it rewrites nothing, profiles are created up to five and deleted
// with the neighbour and active-profile rules, the reset empties only the snapshots, and every
// edit (difficulty, name, avatar) is in the save file at once.

#include "menus/settings/settings_user_manager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/input/device_input.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/localization.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text_label.h"
#include "platform/ui/ui_image.h"
#include "tests/menus/settings/settings_test_fixture.h"

namespace {

namespace fs = std::filesystem;

// The tests act through the screen or the editor and then look at the save files and folders, so a
// value held only in memory does not pass. Profile ids name the files, while the slots on screen
// count from 0: "UserSlot1" is the second profile.
class SettingsUserManagerTest : public settingstest::SettingsTest {
 protected:
  // The element must be on a visible panel, since the result of Find is used without a check.
  // Alpha is how a button that has nothing to do, or a slot not being edited, is told apart.
  float AlphaOf(const std::string& name) {
    return plat::Object::Find(name)->GetComponent<plat::UiImage>()->color.a;
  }
  // A missing file reads as an empty string. The comparison is about content, not about the time
  // of writing.
  std::string Bytes(int id) { return plat::ReadWholeFile(SaveFile(id).string()).value_or(""); }
};

// Avatar 42 is stored but shown as 0. The correction must stay on screen: saving it would change
// the bytes taken just before opening.
TEST_F(SettingsUserManagerTest, OpeningRewritesNothingAndShowsAnOutOfRangeAvatarAsTheFirst) {
  store->SetPlayerIconIdForUserId(1, 42);
  store->SetPlayerNameForUserId(1, "Léa");
  const std::string before = Bytes(1);
  // Raised beforehand so that the check below can tell whether opening clears it.
  GameStateManager::Instance()->isUserWasSelected = true;
  Open();
  EXPECT_EQ(editor->CurrentUserId(), 1);
  EXPECT_EQ(editor->CurrentIconeId(), 0);
  EXPECT_EQ(plat::Object::Find("PlayerNameInput")->GetComponent<plat::InputField>()->Text(), "Léa");
  EXPECT_EQ(Bytes(1), before);
  GameStateManager* state = GameStateManager::Instance();
  EXPECT_TRUE(state->isUserWasSelected);
  EXPECT_FALSE(state->isMainSceneNeedReload);
  EXPECT_EQ(state->settingsCurrentEditedUserId, 1);
  // One profile: the single-profile panel.
  EXPECT_TRUE(editor->_multiuserOffGO->ActiveInHierarchy());
  EXPECT_FALSE(editor->_multiuserOnGO->ActiveInHierarchy());
}

// Starting from profile 1, each tap adds the next id and moves the editor to it, so the loop ends
// with five profiles and the fifth one edited. The add button must be full before each of these
// taps and dim after the last.
TEST_F(SettingsUserManagerTest, CreatesUpToFiveProfilesAndRefusesTheSixth) {
  Open();
  TapOn("MultiUserToggle");
  ASSERT_TRUE(editor->_multiuserOnGO->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(AlphaOf("BtDeleteUser"), SettingsUserManager::kDimmedAlpha);  // one profile
  for (int created = 2; created <= 5; ++created) {
    EXPECT_FLOAT_EQ(AlphaOf("BtAddUser"), 1.0f);
    TapOn("BtAddUser");
    EXPECT_EQ(editor->CurrentUserId(), created);
    EXPECT_TRUE(fs::exists(SaveFile(created)));
  }
  EXPECT_FLOAT_EQ(AlphaOf("BtAddUser"), SettingsUserManager::kDimmedAlpha);
  EXPECT_FLOAT_EQ(AlphaOf("BtDeleteUser"), 1.0f);
  // The sixth attempt: the list and the disk must both stay as they were.
  TapOn("BtAddUser");
  EXPECT_EQ(store->GetUsersList(), (std::vector<int32_t>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(fs::exists(SaveFile(6)));
  EXPECT_EQ(store->currentUserId, 1);  // creating never switches
  EXPECT_TRUE(GameStateManager::Instance()->isMainSceneNeedReload);
  // The edited slot is drawn full, the others dimmed.
  EXPECT_FLOAT_EQ(AlphaOf("UserSlot4"), 1.0f);
  EXPECT_FLOAT_EQ(AlphaOf("UserSlot0"), SettingsUserManager::kDimmedAlpha);
}

// The editor moves to the next profile, or to the previous one when the last is deleted. The
// active profile changes only if it was the one deleted, and then follows the same rule.
TEST_F(SettingsUserManagerTest, DeletingKeepsAValidEditedAndActiveProfile) {
  struct Case {
    const char* what;
    int profiles;
    int edited;  // index of the edited profile
    int active;  // index of the active profile
    // This and the two fields below count profiles from 1, unlike the indexes above. In "active
    // moves on", index 1 is deleted, {1, 3} stands for ids[0] and ids[2], and both the editor and
    // the active profile end on ids[2].
    std::vector<int32_t> left;
    int32_t editedAfter;
    int32_t activeAfter;
  };
  const Case cases[] = {
      {"first, not active", 3, 0, 2, {2, 3}, 2, 3},
      {"last moves back", 3, 2, 0, {1, 2}, 2, 1},
      {"active moves on", 3, 1, 1, {1, 3}, 3, 3},
      {"last and active", 3, 2, 2, {1, 2}, 2, 2},
      {"the only one stays", 1, 0, 0, {1}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The row before leaves its overlay open; it must be gone so that Open() builds an editor that
    // reads the new profiles.
    if (IsOverlayOpen()) SceneTransition::Instance()->HideSettings(false, "");
    Rt().StepFrames(2);
    // Profiles 1..n afresh.
    for (int32_t id : std::vector<int32_t>(store->GetUsersList())) {
      if (id != 1) store->DeleteUser(id);
    }
    store->ChangeCurrentUser(1);
    std::vector<int32_t> ids = {1};
    for (int k = 1; k < c.profiles; ++k) ids.push_back(store->CreateNewUser());
    std::vector<int32_t> left;
    // Turns the table's positions into real ids, so the rows do not depend on which numbers
    // CreateNewUser hands out.
    for (int32_t i : c.left) left.push_back(ids[static_cast<size_t>(i - 1)]);
    store->ChangeCurrentUser(ids[static_cast<size_t>(c.active)]);
    // Gives the deletion a folder with something in it to remove. An existing folder is no error
    // here.
    fs::create_directories(UserFolder(ids[static_cast<size_t>(c.edited)]) / "snapshots");
    Open();
    if (c.profiles > 1) TapOn("UserSlot" + std::to_string(c.edited));
    ASSERT_EQ(editor->CurrentUserId(), ids[static_cast<size_t>(c.edited)]);
    // Cleared after opening and selecting, so a raised flag below comes from the deletion.
    GameStateManager::Instance()->isMainSceneNeedReload = false;
    if (c.profiles > 1)
      TapOn("BtDeleteUser");
    else
      editor->DeleteCurrentUser();  // its button is on the hidden several-profiles panel
    EXPECT_EQ(store->GetUsersList(), left);
    EXPECT_EQ(editor->CurrentUserId(), ids[static_cast<size_t>(c.editedAfter - 1)]);
    EXPECT_EQ(store->currentUserId, ids[static_cast<size_t>(c.activeAfter - 1)]);
    // The saved choice has to follow the active profile, or the next launch would look for a
    // deleted one. The default -1 makes a missing entry fail.
    EXPECT_EQ(plat::PlayerPrefs::GetInt("currentUserId", -1), store->currentUserId);
    if (c.profiles > 1) {
      const int32_t gone = ids[static_cast<size_t>(c.edited)];
      EXPECT_FALSE(fs::exists(SaveFile(gone)));
      EXPECT_FALSE(fs::exists(UserFolder(gone)));  // no orphaned folder
      EXPECT_TRUE(GameStateManager::Instance()->isMainSceneNeedReload);
    }
    // The single-profile panel shows exactly when one profile is left, which is the last row only.
    EXPECT_EQ(editor->_multiuserOffGO->ActiveInHierarchy(), left.size() == 1);
  }
}

TEST_F(SettingsUserManagerTest, AFailedDeleteKeepsTheProfileAndItsEditing) {
  const int32_t two = store->CreateNewUser();
  Open();
  TapOn("UserSlot1");
  // The file has to go first, as a folder cannot be made where a file of that name stands. A
  // folder with a child resists a plain remove whatever the user's rights, so the failure is the
  // same on each machine.
  fs::remove(SaveFile(two));
  fs::create_directories(SaveFile(two) / "stuck");  // cannot be unlinked
  GameStateManager::Instance()->isMainSceneNeedReload = false;
  TapOn("BtDeleteUser");
  EXPECT_EQ(store->GetUsersList(), (std::vector<int32_t>{1, two}));
  EXPECT_EQ(editor->CurrentUserId(), two);
  // The profile's folder may not be lost when its save file could not be removed.
  EXPECT_TRUE(fs::exists(UserFolder(two)));
  EXPECT_FALSE(GameStateManager::Instance()->isMainSceneNeedReload);
}

// Name and difficulty are set to values other than the defaults, so their return to "" and Medium
// can be seen. The recorded sound and the other profile's photo are there to show what the reset
// must leave alone.
TEST_F(SettingsUserManagerTest, ResetKeepsTheProfileAndEmptiesOnlyItsSnapshots) {
  const int32_t two = store->CreateNewUser();
  store->SetPlayerNameForUserId(two, "Tom");
  store->SetDifficultyLevelForUserId(two, PreferencesDifficultyLevel::Hard);
  // An ofstream creates no folders, so these lines rely on the profiles' folders being there
  // already. Each temporary closes its file at the end of its line.
  std::ofstream(UserFolder(two) / "snapshots" / "photo_1.jpg") << "jpeg";
  std::ofstream(UserFolder(two) / "sounds" / "dino_trex_sfxuser.wav") << "wav";
  std::ofstream(UserFolder(1) / "snapshots" / "photo_1.jpg") << "jpeg";
  Open();
  TapOn("UserSlot1");
  TapOn("BtResetGame");
  EXPECT_EQ(store->GetUsersList(), (std::vector<int32_t>{1, two}));
  EXPECT_TRUE(fs::is_directory(UserFolder(two) / "snapshots"));
  EXPECT_TRUE(fs::is_empty(UserFolder(two) / "snapshots"));
  EXPECT_TRUE(fs::exists(UserFolder(two) / "sounds" / "dino_trex_sfxuser.wav"));
  EXPECT_TRUE(fs::exists(UserFolder(1) / "snapshots" / "photo_1.jpg"));
  EXPECT_EQ(FromFile(two)->playerName, "");
  EXPECT_EQ(FromFile(two)->difficultyLevel, PreferencesDifficultyLevel::Medium);
  Rt().StepFrames(3);
  EXPECT_FALSE(IsOverlayOpen());  // closed with a reload of the scene below
}

// Profile two is edited while profile 1 stays active, so an edit sent to the active profile by
// mistake would show.
TEST_F(SettingsUserManagerTest, EveryEditIsInTheSaveFileAtOnce) {
  const int32_t two = store->CreateNewUser();
  Open();
  TapOn("UserSlot1");
  ASSERT_EQ(editor->CurrentUserId(), two);

  struct Caption {
    float value;
    PreferencesDifficultyLevel stored;
    const char* shown;  // in the fixture's language, French
  };
  // The slider hands over a float that is truncated: 1.7 gives 1, Medium, where rounding would
  // give Hard.
  for (Caption c : {Caption{0, PreferencesDifficultyLevel::Easy, "Facile : mode nuit plus simple"},
                    Caption{1.7f, PreferencesDifficultyLevel::Medium, "Standard : mode de jeu par défaut"},
                    Caption{2, PreferencesDifficultyLevel::Hard, "Difficile : l'animal recherché n'apparaît pas en bulle"}}) {
    editor->OnDifficultyChange(c.value);
    EXPECT_EQ(FromFile(two)->difficultyLevel, c.stored);
    EXPECT_EQ(plat::Object::Find("DifficultyCaption")->GetComponent<plat::TextLabel>()->text, c.shown);
  }

  // The tap gives the field the focus, without which the typed text would not reach it. The name
  // must be saved one frame after typing, with the field not yet left.
  TapOn("PlayerNameInput");
  plat::DeviceInput::Current()->TypeText("Zoé");
  Rt().StepFrames(1);
  EXPECT_EQ(FromFile(two)->playerName, "Zoé");
  EXPECT_EQ(FromFile(1)->playerName, "");

  TapOn("BtIconeLeft");  // already the first: stays
  EXPECT_EQ(FromFile(two)->playerIconeId, 0);
  EXPECT_FLOAT_EQ(plat::Object::Find("BtIconeLeft")->GetComponent<plat::UiImage>()->color.a,
                  SettingsUserManager::kDimmedAlpha);
  TapOn("BtIconeRight");
  TapOn("BtIconeRight");
  EXPECT_EQ(FromFile(two)->playerIconeId, 2);
  // Ten more taps from index 2 would lead to 12; the choice must stop at the last sprite instead
  // of running on or starting over. With six sprites, for example, it stays at 5.
  for (int k = 0; k < 10; ++k) TapOn("BtIconeRight");
  EXPECT_EQ(FromFile(two)->playerIconeId, static_cast<int32_t>(editor->_userSprites.size()) - 1);
  EXPECT_TRUE(GameStateManager::Instance()->isMainSceneNeedReload);
  EXPECT_EQ(store->currentUserId, 1);
}

// The overlay stays open while the language changes, so a caption text fetched once at opening
// would fail from one row to the next.
TEST_F(SettingsUserManagerTest, TheDifficultyCaptionIsInTheSelectedLanguage) {
  struct Case {
    const char* language;  // one the fixture offers
    float value;
    const char* shown;
  };
  const Case cases[] = {
      {"en", 0, "Easy: a simpler night"},
      {"de", 1, "Standard: das übliche Spiel"},
      {"de", 2, "Schwer: das gesuchte Tier erscheint nicht in der Blase"},
      {"en", 2, "Hard: the animal to find is not shown in a bubble"},
  };
  Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    // The language comes first: the caption is written by the OnDifficultyChange call that
    // follows, in the language selected at that moment.
    plat::Localization::SetSelectedLocale(c.language);
    editor->OnDifficultyChange(c.value);
    EXPECT_EQ(plat::Object::Find("DifficultyCaption")->GetComponent<plat::TextLabel>()->text, c.shown);
  }
}

}  // namespace
