#pragma once
// AudioSource: one playing voice of the audio system (clip, loop, volume, pitch, pan, output group).
// Depends on AudioClip, AudioMixer ids and Vector3; AudioSystem creates, owns and advances sources.
//
// States: Stopped -> Play() -> Playing -> (end of a non-looped clip) -> Finished
//                                      -> Pause() -> Paused -> UnPause() -> Playing
// Stop() from any state gives Stopped. Stopping and finishing put the position back to 0.
// IsPlaying() is true only while Playing: the global listener pause freezes a source's position
// but keeps it playing, as an individually paused source is not.

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/runtime/math.h"

namespace plat {

class AudioSystem;

enum class AudioSourceState { Stopped, Playing, Paused, Finished };

class AudioSource {
 public:
  static constexpr float kMaxPitch = 3.0f;

  AudioSource(const AudioSource&) = delete;
  AudioSource& operator=(const AudioSource&) = delete;

  // Unique within its system, in creation order from 1.
  int Id() const { return _id; }

  // Changing the clip stops the source.
  void SetClip(AudioClipPtr clip);
  const AudioClipPtr& Clip() const { return _clip; }

  // Setters clamp to the given range; a NaN is refused with a warning.
  void SetLoop(bool loop) { _loop = loop; }
  bool Loop() const { return _loop; }
  void SetVolume(float volume);  // 0..1
  float Volume() const { return _volume; }
  // 0..3; 0 holds the position still. Playback advances by time x pitch.
  void SetPitch(float pitch);
  float Pitch() const { return _pitch; }
  void SetPanStereo(float pan);  // -1 left .. 1 right
  float PanStereo() const { return _panStereo; }
  // 0 = 2D, 1 = 3D placement; the headless mix plays every source as 2D.
  void SetSpatialBlend(float blend);
  float SpatialBlend() const { return _spatialBlend; }
  void SetMinDistance(float distance);  // >= 0
  float MinDistance() const { return _minDistance; }
  void SetPosition(Vector3 position) { _position = position; }
  Vector3 Position() const { return _position; }
  // An id of the owning system's mixer, or kNoMixerGroup; an unknown id is refused with a warning.
  void SetOutputGroup(MixerGroupId group);
  MixerGroupId OutputGroup() const { return _group; }
  // A muted source keeps advancing, silently.
  void SetMute(bool mute) { _mute = mute; }
  bool Mute() const { return _mute; }
  // Keeps playing through the global listener pause.
  void SetIgnoreListenerPause(bool ignore) { _ignoreListenerPause = ignore; }
  bool IgnoreListenerPause() const { return _ignoreListenerPause; }
  // Not scaled by the listener volume.
  void SetIgnoreListenerVolume(bool ignore) { _ignoreListenerVolume = ignore; }
  bool IgnoreListenerVolume() const { return _ignoreListenerVolume; }

  // Starts from the current position (0 unless SetTime moved it since the last stop); while
  // already playing or paused, restarts from 0. Without a clip, logs a warning and stays as is.
  // Each start is written to the system's play journal.
  void Play();
  void Stop();
  void Pause();    // only while playing
  void UnPause();  // only while paused

  AudioSourceState State() const { return _state; }
  bool IsPlaying() const { return _state == AudioSourceState::Playing; }
  bool IsPaused() const { return _state == AudioSourceState::Paused; }
  // The last play reached the end of a non-looped clip (cleared by the next Play or Stop).
  bool HasFinished() const { return _state == AudioSourceState::Finished; }

  // Play position in seconds within the clip, 0..length.
  double Time() const { return _time; }
  void SetTime(double seconds);  // clamped to the clip; ignored without a clip
  int64_t TimeSamples() const;   // position in frames of the clip

 private:
  friend class AudioSystem;
  AudioSource(AudioSystem& system, int id) : _system(system), _id(id) {}
  // Moves the position on by `seconds` of clip time; ends or wraps at the clip's end.
  void Step(double seconds);

  AudioSystem& _system;
  int _id = 0;
  AudioClipPtr _clip;
  bool _loop = false;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  float _panStereo = 0.0f;
  float _spatialBlend = 0.0f;
  float _minDistance = 1.0f;
  Vector3 _position;
  MixerGroupId _group = kNoMixerGroup;
  bool _mute = false;
  bool _ignoreListenerPause = false;
  bool _ignoreListenerVolume = false;
  AudioSourceState _state = AudioSourceState::Stopped;
  double _time = 0.0;
};

}  // namespace plat
