#pragma once
// AudioRecorder: records what the game plays during a play (--record-audio FILE): the mixed
// output as FILE and, beside it, the part of each mixer group in it (FILE with "_Voice",
// "_Other", "_Ambiance" and "_AmbianceMenu" before ".wav"), mono 16-bit at kRate. The parts add
// up to the mix, so a check can tell that speech, effects and music are all in what was heard.
// Depends on the runtime's audio system and WavFile.

#include <string>
#include <vector>

#include "platform/audio/audio_system.h"

class AudioRecorder {
 public:
  static constexpr int kRate = 16000;
  static constexpr const char* kStemNames[] = {"Voice", "Other", "Ambiance", "AmbianceMenu"};

  // Turns the mix of `system` on, with its stems.
  explicit AudioRecorder(plat::AudioSystem& system);
  // Takes what the last frame mixed.
  void Frame();
  // Writes the files; false (with the reason on stdout) when one cannot be written.
  bool Write(const std::string& path) const;

 private:
  plat::AudioSystem& _system;
  std::vector<float> _mix;
  std::vector<std::vector<float>> _stems;
  std::vector<float> _read;
};
