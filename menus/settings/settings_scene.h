#pragma once
// SettingsScene: the settings overlay's driver: tells the scene below that a pop-up is open
// while it is, the rendering-quality slider (up to what the device allows, stored in the active
// profile and applied at once through the quality ladder), and the link buttons. Depends on the
// event channels, the preference store, the quality manager, the content-server addresses, the
// outside-address opener and the support mail.

#include <memory>

#include "frame/core/game_event.h"
#include "platform/runtime/component.h"

namespace plat {
class Slider;
}

class SettingsScene : public plat::Component {
 public:
  // ---- authored fields ----
  plat::Slider* _sliderGameQuality = nullptr;

  // ---- bound to the controls ----
  // A SettingsSceneUrl value.
  void BtLinkClicked(int settingsSceneUrl);
  void UpdateSliderGame(float value);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  std::shared_ptr<VoidGameEvent> _OnPopupOpened;
  std::shared_ptr<VoidGameEvent> _OnPopupClosed;
  std::shared_ptr<BoolGameEvent> _OnAskForRate;
};
