/*
 * Tests readiness once before suspending, then waits on the same check, which looks up the manager
 * afresh.
 */
#include "profiles/preferences_wait.h"

#include "profiles/preferences_manager.h"

plat::Routine PreferencesWait::UntilLoaded() {
  auto isReady = [] {
    PreferencesManager* prefs = PreferencesManager::Instance();
    return prefs == nullptr || prefs->isPreferencesInitOk;
  };
  if (!isReady()) {
    plat::WaitUntil wait(isReady);
    co_await wait;
  }
}
