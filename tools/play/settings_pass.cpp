/*
 * Plays a parent's visit to the settings in the real application and compares what the fingers did
 * with the save files and the preference file. RunSettingsPass owns the runtime; Run boots the
 * application in it, opens the settings through the gate, makes profiles, edits the newest one,
 * switches its language, which leads back to the menu, and opens the settings again to delete one.
 * _created and _expectedCurrent carry the ids from step to step, and the steps must keep their
 * order because each builds on the profile and the screen the last one left. Once the runtime is
 * gone, the preference file is checked against those two ids.
 */
#include "tools/play/settings_pass.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <span>
#include <utility>
#include <string>
#include <vector>

#include "app/app_boot.h"
#include "app/app_loop.h"
#include "frame/core/game_state_manager.h"
#include "frame/scenes/loading_screen.h"
#include "frame/scenes/scene_transition.h"
#include "menus/settings/flag_drag_and_drop.h"
#include "menus/settings/settings_language_for_name_manager.h"
#include "menus/settings/settings_user_manager.h"
#include "platform/assets/assets.h"
#include "platform/desktop/frame_loop.h"
#include "platform/input/device_input.h"
#include "platform/input/touch_input.h"
#include "platform/net/http.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/text_label.h"
#include "profiles/file_manager.h"
#include "profiles/preferences_manager.h"
#include "profiles/save_file_format.h"
#include "services/gate/parental_control_manager.h"
#include "tests/menus/settings/flag_grid_testing.h"
#include "tools/play/pass_fingers.h"
#include "tools/play/screen_shots.h"

namespace {

// The name the parent types for the new profile.
constexpr const char* kTypedName = "Tom";
// A name longer than the entry takes (twenty letters, an accented one counting as one).
constexpr const char* kLongName = "Anne-Sophie Éléonore Dupont";
// Exactly twenty letters: eleven for the first part with its hyphen, one space and eight for the
// second. In UTF-8 it is two bytes longer, so a limit counted in bytes would cut it elsewhere and
// fail the check.
constexpr const char* kLongNameKept = "Anne-Sophie Éléonore";
// Used as the number of Backspace presses that empty the entry, so it must not be smaller than the
// number of letters kept.
constexpr int kNameLimit = 20;
// The picker's hand-over to the chosen profile lasts 2.5 s.
constexpr int kPickerFrames = 170;

// Everything runs on frames it steps itself: an action is followed by frames or a bounded wait,
// and then by a read from the editor or from disk. Steps that the rest depends on return a bool
// and end the run; misses inside the others are counted and the pass goes on.
class SettingsPass : public PassFingers {
 public:
  SettingsPass(plat::FrameLoop& loop, plat::Runtime& runtime, int profiles, std::function<void()> afterBoot)
      : PassFingers(loop, runtime, "settings"), _profiles(profiles), _afterBoot(std::move(afterBoot)) {}

  // Gives 0 when no check failed. A step that leaves the application in the wrong place ends the
  // pass early, while EditProfile, ReorderNameLanguages and DeleteProfile only add to the
  // failures, so one run can show several of them.
  int Run() {
    BootApplication(_rt);
    if (_afterBoot) _afterBoot();
    ConnectApplicationPaths(_loop, _rt);
    if (!UntilMenuReady()) return Fail("the main menu did not open");
    if (!OpenSettings()) return Fail("the settings did not open");
    if (!CreateProfiles()) return Fail("the profiles could not be made");
    EditProfile();
    ReorderNameLanguages();
    if (!SwitchInstructionLanguage()) return Fail("the menu did not come back after the language switch");
    // The language switch has closed the settings, and the editor found at the first opening went
    // with them; opening again finds the new one that DeleteProfile works on.
    if (!OpenSettings()) return Fail("the settings did not open again");
    DeleteProfile();
    if (!CloseSettings()) return Fail("the menu did not come back after the settings");
    std::cout << "settings: " << (Failures() == 0 ? "every edit was found on disk" : "FAILED") << "\n";
    return Failures() == 0 ? 0 : 1;
  }

  // Read by RunSettingsPass after Run, to know what the preference file should hold.
  int32_t ExpectedCurrent() const { return _expectedCurrent; }
  int32_t Created() const { return _created; }

 private:
  // ---- frames and fingers ----
  bool IsOpen(const std::string& scene) const { return _rt.Scenes().GetSceneByName(scene) != nullptr; }
  // No loading screen at all counts as not done, so the wait goes on until one exists and lets go.
  static bool IsLoadingDone() { return LoadingScreen::Instance() != nullptr && LoadingScreen::Instance()->CanQuitNow(); }
  bool IsMenuReady() {
    plat::Scene* active = _rt.Scenes().ActiveScene();
    // The order matters: the game state is asked for its flag only after IsInstanceLive has said
    // there is one.
    return active && active->Path() == SceneTransition::MainScenePath && GameStateManager::IsInstanceLive() &&
           GameStateManager::Instance()->isNextSceneReady && !IsOpen("SettingsScene") && IsLoadingDone();
  }
  // The menu back and its loading screen gone; with several profiles the picker may ask which
  // one plays: the finger picks the one the pass expects to be active.
  bool UntilMenuReady() {
    // Requests still under way hold the pass back as well, so a pack being downloaded is complete
    // before the next step. After 3600 frames the wait gives up and the caller ends the pass.
    if (!Until([this] { return IsMenuReady() && plat::Http::Client()->ActiveCount() == 0; }, 3600)) return false;
    Frames(30);
    if (IsOpen("SelectUserScene")) {
      PreferencesManager* prefs = PreferencesManager::Instance();
      const std::vector<int32_t> users = prefs->GetUsersList();
      // The picker's slots follow the order of the users' list, so the profile's place in it is
      // its slot: id 7 in the list 3, 7 is slot 1. An id that is not listed, such as the 0 before
      // any language switch, falls back to slot 0.
      const auto at = std::find(users.begin(), users.end(), _expectedCurrent);
      const int slot = at == users.end() ? 0 : static_cast<int>(at - users.begin());
      std::cout << "settings: the picker asks; slot " << slot << " is chosen\n";
      Frames(3);
      // The extra frames let the picker settle for its picture and are spent only when pictures
      // are taken.
      if (ScreenShots* shots = ScreenShots::Current()) {
        Frames(60);
        shots->Shoot("picker");
      }
      Tap("SelectUserSlot" + std::to_string(slot));
      Frames(kPickerFrames);
      // Before the language switch any profile will do, hence the test for 0. A wrong profile is
      // counted as a failure but the menu is still reported as ready.
      Check(prefs->currentUserId == _expectedCurrent || _expectedCurrent == 0,
            "the picker handed over profile " + std::to_string(_expectedCurrent));
    }
    return true;
  }
  void Drag(plat::Object* from, plat::Object* to) {
    plat::TouchInput& touch = *plat::TouchInput::Current();
    const plat::Vector2 a = At(from, 0.5f), b = At(to, 0.5f);
    // The finger gets a frame of its own on the starting point, so that the press is seen before
    // the movement begins.
    touch.FingerDown(0, a);
    Frames(1);
    // Five equal steps, one a frame: from x 0 to 100 the finger passes 20, 40, 60, 80 and 100. It
    // is on the goal before it lifts, so the drop happens where the last move was seen.
    for (int step = 1; step <= 5; ++step) {
      touch.FingerMove(0, a + (b - a) * (static_cast<float>(step) / 5.0f));
      Frames(1);
    }
    touch.FingerUp(0, b);
    Frames(3);
  }

  // ---- the gate and the overlay ----
  bool AnswerGate() {
    // Tests first that the gate is open, then works out the product from the question on screen:
    // for 7 x 8 it types 56. That the gate closed is the proof that the answer was taken.
    if (!Check(IsGateOpen(), "the gate asks its question")) return false;
    std::string question;
    int a = 0, b = 0;
    if (!ReadGateQuestion(question, a, b)) return false;
    TypeGateAnswer(a * b);
    return Check(!Gate()->IsOpen(), "the gate closed after the right answer " + std::to_string(a * b));
  }
  bool OpenSettings() {
    Tap("BtSettings");
    if (!AnswerGate()) return false;
    // The scene being there is not enough: the users must be loaded and the close button visible
    // before the editor is looked up and tapped on. The result is judged at the end, after the
    // lookup.
    const bool isLoaded = Until(
        [this] {
          return IsOpen("SettingsScene") && GameStateManager::Instance()->isSettingsUsersLoaded &&
                 Shown("SettingsBtClose") != nullptr;
        },
        240);
    Frames(2);
    // Dropped before the search, so that a pointer from an earlier opening cannot pass for the new
    // editor when none is found.
    _editor = nullptr;
    if (auto editors = _rt.FindObjectsOfType<SettingsUserManager>(); !editors.empty()) _editor = editors.front();
    if (ScreenShots* shots = ScreenShots::Current()) {
      Frames(60);
      shots->Shoot("settings");
    }
    return Check(isLoaded && _editor != nullptr, "the settings opened on the profile editor");
  }
  bool CloseSettings() {
    Tap("SettingsBtClose");
    return UntilMenuReady();
  }
  // Looked up anew on each call and null while that grid is not on screen, which is what the waits
  // below test for.
  static SettingsLanguageForNameManager* Grid(bool isForName) {
    plat::Object* o = Shown(isForName ? "FlagsForName" : "FlagsForInstruction");
    return o ? o->GetComponent<SettingsLanguageForNameManager>() : nullptr;
  }
  static std::vector<std::string> Codes(const SettingsLanguageForNameManager& grid) { return flaggridtest::Codes(grid); }
  static FlagDragAndDrop* TileOf(const SettingsLanguageForNameManager& grid, const std::string& code) {
    return flaggridtest::TileOf(grid, code);
  }

  // ---- read back from disk ----
  static SaveGamePtr ReadSave(int32_t id) {
    // Goes to the file and not to the editor, so a change that stayed in memory is noticed. Null
    // stands for a missing, an unreadable or a malformed file; the last of these also prints its
    // reason.
    const std::string path = plat::Paths::PersistentDataPath() + "/" + PreferencesManagerBase::SaveFileName(id);
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;  // absent, not unreadable
    std::optional<std::string> bytes = plat::ReadWholeFile(path);
    if (!bytes) return nullptr;
    std::string error;
    SaveGamePtr record =
        SaveFileFormat::Read(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), &error);
    if (!record) std::cout << "settings: " << path << " cannot be read: " << error << "\n";
    return record;
  }
  // For the printed lines: the codes "fr" and "en" become "fr,en", and an empty list an empty
  // text.
  static std::string Joined(const std::vector<std::string>& codes) {
    std::string text;
    for (const std::string& code : codes) text += (text.empty() ? "" : ",") + code;
    return text;
  }

  // ---- the edits ----
  bool CreateProfiles() {
    // With a single profile the add button has to be brought up by the switch first; with more,
    // tapping the switch is left out.
    if (_editor->UsersList().size() == 1) {
      Tap("MultiUserToggle");
      Check(Shown("BtAddUser") != nullptr, "the switch to several profiles shows the add button");
    }
    while (static_cast<int>(_editor->UsersList().size()) < _profiles) {
      const size_t before = _editor->UsersList().size();
      if (!Tap("BtAddUser")) return false;
      // The list must grow by exactly one for each tap. Without this stop a tap that had no effect
      // would repeat the loop for ever.
      if (!Check(_editor->UsersList().size() == before + 1, "profile " + std::to_string(before + 1) + " was made"))
        return false;
      // The editor moves on to the profile just made, so its current id is the new one. After the
      // loop this is the last profile made, and the later edits go to it.
      _created = _editor->CurrentUserId();
      Check(ReadSave(_created) != nullptr, "the new profile's " + PreferencesManagerBase::SaveFileName(_created) +
                                               " is on disk and the editor edits it");
    }
    // Happens when the application already had as many profiles as asked for: the edits below need
    // one made here, so the pass stops.
    if (_created == 0) return Check(false, "the pass made a profile");
    if (_profiles == 5) {
      Tap("BtAddUser");
      // Refusal is read from three places: the list keeps its length, the editor stays on the same
      // profile and no save file exists under the next id.
      Check(_editor->UsersList().size() == 5 && _editor->CurrentUserId() == _created &&
                ReadSave(_created + 1) == nullptr,
            "a sixth profile is refused");
    }
    return true;
  }

  void EditProfile() {
    const std::string file = PreferencesManagerBase::SaveFileName(_created);
    plat::DeviceInput& keys = *plat::DeviceInput::Current();
    // A name past the limit keeps its first twenty letters; a tap elsewhere ends the entry.
    Tap("PlayerNameInput");
    keys.TypeText(kLongName);
    Frames(1);
    Tap("DifficultyCaption");
    SaveGamePtr save = ReadSave(_created);
    Check(save && save->playerName == kLongNameKept, file + ": playerName is \"" + kLongNameKept + "\"");
    // Erased letter by letter, then the short name, ended with Return.
    Tap("PlayerNameInput");
    // Each press gets its own frame. Twenty presses match the twenty letters kept, so the entry is
    // empty before the short name is typed; a letter left over would show up in the stored name.
    for (int i = 0; i < kNameLimit; ++i) {
      keys.PressKey(plat::Key::Backspace);
      Frames(1);
    }
    keys.TypeText(kTypedName);
    Frames(1);
    keys.PressKey(plat::Key::Return);
    Frames(2);
    save = ReadSave(_created);
    Check(save && save->playerName == kTypedName, file + ": playerName is \"" + kTypedName + "\"");

    // Right twice and left once: one step right of where it started (the first of six).
    const int32_t start = _editor->CurrentIconeId();
    // From icon 0 the taps lead to 1, 2 and back to 1, so both buttons are tried and the final
    // value still differs from the start.
    Tap("BtIconeRight");
    Tap("BtIconeRight");
    Tap("BtIconeLeft");
    const int32_t icon = std::min(start + 1, 5);
    save = ReadSave(_created);
    Check(_editor->CurrentIconeId() == icon && save && save->playerIconeId == icon,
          file + ": playerIconeId is " + std::to_string(icon));

    // A place along the slider, from 0 at the left to 1 at the right, and the level a tap there
    // has to store.
    struct Press {
      float across;
      PreferencesDifficultyLevel level;
    };
    // Neighbouring presses ask for different levels, so no check can pass on the value the press
    // before it stored. The outer two lie just inside the ends, at 0.02 and 0.98, and the profile
    // is left on Hard.
    for (Press press : {Press{0.02f, PreferencesDifficultyLevel::Easy}, Press{0.98f, PreferencesDifficultyLevel::Hard},
                        Press{0.5f, PreferencesDifficultyLevel::Medium}, Press{0.98f, PreferencesDifficultyLevel::Hard}}) {
      Tap("DifficultySlider", press.across);
      save = ReadSave(_created);
      Check(save && save->difficultyLevel == press.level,
            file + ": difficultyLevel is " + std::to_string(static_cast<int>(press.level)));
    }
  }

  void ReorderNameLanguages() {
    Tap("SettingsTab1");
    // The grid appears some frames after its tab is tapped. The wait's own result is not used,
    // since the check below tests the same condition again.
    Until([] { return Grid(true) != nullptr && Grid(true)->Tiles().size() >= 3; }, 120);
    Frames(10);
    SettingsLanguageForNameManager* grid = Grid(true);
    if (!Check(grid != nullptr && grid->Tiles().size() >= 3, "the name grid shows at least three flags")) return;
    // The first flag dragged onto the third takes its place.
    std::vector<std::string> expected = Codes(*grid);
    // Copies, taken before the list is changed below.
    const std::string moved = expected[0], target = expected[2];
    expected.erase(expected.begin());
    // The place is counted in the list without the moved flag: fr, en, de, es becomes en, de, es
    // and then en, de, fr, es. The moved flag ends up third, where the target was, and the target
    // moves one place forward.
    expected.insert(expected.begin() + 2, moved);
    Drag(&TileOf(*grid, moved)->GetObject(), &TileOf(*grid, target)->GetObject());
    Frames(10);
    SaveGamePtr save = ReadSave(_created);
    // A save that is missing or has no stored order gives an empty list, which cannot equal the
    // expected one and so fails the check without reading a null.
    const std::vector<std::string> stored =
        save && save->languageOrderForName ? std::vector<std::string>(save->languageOrderForName->begin(),
                                                                      save->languageOrderForName->end())
                                           : std::vector<std::string>{};
    // The file and the grid on screen are both compared, so neither a change that was only drawn
    // nor one that was only stored gets through.
    Check(stored == expected && Codes(*Grid(true)) == expected,
          PreferencesManagerBase::SaveFileName(_created) + ": languageOrderForName is " + Joined(expected) +
              " after " + moved + " onto " + target + " (read " + Joined(stored) + ")");
  }

  bool SwitchInstructionLanguage() {
    Until([] { return Grid(false) != nullptr && Grid(false)->IsInitOk(); }, 240);
    Frames(10);
    SettingsLanguageForNameManager* grid = Grid(false);
    SaveGamePtr save = ReadSave(_created);
    std::string code;
    // Takes the first language whose pack is absent, that is not the current one and that has a
    // tile to tap. It has to be absent so that the check after the switch shows a download took
    // place.
    if (grid != nullptr && save)
      for (const std::string& missing : grid->LanguagesNotDownloaded())
        if (missing != save->languageForInstruction && TileOf(*grid, missing) != nullptr && code.empty()) code = missing;
    if (!Check(!code.empty(), "the instruction grid offers a language whose pack is to download")) return false;
    std::cout << "settings: instruction language " << save->languageForInstruction << " -> " << code << "\n";
    // The tile is found by its language code, so the tap goes to the object itself and not through
    // Tap, which looks for a name.
    plat::TouchInput::Current()->Tap(At(&TileOf(*grid, code)->GetObject(), 0.5f));
    Frames(3);
    // The switch makes the edited profile the active one and reloads the menu.
    _expectedCurrent = _created;
    // The expected profile is set before this wait, because the picker may come up during it and
    // is answered with that id.
    if (!UntilMenuReady()) return false;
    save = ReadSave(_created);
    Check(save && save->languageForInstruction == code,
          PreferencesManagerBase::SaveFileName(_created) + ": languageForInstruction is " + code);
    Check(PreferencesManager::Instance()->currentUserId == _created, "the edited profile is the active one");
    // Asked again once the switch is over: a size of 0 left to download means the pack is now held
    // locally. The answer comes later, so up to 60 frames are given for it.
    auto size = plat::Assets::GetDownloadSizeAsync(code);
    Until([&size] { return size->IsDone(); }, 60);
    Check(size->IsDone() && size->Result() == 0, "the pack of " + code + " was downloaded");
    return true;
  }

  void DeleteProfile() {
    // With two profiles the first (not the active one) goes; with five the active one, whose
    // neighbour before it becomes the active profile.
    const std::vector<int32_t> users = _editor->UsersList();
    // With users 1, 2 the index is 0: profile 1 goes and 2 stays active. With users 1 to 5 the
    // index is 4: profile 5, the active one, goes and 4 has to take over. Three or four profiles
    // follow the first case.
    const int index = _profiles == 5 ? static_cast<int>(users.size()) - 1 : 0;
    const int32_t deleted = users[static_cast<size_t>(index)];
    _expectedCurrent = _profiles == 5 ? users[static_cast<size_t>(index - 1)] : _created;
    Tap("UserSlot" + std::to_string(index));
    // Deleting acts on the profile being edited, so the slot's tap must have taken effect before
    // the button is pressed.
    Check(_editor->CurrentUserId() == deleted, "the editor edits profile " + std::to_string(deleted));
    Tap("BtDeleteUser");
    Frames(3);
    std::vector<int32_t> left = users;
    left.erase(left.begin() + index);
    std::error_code ec;
    // Without a file manager the folder's path is unknown, and that counts as not gone.
    const bool isFolderGone =
        FileManager::Instance() != nullptr && !std::filesystem::exists(FileManager::Instance()->GetPathForUser(deleted), ec);
    // The remaining list is compared with its order, so a deletion that reshuffles the profiles is
    // noticed too.
    Check(_editor->UsersList() == left && ReadSave(deleted) == nullptr && isFolderGone,
          "profile " + std::to_string(deleted) + ", its " + PreferencesManagerBase::SaveFileName(deleted) +
              " and its folder are gone");
    Check(PreferencesManager::Instance()->currentUserId == _expectedCurrent,
          "profile " + std::to_string(_expectedCurrent) + " is the active one");
    // The other profiles' files must have survived the deletion.
    for (int32_t id : left) Check(ReadSave(id) != nullptr, PreferencesManagerBase::SaveFileName(id) + " is kept");
  }

  const int _profiles;
  const std::function<void()> _afterBoot;
  // Not owned, and good only while the settings it was found in are open.
  SettingsUserManager* _editor = nullptr;
  // 0 until a profile has been made; then the id of the newest one, which the edits are checked
  // on.
  int32_t _created = 0;
  // The profile the pass expects active (0 while it does not care: the first start's own).
  int32_t _expectedCurrent = 0;
};

// After the app is gone: the preference file as the next start reads it.
bool CheckPreferenceFile(int32_t current, int32_t last) {
  // Has to come before the path is set again: the values are on disk by then, and the reads below
  // compare the file, not what the application left in memory.
  if (!plat::PlayerPrefs::Save()) return false;
  plat::PlayerPrefs::SetStoragePath(plat::PlayerPrefs::StoragePath());  // the next reads come from the file
  bool ok = true;
  // Both keys are read and printed even when the first is wrong. The default of -1 makes a missing
  // key differ from an expected 0 as well, so it cannot pass unnoticed.
  for (auto [key, expected] : {std::pair<const char*, int32_t>{"currentUserId", current}, {"lastUserId", last}}) {
    const int read = plat::PlayerPrefs::GetInt(key, -1);
    std::cout << "settings: " << (read == expected ? "ok   " : "FAIL ") << "the preference file's \"" << key
              << "\" is " << expected << " (read " << read << ")\n";
    ok = ok && read == expected;
  }
  return ok;
}

}  // namespace

// Gives 0 when both the pass and the preference file are right, otherwise 1.
int RunSettingsPass(plat::FrameLoop& loop, int profiles, const std::function<void()>& afterBoot) {
  int status = 1;
  int32_t current = 0, last = 0;
  {
    // Lives in its own block so that the application is torn down before the preference file is
    // checked. The pass holds a reference to it and is declared after it, so it is destroyed
    // first.
    plat::Runtime runtime;
    // At least two profiles are needed for one to remain after the deletion, and five is the
    // number at which the refusal of a sixth is tried: 1 becomes 2, and 9 becomes 5.
    SettingsPass pass(loop, runtime, std::clamp(profiles, 2, 5), afterBoot);
    status = pass.Run();
    // Copied out here, because the pass ends with the block.
    current = pass.ExpectedCurrent();
    last = pass.Created();
  }
  // Also runs after a failed pass, and can turn a success into a failure but not the other way
  // round.
  if (!CheckPreferenceFile(current, last)) status = 1;
  std::cout << "settings: " << (status == 0 ? "passed" : "FAILED") << "\n";
  return status;
}
