#pragma once
// PreferencesWait: a scene's wait at its start for the preference store: until the store has
// loaded the active profile, at once when there is no store. Depends on the preference store and
// the routines.

#include "platform/runtime/routine.h"

class PreferencesWait {
 public:
  static plat::Routine UntilLoaded();
};
