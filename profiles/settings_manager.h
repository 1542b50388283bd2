#pragma once
// SettingsManager: the application's quality manager: the controller of SettingsManagerBase,
// paused while a photo, a video, the video tablet or an animal card is shown. Depends on
// settings_manager_base.h and the five event channels it hears.

#include <memory>

#include "frame/core/game_event.h"
#include "profiles/settings_manager_base.h"

class SettingsManager : public SettingsManagerBase {
  SAFARI_APPLICATION_SINGLETON(SettingsManager, SettingsManagerBase)

 public:
  // The running state a resume returns to (set at the first frame).
  bool _isAutoFPSBackup = true;

  // Pauses (false) or resumes (true) the controller; a resume late in a check period moves the
  // check to at least 3 s of measuring after it. A resume before the starting level is applied
  // leaves the controller off: it is switched on with that level.
  void ActiveAutoFPS(bool on);

  // Channel handlers.
  void OnToggleDisplayPhotoOnOff(const std::shared_ptr<SavePhoto>& photo);
  void OnToggleAppVideoOnOff(int target);
  void OnToggleTabletOnOff(bool on);
  void OnBobbleHeadOpen(const std::shared_ptr<CibleDefinition>& target);
  void OnBobbleHeadClose();

 protected:
  void OnAwake() override;
  void ApplyStartSettings() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<SavePhotoGameEvent> _onToggleDisplayPhotoOnOff;
  std::shared_ptr<IntGameEvent> _onToggleAppVideoOnOff;
  std::shared_ptr<BoolGameEvent> _onToggleTabletOnOff;
  std::shared_ptr<CibleDefinitionGameEvent> _onBobbleHeadOpen;
  std::shared_ptr<VoidGameEvent> _onBobbleHeadClose;
};
