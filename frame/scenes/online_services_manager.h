#pragma once
// OnlineServicesManager: starts the engine vendor's online services at its first frame and
// logs the outcome; nothing waits for it. Depends on the platform's online services.

#include <string>

#include "platform/runtime/component.h"

class OnlineServicesManager : public plat::Component {
 public:
  std::string environment = "production";

 protected:
  void Start() override;
};
