#pragma once
// PreferencesManager (stand-in): the content-server base address and the ready flag that
// start-up reads, until the preference store itself is built. Depends on singleton.h.

#include <string>

#include "frame/singleton.h"
#include "platform/runtime/math.h"

class PreferencesManagerBase : public Singleton<PreferencesManagerBase> {
 public:
  // Set once start-up has opened a profile; never cleared.
  bool isPreferencesInitOk = false;
  // Screen size in pixels at start-up, before any resolution scaling.
  plat::Vector2 originalScreenSize;
};

class PreferencesManager : public PreferencesManagerBase {
  SAFARI_APPLICATION_SINGLETON(PreferencesManager, PreferencesManagerBase)

 public:
  // Base address of the content server: secure scheme and host, no trailing slash.
  static inline std::string domainURL = "https://www.orvane.com";
};
