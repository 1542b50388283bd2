/*
 * Builds signals as closures that map capture time in seconds to one mono value. The file route
 * decodes its WAV up front and passes the clip to the clip route, while the installed default is
 * the tone route with fixed settings.
 */
#include "platform/audio/headless_microphone_input.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/wav_file.h"

namespace plat {

Microphone::Signal HeadlessMicrophoneInput::Tone(float frequencyHz, float amplitude) {
  const double a = std::clamp(static_cast<double>(amplitude), 0.0, 1.0);
  const double w = 2.0 * std::numbers::pi * static_cast<double>(frequencyHz);
  return [a, w](double seconds) { return static_cast<float>(a * std::sin(w * seconds)); };
}

Microphone::Signal HeadlessMicrophoneInput::FromClip(AudioClipPtr clip, bool loop) {
  if (!clip || clip->FrameCount() <= 0 || clip->SampleRate() <= 0) return [](double) { return 0.0f; };
  return [clip, loop](double seconds) {
    if (seconds < 0.0) return 0.0f;
    // The small addend keeps a time computed as f / rate from rounding down to frame f - 1. At
    // 44100 Hz, 0.5 s gives frame 22050.
    auto frame = static_cast<int64_t>(std::floor(seconds * clip->SampleRate() + 1e-6));
    if (loop) frame %= clip->FrameCount();
    if (frame >= clip->FrameCount()) return 0.0f;
    float sum = 0.0f;
    for (int c = 0; c < clip->Channels(); ++c) sum += clip->Sample(frame, c);
    return sum / static_cast<float>(clip->Channels());
  };
}

Microphone::Signal HeadlessMicrophoneInput::FromFile(const std::string& path, bool loop) {
  return FromClip(WavFile::Read(path), loop);
}

void HeadlessMicrophoneInput::InstallDefault(Microphone& microphone) {
  microphone.AddStandInDevice(kDeviceName, Tone(kDefaultToneHz, kDefaultToneAmplitude));
}

}  // namespace plat
