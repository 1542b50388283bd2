#pragma once
// AudioManager (stand-in): the stop operation that scene changes need until the audio manager
// itself is built. Depends on nothing.

class AudioManager {
 public:
  // Stops every playing sound (sparing the main-menu music when isKeepSonAmbianceMenu).
  static void StopAllSounds(bool isFadeOut, bool isKeepSonAmbianceMenu);
  // How many times StopAllSounds ran, and with what (for the scene-change checks).
  static inline int stopAllSoundsCount = 0;
  static inline bool lastKeepSonAmbianceMenu = false;
};
