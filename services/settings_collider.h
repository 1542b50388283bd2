#pragma once
// SettingsCollider: the tap-able control that opens or closes the settings overlay. Depends on
// the scene transitions, the preference store (a pending language change) and the run state.
//
// Closing reloads the scene below when a language change waits for its confirmation or the
// main menu must be laid out again. Opening does not ask the parental gate itself: the menus'
// settings buttons ask the gate for ShowSettings (ParentalControlCollider), which opens them.

#include "platform/runtime/component.h"

class SettingsCollider : public plat::Component {
 public:
  void OnClicked(bool isOn);
};
