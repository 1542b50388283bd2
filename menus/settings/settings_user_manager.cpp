/*
 * Edits the player profiles: picks one, shows its name, avatar and difficulty, and creates,
 * deletes or resets profiles. On enabling, a routine waits for the preferences, copies the list of
 * ids into _usersList and passes the active profile to OnChangeUser, which publishes the edited id
 * in the run state and refreshes the controls. The control callbacks go the other way and write to
 * the preferences under _currentUserId. Slot choices, creation and deletion go through the
 * selection channel, so its other listeners follow the same profile; _usersList must be up to date
 * before anything is raised there.
 */
#include "menus/settings/settings_user_manager.h"

#include <algorithm>
#include <cmath>

#include "frame/core/game_state_manager.h"
#include "frame/core/localization_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "platform/runtime/localization.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/text_label.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"

namespace {

// Dimming does not stop taps, so the handlers of dimmed buttons check their limits themselves.
void SetAlpha(plat::UiImage* image, float alpha) {
  if (image != nullptr) image->color.a = alpha;
}

}  // namespace

// ---- hooks -----------------------------------------------------------------------------------

void SettingsUserManager::Awake() {
  _OnSelectUserForEditing = SOManager::Channel<IntGameEvent>("OnSelectUserForEditing");
}

void SettingsUserManager::OnEnable() {
  if (_OnSelectUserForEditing)
    _OnSelectUserForEditing->AddListener(this, &SettingsUserManager::OnSelectUserForEditing);
  // The listener is already in place while the routine may still be waiting. On a first showing
  // the list is empty until then, so an early slot choice fails the index check and is only
  // logged.
  StartRoutine(EnableAndStartDelayed());
}

void SettingsUserManager::OnDisable() {
  if (_OnSelectUserForEditing)
    _OnSelectUserForEditing->RemoveListener(this, &SettingsUserManager::OnSelectUserForEditing);
  // Withdrawn at every hiding, so that the next showing counts as loaded only when its routine has
  // finished.
  if (GameStateManager* state = GameStateManager::Instance()) state->isSettingsUsersLoaded = false;
}

plat::Routine SettingsUserManager::EnableAndStartDelayed() {
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (prefs == nullptr) co_return;
  auto isReady = [prefs] { return prefs->isPreferencesInitOk; };
  if (!isReady()) {
    plat::WaitUntil wait(isReady);
    co_await wait;
  }
  _usersList = prefs->GetUsersList();
  // Each showing starts from the active profile, whichever one was being edited before.
  OnChangeUser(prefs->currentUserId);
  if (_usersList.size() >= 2)
    MultiUserOn();
  else
    MultiUserOff();
  // Raised last: whoever sees the flag finds the list read and the edited id published.
  if (GameStateManager* state = GameStateManager::Instance()) state->isSettingsUsersLoaded = true;
}

// ---- the edited profile ----------------------------------------------------------------------

void SettingsUserManager::OnChangeUser(int32_t userId) {
  GameStateManager* state = GameStateManager::Instance();
  // Compared before the id is overwritten below; afterwards the two would always be equal.
  const bool isOtherProfile = userId != _currentUserId;
  // Choosing which profile to edit changes nothing: the picker's choice stays (creating,
  // deleting and a new instruction language clear it).
  _currentUserId = userId;
  if (state != nullptr) state->settingsCurrentEditedUserId = userId;
  UpdateMultiUserIcons();

  PreferencesManager* prefs = PreferencesManager::Instance();
  if (prefs == nullptr) return;
  const int32_t level = static_cast<int32_t>(prefs->GetDifficultyLevel(userId));
  // The false argument sets the value without reporting a change; otherwise showing a profile
  // would run OnDifficultyChange and store the level just read.
  if (_sliderDifficultyLevel != nullptr) _sliderDifficultyLevel->SetValue(static_cast<float>(level), false);
  ShowDifficultyCaption(level);
  if (_textPlayerName != nullptr) {
    // Typing goes on in the new profile's name only after a new tap on the entry.
    if (_textPlayerName->IsFocused() && isOtherProfile) _textPlayerName->EndEdit();
    // Silent for the same reason: a reported change would store the name again and request a
    // reload of the main scene merely because a profile was picked.
    _textPlayerName->SetText(prefs->GetPlayerName(userId), false);
  }
  _currentIconeId = prefs->GetPlayerIconId(userId);
  const int32_t count = static_cast<int32_t>(_userSprites.size());
  // With 5 avatars the valid ids are 0 to 4, so 5 is shown as 0. The upper bound is skipped when
  // no avatars are loaded, since every id would fail it. The replacement is for display; the
  // stored id stays until an arrow is tapped.
  if (_currentIconeId < 0 || (count > 0 && _currentIconeId >= count)) {
    plat::Log::Warning("Attention: avatar " + std::to_string(_currentIconeId) + " du profil " +
                       std::to_string(userId) + " hors de la liste, avatar 0 affiché");
    _currentIconeId = 0;
  }
  ShowIcone();
  UpdateVisibilityFleches();
}

void SettingsUserManager::OnSelectUserForEditing(int index) {
  if (index < 0 || index >= static_cast<int>(_usersList.size())) {
    plat::Log::Warning("Attention: pas de profil à l'index " + std::to_string(index) + " (" +
                       std::to_string(_usersList.size()) + " profils)");
    return;
  }
  // The index is a place in the list, not an id: with the ids 1, 4 and 7, index 1 edits profile 4.
  OnChangeUser(_usersList[static_cast<size_t>(index)]);
}

// This manager listens to the channel too, so the raise comes back to OnSelectUserForEditing. The
// direct call is only for a missing channel; doing both would handle the choice twice.
void SettingsUserManager::RaiseSelectUserForEditing(int index) {
  if (_OnSelectUserForEditing)
    _OnSelectUserForEditing->Raise(index);
  else
    OnSelectUserForEditing(index);
}

int SettingsUserManager::IndexOf(int32_t userId) const {
  const auto it = std::find(_usersList.begin(), _usersList.end(), userId);
  return it == _usersList.end() ? -1 : static_cast<int>(it - _usersList.begin());
}

// ---- slots, buttons, arrows, panels ------------------------------------------------------------

void SettingsUserManager::UpdateMultiUserIcons() {
  PreferencesManager* prefs = PreferencesManager::Instance();
  for (size_t i = 0; i < _multiuserIcons.size(); ++i) {
    plat::UiImage* slot = _multiuserIcons[i];
    if (slot == nullptr) continue;
    // Slots are built up to the maximum, and those past the end of the list are hidden: with 2
    // profiles, only slots 0 and 1 show.
    const bool isShown = i < _usersList.size();
    slot->GetObject().SetActive(isShown);
    if (!isShown) continue;
    const int32_t id = _usersList[i];
    int32_t icon = prefs != nullptr ? prefs->GetPlayerIconId(id) : 0;
    if (icon < 0 || icon >= static_cast<int32_t>(_userSprites.size())) icon = 0;
    slot->sprite = _userSprites.empty() ? nullptr : _userSprites[static_cast<size_t>(icon)];
    slot->color = {1, 1, 1, id == _currentUserId ? 1.0f : kDimmedAlpha};
  }
  const int32_t count = static_cast<int32_t>(_usersList.size());
  SetAlpha(_multiuserBtAdd, count >= _maxUserSlots ? kDimmedAlpha : 1.0f);
  SetAlpha(_multiuserBtDelete, count <= 1 ? kDimmedAlpha : 1.0f);
}

void SettingsUserManager::UpdateVisibilityFleches() {
  // With 5 avatars the last id is 4, where only the right arrow is dimmed. Without avatars last is
  // -1, so both arrows are dimmed at id 0.
  const int32_t last = static_cast<int32_t>(_userSprites.size()) - 1;
  SetAlpha(_imageFlecheGauchePlayerIcone, _currentIconeId <= 0 ? kDimmedAlpha : 1.0f);
  SetAlpha(_imageFlecheDroitePlayerIcone, _currentIconeId >= last ? kDimmedAlpha : 1.0f);
}

void SettingsUserManager::ShowIcone() {
  if (_imagePlayerIcone == nullptr || _userSprites.empty()) return;
  _imagePlayerIcone->sprite = _userSprites[static_cast<size_t>(std::clamp<int32_t>(
      _currentIconeId, 0, static_cast<int32_t>(_userSprites.size()) - 1))];
}

void SettingsUserManager::MultiUserOn() {
  if (_multiuserOffGO != nullptr) _multiuserOffGO->SetActive(false);
  if (_multiuserOnGO != nullptr) _multiuserOnGO->SetActive(true);
  UpdateMultiUserIcons();
}

void SettingsUserManager::MultiUserOff() {
  if (_multiuserOffGO != nullptr) _multiuserOffGO->SetActive(true);
  // The toggle was left on when it opened the slots. It is put back to off, without reporting a
  // change, so that it can be switched on again when its panel returns after a deletion.
  if (_multiuserToggle != nullptr) _multiuserToggle->SetIsOn(false, false);
  if (_multiuserOnGO != nullptr) _multiuserOnGO->SetActive(false);
}

void SettingsUserManager::MultiUserToggleChange(bool isOn) {
  // Off needs no action, as this panel is hidden once the toggle is on. Switching on creates no
  // profile; it only reveals the slots with the add and delete buttons.
  if (isOn) MultiUserOn();
}

// ---- create, delete, reset -------------------------------------------------------------------

void SettingsUserManager::SetMainSceneNeedReload() {
  if (GameStateManager* state = GameStateManager::Instance()) state->isMainSceneNeedReload = true;
}

void SettingsUserManager::CreateNewUser() {
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (prefs == nullptr || static_cast<int32_t>(_usersList.size()) >= _maxUserSlots) return;
  const int32_t id = prefs->CreateNewUser();
  if (id == 0) return;  // logged by the store
  _currentUserId = id;
  // Read again before the raise, because the new profile's index is looked up in this list and the
  // handler checks the index against it.
  _usersList = prefs->GetUsersList();
  const int index = IndexOf(id);
  RaiseSelectUserForEditing(index >= 0 ? index : static_cast<int>(_usersList.size()) - 1);
  SetMainSceneNeedReload();
  if (GameStateManager* state = GameStateManager::Instance()) state->isUserWasSelected = false;
  plat::Log::Info("Profil " + std::to_string(id) + " créé");
}

void SettingsUserManager::DeleteCurrentUser() {
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (prefs == nullptr || _usersList.size() <= 1) return;
  const int32_t deleted = _currentUserId;
  // The place is noted while the profile is still listed, so that its successor can be edited
  // next. From 1, 2, 3, deleting 2 at index 1 leaves 1, 3 and index 1 is now 3; deleting 3 at
  // index 2 leaves 1, 2 and the index is lowered to 1, profile 2.
  int index = std::max(0, IndexOf(deleted));
  if (!prefs->DeleteUser(deleted)) return;  // logged; the profile stays as it was
  _usersList = prefs->GetUsersList();
  if (_usersList.empty()) {
    // Nothing left on disk (the list could not be read): a profile must stay.
    plat::Log::Error("Erreur: plus aucun profil après la suppression, un profil est créé");
    prefs->CreateNewUser();
    _usersList = prefs->GetUsersList();
    if (_usersList.empty()) return;
  }
  if (index >= static_cast<int>(_usersList.size())) index = static_cast<int>(_usersList.size()) - 1;
  const int32_t neighbour = _usersList[static_cast<size_t>(index)];
  // The active profile must be one that still exists.
  if (std::find(_usersList.begin(), _usersList.end(), prefs->currentUserId) == _usersList.end())
    prefs->ChangeCurrentUser(neighbour);
  // Raised once the list and the active profile are valid again, since listeners may read both.
  RaiseSelectUserForEditing(index);
  if (_usersList.size() == 1) MultiUserOff();
  SetMainSceneNeedReload();
  if (GameStateManager* state = GameStateManager::Instance()) state->isUserWasSelected = false;
  plat::Log::Info("Profil " + std::to_string(deleted) + " supprimé");
}

void SettingsUserManager::OnResetGame() {
  PreferencesManager* prefs = PreferencesManager::Instance();
  // CreateNewUser reports failure with 0, so ids of 0 or less are not profiles, and the edits here
  // are not written for them.
  if (prefs == nullptr || _currentUserId <= 0) return;
  prefs->ResetUserGameForUserId(_currentUserId);
  plat::Log::Info("Partie du profil " + std::to_string(_currentUserId) + " remise à zéro");
  if (SceneTransition* transition = SceneTransition::Instance()) transition->HideSettings(true, "");
}

// ---- difficulty, name, avatar -------------------------------------------------------------------

const char* SettingsUserManager::DifficultyCaptionKey(int32_t level) {
  // Level 0 and any unknown level both get the easy caption.
  switch (level) {
    case 1: return kCaptionStandard;
    case 2: return kCaptionHard;
    default: return kCaptionEasy;
  }
}

void SettingsUserManager::ShowDifficultyCaption(int32_t level) {
  if (_textDifficultyLocalized == nullptr) return;
  const std::string key = DifficultyCaptionKey(level);
  const std::string table = LocalizationManager::Instance() != nullptr
                                ? LocalizationManager::Instance()->GetInterfaceTableName()
                                : std::string("Interface_strings");
  const std::string text = plat::Localization::GetString(table, key);
  // A key without a translation is shown itself, so the caption does not go blank.
  _textDifficultyLocalized->text = text.empty() ? key : text;
}

void SettingsUserManager::OnDifficultyChange(float value) {
  // The cast drops the fraction and the clamp bounds the result: 1.7 gives 1, 5 gives 2, and a
  // value that is not finite gives 0 without reaching the cast.
  const int32_t level = std::isfinite(value) ? std::clamp(static_cast<int32_t>(value), 0, 2) : 0;
  if (PreferencesManager* prefs = PreferencesManager::Instance(); prefs != nullptr && _currentUserId > 0)
    prefs->SetDifficultyLevelForUserId(_currentUserId, static_cast<PreferencesDifficultyLevel>(level));
  ShowDifficultyCaption(level);
}

void SettingsUserManager::OnPlayerNameChange(std::string value) {
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (prefs == nullptr || _currentUserId <= 0) return;
  // Runs at every reported change of the text, so the name is stored as it is typed, with no
  // confirming step.
  prefs->SetPlayerNameForUserId(_currentUserId, std::move(value));
  SetMainSceneNeedReload();
}

void SettingsUserManager::OnPlayerIconLeftClick() {
  // At 0 the id stays as it is, but it is still stored and the pictures are redrawn.
  if (_currentIconeId > 0) --_currentIconeId;
  if (PreferencesManager* prefs = PreferencesManager::Instance(); prefs != nullptr && _currentUserId > 0)
    prefs->SetPlayerIconIdForUserId(_currentUserId, _currentIconeId);
  ShowIcone();
  UpdateVisibilityFleches();
  // The slots read their avatar from the preferences, not from _currentIconeId, so this must come
  // after the id has been stored; earlier, the slot would show the old picture.
  UpdateMultiUserIcons();
  SetMainSceneNeedReload();
}

void SettingsUserManager::OnPlayerIconRightClick() {
  // With 5 avatars the id stops at 4. Without any, the bound is -1 and the id does not move from
  // 0.
  if (_currentIconeId < static_cast<int32_t>(_userSprites.size()) - 1) ++_currentIconeId;
  if (PreferencesManager* prefs = PreferencesManager::Instance(); prefs != nullptr && _currentUserId > 0)
    prefs->SetPlayerIconIdForUserId(_currentUserId, _currentIconeId);
  ShowIcone();
  UpdateVisibilityFleches();
  UpdateMultiUserIcons();
  SetMainSceneNeedReload();
}
