#pragma once
// SettingsDebugManager: the hidden debug tab of the settings overlay: the two-animals mode and
// the advertising checks. Depends on the run state, the preference store (whether advertising
// is allowed), the device (debug build) and the advertising managers.

#include "platform/runtime/component.h"

namespace plat {
class Toggle;
}

class SettingsDebugManager : public plat::Component {
 public:
  // ---- authored fields ----
  plat::Toggle* _toggleMode = nullptr;

  // ---- bound to the controls ----
  void OnChangeToggleMode(bool isOn);
  // The ad network's test suite; only in a debug build.
  void OnDebugAds();
  void OnDebugZubAds();

 protected:
  void Start() override;
};
