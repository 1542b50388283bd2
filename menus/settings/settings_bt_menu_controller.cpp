/*
 * Lets several tabs act as one exclusive group without knowing each other: each hears the same
 * channel, turns itself on for its own number and off for another.
 */
#include "menus/settings/settings_bt_menu_controller.h"

#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "platform/runtime/object.h"

void SettingsBtMenuController::Awake() {
  _OnSettingsBtMenuClicked = SOManager::Channel<IntGameEvent>("OnSettingsBtMenuClicked");
}

void SettingsBtMenuController::OnEnable() {
  if (_OnSettingsBtMenuClicked)
    _OnSettingsBtMenuClicked->AddListener(this, &SettingsBtMenuController::OnSettingsBtMenuClicked);
}

void SettingsBtMenuController::OnDisable() {
  if (_OnSettingsBtMenuClicked)
    _OnSettingsBtMenuClicked->RemoveListener(this, &SettingsBtMenuController::OnSettingsBtMenuClicked);
}

void SettingsBtMenuController::Start() {
  GameStateManager* state = GameStateManager::Instance();
  // Hiding the button does not end Start: the looks and the page are still set from _isOnAtStart.
  if (_isMenuDebug && (state == nullptr || !state->isSettingsMenuDebugEnabled)) GetObject().SetActive(false);
  ActiveDesactiveMenu(_isOnAtStart);
}

void SettingsBtMenuController::ActiveDesactiveMenu(bool isOn) {
  _isOn = isOn;
  if (_backgroundOffGO != nullptr) _backgroundOffGO->SetActive(!isOn);
  if (_backgroundOnGO != nullptr) _backgroundOnGO->SetActive(isOn);
  if (_panelGO != nullptr) _panelGO->SetActive(isOn);
}

void SettingsBtMenuController::OnSettingsBtMenuClicked(int idMenu) {
  const bool isOn = idMenu == _idMenu;
  // Acts only on a change: with _idMenu 2, a second message 2 does nothing, and message 3 turns
  // the tab off.
  if (isOn != _isOn) ActiveDesactiveMenu(isOn);
}
