#pragma once
// PrivacyPlaceholder: stands in the "Privacy" scene until the privacy notice is built: the
// scene reports itself ready, takes the notice as read (logged) and goes on to the main menu,
// so that a launch with the notice due never stops there. Depends on the run state, the
// preference store's app-wide keys and the scene transitions.

#include "platform/runtime/component.h"

class PrivacyPlaceholder : public plat::Component {
 protected:
  void Start() override;
  void Update() override;

 private:
  bool _isLeaving = false;
};
