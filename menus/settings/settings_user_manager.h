#pragma once
// SettingsUserManager: the profile editor of the settings overlay: the profile slots with the
// add and delete buttons, the difficulty slider and its caption, the name entry, the avatar
// with its arrows, and the reset of a profile's progress. Every edit is written at once to the
// edited profile's save file. Depends on the preference store (profiles and their data), the
// run state, the event channels, the scene transitions (the reset closes the overlay) and the
// interface controls it drives.
//
// The controls' bindings (authored) call the handlers below; setting a control from code
// (opening the editor, choosing another profile) never fires its own change handler, so
// opening the editor rewrites nothing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/game_event.h"
#include "platform/render/sprite.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

namespace plat {
class InputField;
class Object;
class Slider;
class TextLabel;
class Toggle;
class UiImage;
}  // namespace plat

class SettingsUserManager : public plat::Component {
 public:
  // Opacity of a dimmed slot, button or arrow.
  static constexpr float kDimmedAlpha = 64.0f / 255.0f;
  // Interface-table keys of the difficulty captions.
  static constexpr const char* kCaptionEasy = "Facile: Mode nuit plus simple";
  static constexpr const char* kCaptionStandard = "Standard: Mode de jeu par défaut";
  static constexpr const char* kCaptionHard = "Difficile: L'animal recherché n'apparaît pas en bulle";

  // ---- authored fields ----
  plat::Slider* _sliderDifficultyLevel = nullptr;
  // Shows the caption of the chosen difficulty, translated from the interface table.
  plat::TextLabel* _textDifficultyLocalized = nullptr;
  plat::InputField* _textPlayerName = nullptr;
  plat::UiImage* _imageFlecheGauchePlayerIcone = nullptr;
  plat::UiImage* _imageFlecheDroitePlayerIcone = nullptr;
  plat::UiImage* _imagePlayerIcone = nullptr;
  std::vector<std::shared_ptr<const plat::Sprite>> _userSprites;
  plat::Object* _multiuserOnGO = nullptr;
  plat::Object* _multiuserOffGO = nullptr;
  // The single-profile panel's toggle.
  plat::Toggle* _multiuserToggle = nullptr;
  std::vector<plat::UiImage*> _multiuserIcons;
  plat::UiImage* _multiuserBtAdd = nullptr;
  plat::UiImage* _multiuserBtDelete = nullptr;
  int32_t _maxUserSlots = 5;

  // ---- bound to the controls ----
  void MultiUserToggleChange(bool isOn);
  void CreateNewUser();
  void DeleteCurrentUser();
  void OnDifficultyChange(float value);
  void OnPlayerNameChange(std::string value);
  void OnPlayerIconLeftClick();
  void OnPlayerIconRightClick();
  void OnResetGame();

  // ---- channel handler ("OnSelectUserForEditing": an index of the profile list) ----
  void OnSelectUserForEditing(int index);

  // ---- operations ----
  void OnChangeUser(int32_t userId);
  void UpdateMultiUserIcons();
  void UpdateVisibilityFleches();
  void MultiUserOn();
  void MultiUserOff();
  // The interface-table key of a difficulty's caption.
  static const char* DifficultyCaptionKey(int32_t level);

  // ---- state readers ----
  int32_t CurrentUserId() const { return _currentUserId; }
  int32_t CurrentIconeId() const { return _currentIconeId; }
  const std::vector<int32_t>& UsersList() const { return _usersList; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  plat::Routine EnableAndStartDelayed();
  void ShowIcone();
  void ShowDifficultyCaption(int32_t level);
  int IndexOf(int32_t userId) const;
  // Tells the other hearers (the language grids) and this editor which profile is edited.
  void RaiseSelectUserForEditing(int index);
  static void SetMainSceneNeedReload();

  int32_t _currentUserId = 0;
  int32_t _currentIconeId = 0;
  std::vector<int32_t> _usersList;
  std::shared_ptr<IntGameEvent> _OnSelectUserForEditing;
};
