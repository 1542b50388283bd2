#pragma once
// AudioProperties: volume, pitch and stereo pan of one play of the audio manager.
// Depends on nothing; a play without a record uses the defaults (1, 1, 0).

struct AudioProperties {
  float volume = 1.0f;     // 0 to 1
  float pitch = 1.0f;
  float panStereo = 0.0f;  // -1 left to 1 right

  AudioProperties() = default;
  AudioProperties(float aVolume, float aPitch, float aPanStereo)
      : volume(aVolume), pitch(aPitch), panStereo(aPanStereo) {}
};
