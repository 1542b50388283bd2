#pragma once
// SettingsCollider: the tap-able control that opens or closes the settings overlay. Depends on
// the scene transitions, the preference store (a pending language change), the run state and
// the device (debug build).
//
// Closing reloads the scene below when a language change waits for its confirmation or the
// main menu must be laid out again. Opening is meant to come after the parental gate; while
// this build has no gate, a tap opens the settings directly in a debug build only.

#include "platform/runtime/component.h"

class SettingsCollider : public plat::Component {
 public:
  void OnClicked(bool isOn);
};
