#pragma once
// HeadlessMicrophoneInput: what a machine without a capture device hears: a generated tone or
// the samples of a file. Depends on Microphone (the signal it feeds), AudioClip and WavFile.
//
// The runtime's audio system starts with the default input as a stand-in device (a quiet tone),
// so a headless run records something audible; a backend's real device takes its place.

#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/audio/microphone.h"

namespace plat {

class HeadlessMicrophoneInput {
 public:
  static constexpr const char* kDeviceName = "Headless microphone";
  static constexpr float kDefaultToneHz = 440.0f;
  static constexpr float kDefaultToneAmplitude = 0.25f;

  // A sine of that frequency and amplitude (clamped to 0..1), starting at 0.
  static Microphone::Signal Tone(float frequencyHz, float amplitude);
  // The clip's frames in order (channels averaged), at the capture's time; with `loop` it starts
  // over at its end, else silence follows. No clip: silence.
  static Microphone::Signal FromClip(AudioClipPtr clip, bool loop);
  // The same for a WAV file, read once now; an unreadable file is logged by the reader and
  // gives silence.
  static Microphone::Signal FromFile(const std::string& path, bool loop);

  // Adds the stand-in device with the default tone.
  static void InstallDefault(Microphone& microphone);
};

}  // namespace plat
