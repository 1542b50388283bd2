#pragma once
// TextGlobalVariableSetter: sets the localisation system's global string variable "language"
// to the selected locale's native name at the first frame. Depends on the localisation system.

#include "platform/runtime/component.h"

class TextGlobalVariableSetter : public plat::Component {
 protected:
  void Start() override;
};
