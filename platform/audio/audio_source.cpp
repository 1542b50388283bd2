/*
 * Checks and stores one voice's settings and moves its play position through the clip.
 * AudioSystem::Advance drives it: with mixing on, a playing source is first rendered from its
 * current position, and only then does Step move that position and finish or wrap it.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_system.h"
#include "platform/runtime/log.h"

namespace plat {
namespace {

// Stepped frame times rarely add up exactly (ten steps of 0.1 s make 0.9999999999999999 s):
// a position this close to the end counts as the end. Far below one sample at any rate.
constexpr double kEndTolerance = 1e-7;

// NaN must be caught before std::clamp, whose comparisons are all false for it and would let it
// through. Infinities pass here; SetVolume then clamps +infinity to 1.
bool Accept(float value, const char* what) {
  if (!std::isnan(value)) return true;
  Log::Warning(std::string("AudioSource: NaN ") + what + " refused");
  return false;
}

}  // namespace

void AudioSource::SetClip(AudioClipPtr clip) {
  Stop();
  _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  if (Accept(volume, "volume")) _volume = std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::SetPitch(float pitch) {
  if (Accept(pitch, "pitch")) _pitch = std::clamp(pitch, 0.0f, kMaxPitch);
}

void AudioSource::SetPanStereo(float pan) {
  if (Accept(pan, "pan")) _panStereo = std::clamp(pan, -1.0f, 1.0f);
}

void AudioSource::SetSpatialBlend(float blend) {
  if (Accept(blend, "spatial blend")) _spatialBlend = std::clamp(blend, 0.0f, 1.0f);
}

void AudioSource::SetMinDistance(float distance) {
  if (Accept(distance, "min distance")) _minDistance = std::max(distance, 0.0f);
}

void AudioSource::SetOutputGroup(MixerGroupId group) {
  if (group != kNoMixerGroup && !_system.Mixer().IsGroup(group)) {
    Log::Warning("AudioSource: unknown output group " + std::to_string(group) + " refused");
    return;
  }
  _group = group;
}

void AudioSource::Play() {
  if (!_clip) {
    Log::Warning("AudioSource " + std::to_string(_id) + ": Play without a clip");
    return;
  }
  // From Stopped or Finished the position is kept, so SetTime(2) followed by Play starts at 2 s.
  if (_state == AudioSourceState::Playing || _state == AudioSourceState::Paused) _time = 0.0;
  _state = AudioSourceState::Playing;
  _system.RecordPlay(*this);
}

void AudioSource::Stop() {
  _state = AudioSourceState::Stopped;
  _time = 0.0;
}

void AudioSource::Pause() {
  if (_state == AudioSourceState::Playing) _state = AudioSourceState::Paused;
}

void AudioSource::UnPause() {
  if (_state == AudioSourceState::Paused) _state = AudioSourceState::Playing;
}

void AudioSource::SetTime(double seconds) {
  if (!_clip || std::isnan(seconds)) return;
  _time = std::clamp(seconds, 0.0, _clip->Length());
}

int64_t AudioSource::TimeSamples() const {
  if (!_clip) return 0;
  // The tolerance here is in frames: 0.29 s at 100 Hz multiplies to 28.999999999999996, which
  // would floor to 28 instead of 29.
  auto frame = static_cast<int64_t>(std::floor(_time * _clip->SampleRate() + kEndTolerance));
  return std::min(frame, _clip->FrameCount());
}

void AudioSource::Step(double seconds) {
  if (_state != AudioSourceState::Playing || !_clip) return;
  double length = _clip->Length();
  if (length <= 0.0) {
    // Nothing to play, nor to loop over.
    _state = AudioSourceState::Finished;
    _time = 0.0;
    return;
  }
  _time += seconds;
  if (_time + kEndTolerance < length) return;
  if (!_loop) {
    _state = AudioSourceState::Finished;
    _time = 0.0;
    return;
  }
  // Keeps the overshoot so loops stay in time: in a 2 s clip, 1.9 s plus 0.3 s gives 0.2 s.
  _time = std::fmod(_time, length);
  // A position just short of the end passes the tolerance test above but is left unchanged by
  // fmod, so it is wrapped here.
  if (_time + kEndTolerance >= length) _time = 0.0;
}

}  // namespace plat
