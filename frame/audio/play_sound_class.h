#pragma once
// PlaySoundClass: one entry of a PlaySounds list: the sound by reference and when it plays.
// Depends on AssetReference.

#include "platform/runtime/asset_reference.h"

struct PlaySoundClass {
  plat::AssetReference soundRef;
  bool isLaunchAtStart = false;
  bool isLoop = false;
  // Both 0: no repeats; otherwise it plays again after a uniform draw in this range (seconds).
  float minDelayForLaunch = 3.0f;
  float maxDelayForLaunch = 10.0f;
  bool isRaiseKlaxone = false;  // raise "OnKlaxonOnOff" with true at each timed play
  float volume = 1.0f;
  float pitch = 1.0f;
  // The animation step that plays it; -1: none.
  int playWithAnimationEvent = -1;
  float nextLoopIn = 0.0f;  // seconds to the next timed play
};
