/*
 * Turns events about opened and closed displays into pauses and resumes of the inherited
 * frame-rate controller. OnAwake obtains the channels, which OnEnable and OnDisable then attach to
 * and detach from, and every handler reduces its event to one ActiveAutoFPS call. There is a
 * single running flag and no count of pauses, so the latest event decides.
 */
#include "profiles/settings_manager.h"

#include "frame/core/so_manager.h"

void SettingsManager::OnAwake() {
  SettingsManagerBase::OnAwake();
  _onToggleDisplayPhotoOnOff = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
  _onToggleAppVideoOnOff = SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff");
  _onToggleTabletOnOff = SOManager::Channel<BoolGameEvent>("OnToggleTabletOnOff");
  _onBobbleHeadOpen = SOManager::Channel<CibleDefinitionGameEvent>("OnBobbleHeadOpen");
  _onBobbleHeadClose = SOManager::Channel<VoidGameEvent>("OnBobbleHeadClose");
}

void SettingsManager::ApplyStartSettings() {
  SettingsManagerBase::ApplyStartSettings();
  // Copied after the base has weighed the authored flag, the preference and an empty ladder, so a
  // resume gives back that decision and does not start a controller that was meant to stay off.
  _isAutoFPSBackup = _isAudoUpdateFPS;
}

void SettingsManager::OnEnable() {
  SettingsManagerBase::OnEnable();
  if (_onToggleDisplayPhotoOnOff) _onToggleDisplayPhotoOnOff->AddListener(this, &SettingsManager::OnToggleDisplayPhotoOnOff);
  if (_onToggleAppVideoOnOff) _onToggleAppVideoOnOff->AddListener(this, &SettingsManager::OnToggleAppVideoOnOff);
  if (_onToggleTabletOnOff) _onToggleTabletOnOff->AddListener(this, &SettingsManager::OnToggleTabletOnOff);
  if (_onBobbleHeadOpen) _onBobbleHeadOpen->AddListener(this, &SettingsManager::OnBobbleHeadOpen);
  if (_onBobbleHeadClose) _onBobbleHeadClose->AddListener(this, &SettingsManager::OnBobbleHeadClose);
}

void SettingsManager::OnDisable() {
  SettingsManagerBase::OnDisable();
  if (_onToggleDisplayPhotoOnOff)
    _onToggleDisplayPhotoOnOff->RemoveListener(this, &SettingsManager::OnToggleDisplayPhotoOnOff);
  if (_onToggleAppVideoOnOff) _onToggleAppVideoOnOff->RemoveListener(this, &SettingsManager::OnToggleAppVideoOnOff);
  if (_onToggleTabletOnOff) _onToggleTabletOnOff->RemoveListener(this, &SettingsManager::OnToggleTabletOnOff);
  if (_onBobbleHeadOpen) _onBobbleHeadOpen->RemoveListener(this, &SettingsManager::OnBobbleHeadOpen);
  if (_onBobbleHeadClose) _onBobbleHeadClose->RemoveListener(this, &SettingsManager::OnBobbleHeadClose);
}

void SettingsManager::ActiveAutoFPS(bool on) {
  if (!on) {
    _isAudoUpdateFPS = false;
    return;
  }
  if (!IsStartSettingsApplied()) return;
  _isAudoUpdateFPS = _isAutoFPSBackup;
  // The check fires above 10 s, so a count of 9.5 s at the pause becomes 7 and leaves a little
  // over 3 s of fresh samples before the next decision; a count of 4 stays as it is.
  if (_dtSinceLastCheck > 7.0f) _dtSinceLastCheck = 7.0f;
}

void SettingsManager::OnToggleDisplayPhotoOnOff(const std::shared_ptr<SavePhoto>& photo) { ActiveAutoFPS(!photo); }
void SettingsManager::OnToggleAppVideoOnOff(int target) { ActiveAutoFPS(target == 0); }
void SettingsManager::OnToggleTabletOnOff(bool on) { ActiveAutoFPS(!on); }
void SettingsManager::OnBobbleHeadOpen(const std::shared_ptr<CibleDefinition>&) { ActiveAutoFPS(false); }
void SettingsManager::OnBobbleHeadClose() { ActiveAutoFPS(true); }
