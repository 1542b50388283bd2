/*
 * Owns the sources and advances them one step at a time, mixing them into interleaved stereo
 * buffers when asked. Within Advance the order matters: the clock moves first, then ducking is
 * updated from the sources that sound, then each source is rendered and stepped, and last the
 * buffers are trimmed to their limit. The mix and the stems pile up across steps until ReadMix and
 * ReadStem take frames from the front.
 */
#include "platform/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/runtime/log.h"

namespace plat {

std::string DescribePlay(const AudioPlayRecord& record) {
  std::ostringstream out;
  out << "clip '" << record.clipName << "' group " << (record.groupName.empty() ? "-" : record.groupName)
      << " volume " << record.volume << " pitch " << record.pitch << " pan " << record.panStereo
      << " loop " << (record.loop ? "yes" : "no") << " at " << record.startTime << " s";
  return out.str();
}

AudioSystem::AudioSystem() : AudioSystem(AudioMixer::CreateGameMixer()) {}

AudioSystem::AudioSystem(AudioMixer mixer) : _mixer(std::move(mixer)) {}

AudioSystem::~AudioSystem() = default;

// Each source is a heap object of its own, so growth of the vector moves only the owning pointers
// and references to sources hold.
AudioSource& AudioSystem::CreateSource() {
  // The constructor is private to everyone but the system.
  _sources.push_back(std::unique_ptr<AudioSource>(new AudioSource(*this, _nextId++)));
  return *_sources.back();
}

void AudioSystem::DestroySource(AudioSource* source) {
  auto it = std::find_if(_sources.begin(), _sources.end(),
                         [source](const auto& owned) { return owned.get() == source; });
  if (source == nullptr || it == _sources.end()) {
    Log::Warning("AudioSystem: DestroySource of a source it does not own");
    return;
  }
  // Deletes the source, so pointers to it that callers still hold dangle from here on.
  _sources.erase(it);
}

int AudioSystem::PlayingSourceCount() const {
  return static_cast<int>(std::count_if(_sources.begin(), _sources.end(),
                                        [](const auto& s) { return s->IsPlaying(); }));
}

void AudioSystem::SetListenerVolume(float volume) {
  if (std::isnan(volume)) {
    Log::Warning("AudioSystem: NaN listener volume refused");
    return;
  }
  _listenerVolume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSystem::EffectiveGain(const AudioSource& source) const {
  if (source.Mute()) return 0.0f;
  float listener = source.IgnoreListenerVolume() ? 1.0f : _listenerVolume;
  return source.Volume() * _mixer.EffectiveGain(source.OutputGroup()) * listener;
}

void AudioSystem::SetJournalCapacity(size_t capacity) {
  _journalCapacity = capacity;
  while (_journal.size() > _journalCapacity) _journal.pop_front();
}

void AudioSystem::RecordPlay(const AudioSource& source) {
  // With a capacity of 0 the size test below would hold for an empty journal, and pop_front on an
  // empty deque is undefined.
  if (_journalCapacity == 0) return;
  if (_journal.size() >= _journalCapacity) _journal.pop_front();
  // The values are copied at the moment of Play; later changes to the source do not reach the
  // record.
  AudioPlayRecord record;
  record.sourceId = source.Id();
  record.clipName = source.Clip() ? source.Clip()->Name() : std::string();
  record.groupName = _mixer.GroupName(source.OutputGroup());
  record.volume = source.Volume();
  record.pitch = source.Pitch();
  record.panStereo = source.PanStereo();
  record.loop = source.Loop();
  record.startTime = _now;
  _journal.push_back(std::move(record));
}

void AudioSystem::Advance(double unscaledSeconds) {
  if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0.0) {
    Log::Warning("AudioSystem: Advance refused a step of " + std::to_string(unscaledSeconds) + " s");
    return;
  }
  _now += unscaledSeconds;
  _microphone.Advance(unscaledSeconds);

  size_t frames = 0;
  size_t skipped = 0;
  if (IsMixEnabled()) {
    // Carrying the fraction keeps the mix from drifting behind the clock. At 44100 Hz a step of
    // 0.0333 s owes 1468.53 frames: 1468 are rendered and 0.53 carried, so the next equal step
    // owes 1469.06 and renders 1469.
    double exact = unscaledSeconds * _mixRate + _mixCarry;
    auto owed = static_cast<size_t>(exact);
    _mixCarry = exact - static_cast<double>(owed);
    // A step longer than the buffer renders only its last part: the rest would be dropped unread.
    frames = std::min(owed, _mixMaxFrames);
    // With a 1 s buffer at 44100 Hz, a 1.5 s step owes 66150 frames, renders 44100 and skips the
    // first 22050.
    skipped = owed - frames;
    _scratch.assign(frames * 2, 0.0f);
    _stemScratch.assign(frames * 2, 0.0f);
    // Every stem grows by the same silent stretch, even if no source feeds it, so the stems stay
    // aligned with one another.
    for (std::vector<float>& stem : _stems) stem.resize(stem.size() + frames * 2, 0.0f);
  }

  // Ducking keys on the sources that sound during this step.
  std::vector<bool> sounding(static_cast<size_t>(_mixer.GroupCount()), false);
  // A pass of its own, because UpdateDucking changes the group gains that rendering reads: all
  // sources of a step must be mixed with the same attenuation. A muted or zero-gain source does
  // not trigger ducking.
  for (const auto& owned : _sources) {
    const AudioSource& source = *owned;
    if (!source.IsPlaying() || (_listenerPause && !source.IgnoreListenerPause())) continue;
    if (_mixer.IsGroup(source.OutputGroup()) && EffectiveGain(source) > 0.0f)
      sounding[static_cast<size_t>(source.OutputGroup())] = true;
  }
  _mixer.UpdateDucking(sounding, unscaledSeconds);

  for (const auto& owned : _sources) {
    AudioSource& source = *owned;
    if (!source.IsPlaying()) continue;
    if (_listenerPause && !source.IgnoreListenerPause()) continue;
    if (frames > 0) {
      // Rendering comes before Step because it reads the position the source had at the start of
      // this step.
      RenderSource(source, frames, skipped, _scratch);
      const size_t stepSamples = frames * 2;
      for (size_t stem = 0; stem < _stemGroups.size(); ++stem) {
        // A source that lies within several listed groups is added to the stem of each.
        if (!_mixer.IsWithin(source.OutputGroup(), _stemGroups[stem])) continue;
        std::vector<float>& buffer = _stems[stem];
        const size_t at = buffer.size() - stepSamples;
        RenderSource(source, frames, skipped, _stemScratch);
        for (size_t i = 0; i < stepSamples; ++i) buffer[at + i] += _stemScratch[i];
        // RenderSource adds to its target, so the shared scratch must be silent again before the
        // next stem or source uses it.
        std::fill(_stemScratch.begin(), _stemScratch.end(), 0.0f);
      }
    }
    source.Step(unscaledSeconds * source.Pitch());
  }

  if (frames > 0) {
    const size_t maxSamples = _mixMaxFrames * 2;
    auto keep = [maxSamples](std::vector<float>& buffer) {
      if (buffer.size() > maxSamples)
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(buffer.size() - maxSamples));
    };
    _mix.insert(_mix.end(), _scratch.begin(), _scratch.end());
    keep(_mix);
    for (std::vector<float>& stem : _stems) keep(stem);
  }
}

// Adds the source's samples for one step to `into`, resampling from the clip's rate to the mix
// rate. Gain, pan and pitch are read once and hold for the whole step. The source itself is not
// moved; its position is advanced afterwards by Step.
void AudioSystem::RenderSource(const AudioSource& source, size_t frames, size_t skipped, std::vector<float>& into) {
  const AudioClip& clip = *source.Clip();
  float gain = EffectiveGain(source);
  int64_t clipFrames = clip.FrameCount();
  if (gain <= 0.0f || clipFrames == 0 || clip.Format() == SampleFormat::Silent) return;

  float pan = source.PanStereo();
  // A pan of 0.5 halves the left channel and leaves the right at full gain; at 0 both are at full
  // gain.
  float leftGain = gain * std::min(1.0f, 1.0f - pan);
  float rightGain = gain * std::min(1.0f, 1.0f + pan);
  bool stereo = clip.Channels() == 2;
  // Clip frames per output frame.
  double step = static_cast<double>(source.Pitch()) * clip.SampleRate() / _mixRate;
  double position = source.Time() * clip.SampleRate() + step * static_cast<double>(skipped);

  for (size_t i = 0; i < frames; ++i) {
    // A non-looped clip that ends inside the step leaves the remaining frames as they were. A
    // looped one wraps with its fraction kept, so the loop point adds no timing jump.
    if (position >= static_cast<double>(clipFrames)) {
      if (!source.Loop()) break;
      position = std::fmod(position, static_cast<double>(clipFrames));
    }
    auto index = static_cast<int64_t>(position);
    float frac = static_cast<float>(position - static_cast<double>(index));
    int64_t next = index + 1;
    // On a looped clip the last frame is interpolated towards the first, which joins the two ends
    // smoothly.
    if (next >= clipFrames) next = source.Loop() ? 0 : clipFrames;  // past the end reads 0
    float l0 = clip.Sample(index, 0);
    float l1 = clip.Sample(next, 0);
    float left = l0 + (l1 - l0) * frac;
    float right = left;
    if (stereo) {
      float r0 = clip.Sample(index, 1);
      float r1 = clip.Sample(next, 1);
      right = r0 + (r1 - r0) * frac;
    }
    into[2 * i] += left * leftGain;
    into[2 * i + 1] += right * rightGain;
    position += step;
  }
}

void AudioSystem::EnableMix(int sampleRate, double maxBufferedSeconds) {
  // Written as a negated comparison so that a NaN duration is refused too.
  if (sampleRate < 1 || sampleRate > AudioClip::kMaxSampleRate || !(maxBufferedSeconds > 0.0)) {
    Log::Warning("AudioSystem: EnableMix refused rate " + std::to_string(sampleRate));
    return;
  }
  _mixRate = sampleRate;
  // The buffer is capped at 60 s whatever the caller asks for, and rounding up leaves room for at
  // least one frame.
  _mixMaxFrames = static_cast<size_t>(std::ceil(std::min(maxBufferedSeconds, 60.0) * sampleRate));
  _mixCarry = 0.0;
  _mix.clear();
}

void AudioSystem::DisableMix() {
  _mixRate = 0;
  _mixMaxFrames = 0;
  _mixCarry = 0.0;
  _mix.clear();
  _mix.shrink_to_fit();
  _scratch.clear();
  _scratch.shrink_to_fit();
}

// Replaces the whole list and discards any stem frames not yet read; indices for ReadStem follow
// the order of `groups`.
void AudioSystem::SetMixStems(std::vector<MixerGroupId> groups) {
  _stemGroups = std::move(groups);
  _stems.assign(_stemGroups.size(), {});
}

size_t AudioSystem::ReadStem(size_t index, std::span<float> out) {
  if (index >= _stems.size()) return 0;
  std::vector<float>& stem = _stems[index];
  // Whole stereo frames only: with room for 5 floats, 2 frames are copied and the last float is
  // left untouched.
  const size_t frames = std::min(out.size() / 2, stem.size() / 2);
  std::copy_n(stem.begin(), frames * 2, out.begin());
  stem.erase(stem.begin(), stem.begin() + static_cast<std::ptrdiff_t>(frames * 2));
  return frames;
}

size_t AudioSystem::ReadMix(std::span<float> out) {
  // May return fewer frames than asked for, down to 0, and does not fill the rest of `out`.
  size_t frames = std::min(out.size() / 2, MixFramesAvailable());
  std::copy_n(_mix.begin(), frames * 2, out.begin());
  _mix.erase(_mix.begin(), _mix.begin() + static_cast<std::ptrdiff_t>(frames * 2));
  return frames;
}

}  // namespace plat
