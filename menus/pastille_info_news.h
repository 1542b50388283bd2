#pragma once
// PastilleInfoNews: the main menu's news badge: it shows while the news page has not been seen
// (the last news id seen differs from the online parameters' one) and checks again every
// _timeRecheck seconds; once they match it goes for the rest of the scene. Depends on the
// preference store's app-wide keys.

#include "platform/runtime/component.h"

class PastilleInfoNews : public plat::Component {
 public:
  float _timeRecheck = 10;
  float _deltaTime = 0;
  bool _isOn = false;

  void CheckStatus();

 protected:
  void Start() override;
  void Update() override;
};
