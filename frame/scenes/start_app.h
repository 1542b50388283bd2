#pragma once
// StartApp: the script of the first scene; hands the first scene over as the application's
// launch. Depends on SceneTransition.

#include <string>

#include "platform/runtime/component.h"

class StartApp : public plat::Component {
 public:
  std::string SceneToLoad = "MainScene";

 protected:
  void Start() override;
};
