#pragma once
// SampleScene: the one-line ready script of a scene that has no driver of its own to report
// that it is laid out. Depends on GameStateManager.

#include "platform/runtime/component.h"

class SampleScene : public plat::Component {
 protected:
  void Start() override;
};
