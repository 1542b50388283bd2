#pragma once
// SettingsBtMenuController: one tab button of the settings overlay and its page: on or off,
// switched by "OnSettingsBtMenuClicked" with a tab number. The debug tab hides its own button
// unless the gate's hidden answer has been given in this run. Depends on the event channels
// and the run state.

#include <memory>

#include "frame/core/game_event.h"
#include "platform/runtime/component.h"

namespace plat {
class Object;
}

class SettingsBtMenuController : public plat::Component {
 public:
  // ---- authored fields ----
  plat::Object* _backgroundOffGO = nullptr;
  plat::Object* _backgroundOnGO = nullptr;
  plat::Object* _panelGO = nullptr;
  bool _isOnAtStart = false;
  bool _isMenuDebug = false;
  int _idMenu = 0;

  // Shows the tab on (its on look and its page) or off (its off look).
  void ActiveDesactiveMenu(bool isOn);
  // ---- channel handler ----
  void OnSettingsBtMenuClicked(int idMenu);

  bool IsOn() const { return _isOn; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  bool _isOn = false;
  std::shared_ptr<IntGameEvent> _OnSettingsBtMenuClicked;
};
