#pragma once
// HideOnSelectedPlatform: shows or hides its object at creation by platform, advertising
// setting and edition. Depends on the device facts and the preference store's advertising
// switch (allowed when no store runs).
//
// In order: hidden on iOS with _hideOnIos or on Android with _hideOnAndroid; hidden when
// advertising is not allowed and _hideIfNOADS or _hideIfNotFullAdsMode is set; hidden with
// _showIfVersionPersonnage (this edition is not the character edition); shown with
// _hideIfVersionPersonnage.

#include "platform/runtime/component.h"

class HideOnSelectedPlatform : public plat::Component {
 public:
  bool _hideOnIos = false;
  bool _hideOnAndroid = false;
  bool _hideIfNOADS = false;
  bool _hideIfNotFullAdsMode = false;
  bool _showIfVersionPersonnage = false;
  bool _hideIfVersionPersonnage = false;
  bool _hideIfNOLINKSDEF = false;  // authored, not read

 protected:
  void Awake() override;
};
