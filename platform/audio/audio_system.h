#pragma once
// AudioSystem: the headless audio backend: owns the sources and the mixer, advances playback by
// the frame's unscaled time, keeps the play journal and, when asked, mixes to a stereo buffer.
// Depends on AudioSource, AudioMixer, Microphone and the log; a window backend drains the mix.
//
// One frame: Advance(dt) moves every playing source on by dt x pitch (sources frozen by the
// listener pause stay put), ends non-looped sources at their clip's end and wraps looped ones.
// Mixing is off until EnableMix; while off, Advance touches no sample data.

#include <cstddef>
#include <deque>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/microphone.h"

namespace plat {

// One start of a source, as the journal keeps it.
struct AudioPlayRecord {
  int sourceId = 0;
  std::string clipName;
  std::string groupName;  // empty for a source with no output group
  float volume = 1.0f;
  float pitch = 1.0f;
  float panStereo = 0.0f;
  bool loop = false;
  double startTime = 0.0;  // the system's clock (sum of advanced time) at Play
};

// "clip 'x' group Voice volume 1 pitch 1 pan 0 loop no at 2.5 s": for logs.
std::string DescribePlay(const AudioPlayRecord& record);

class AudioSystem {
 public:
  static constexpr size_t kDefaultJournalCapacity = 1024;

  // With the game's mixer (AudioMixer::CreateGameMixer).
  AudioSystem();
  explicit AudioSystem(AudioMixer mixer);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Sources live until DestroySource or the end of the system; the reference stays valid.
  AudioSource& CreateSource();
  // Unknown or null sources are ignored with a warning.
  void DestroySource(AudioSource* source);
  int SourceCount() const { return static_cast<int>(_sources.size()); }
  int PlayingSourceCount() const;

  AudioMixer& Mixer() { return _mixer; }
  const AudioMixer& Mixer() const { return _mixer; }
  // Capture devices; their captures advance with Advance, listener pause or not.
  Microphone& Mic() { return _microphone; }
  const Microphone& Mic() const { return _microphone; }

  // The global listener pause: every source not flagged IgnoreListenerPause holds its position.
  void SetListenerPause(bool paused) { _listenerPause = paused; }
  bool ListenerPause() const { return _listenerPause; }
  // The listener volume, 0..1, applied to every source not flagged IgnoreListenerVolume.
  void SetListenerVolume(float volume);
  float ListenerVolume() const { return _listenerVolume; }

  // Advances by unscaled seconds (a negative or non-finite step is refused with a warning).
  void Advance(double unscaledSeconds);
  // Total time advanced so far.
  double Now() const { return _now; }

  // The gain the mix gives a source: volume x group chain x listener volume; 0 when muted.
  float EffectiveGain(const AudioSource& source) const;

  // The journal of starts, oldest first; holds at most its capacity (the oldest go first).
  const std::deque<AudioPlayRecord>& Journal() const { return _journal; }
  void ClearJournal() { _journal.clear(); }
  void SetJournalCapacity(size_t capacity);

  // Mixing: from EnableMix on, each Advance renders its time span at `sampleRate` into an
  // internal interleaved stereo buffer (left, right), holding at most `maxBufferedSeconds`
  // (older frames are dropped). Linear interpolation, balance pan law: a source's left channel
  // is scaled by min(1, 1 - pan) and its right by min(1, 1 + pan); mono feeds both.
  void EnableMix(int sampleRate, double maxBufferedSeconds = 1.0);
  void DisableMix();
  bool IsMixEnabled() const { return _mixRate > 0; }
  int MixSampleRate() const { return _mixRate; }
  size_t MixFramesAvailable() const { return _mix.size() / 2; }
  // Copies up to out.size() / 2 frames into `out` and removes them; returns the frames copied.
  size_t ReadMix(std::span<float> out);
  // Stems, for recording what the mix is made of: from SetMixStems on, each Advance also
  // renders, per listed group, the sources routed to it or below it (the same gains as in the
  // mix) into a buffer of its own; the stems of one step add up to the mix. ReadStem takes
  // the frames of the stem at `index` as ReadMix takes the mix's (read them at the same pace).
  void SetMixStems(std::vector<MixerGroupId> groups);
  size_t ReadStem(size_t index, std::span<float> out);

 private:
  friend class AudioSource;
  void RecordPlay(const AudioSource& source);
  void RenderSource(const AudioSource& source, size_t frames, size_t skipped, std::vector<float>& into);

  AudioMixer _mixer;
  Microphone _microphone;
  std::vector<std::unique_ptr<AudioSource>> _sources;
  int _nextId = 1;
  bool _listenerPause = false;
  float _listenerVolume = 1.0f;
  double _now = 0.0;
  std::deque<AudioPlayRecord> _journal;
  size_t _journalCapacity = kDefaultJournalCapacity;

  int _mixRate = 0;
  size_t _mixMaxFrames = 0;
  double _mixCarry = 0.0;        // fraction of a frame owed to the next Advance
  std::vector<float> _scratch;   // this frame's render, interleaved stereo
  std::vector<float> _mix;       // rendered and not yet read, interleaved stereo
  std::vector<MixerGroupId> _stemGroups;
  std::vector<std::vector<float>> _stems;  // per stem group, as _mix
  std::vector<float> _stemScratch;         // one source's render for the stems
};

}  // namespace plat
