/*
 * Pulls the mix and its stems from the audio system after each frame, folds them to mono in memory
 * and writes them all at the end. Stems are matched by index: kStemNames, the mixer groups and
 * _stems must keep one order.
 */
#include "tools/play/audio_recorder.h"

#include <iostream>
#include <span>

#include "platform/audio/audio_clip.h"
#include "platform/audio/wav_file.h"

namespace {

// Interleaved stereo down to mono.
void AppendMono(std::vector<float>& into, std::span<const float> stereo, size_t frames) {
  // The mean of left and right stays in their range: 1.0 and 0.5 give 0.75.
  for (size_t i = 0; i < frames; ++i) into.push_back(0.5f * (stereo[2 * i] + stereo[2 * i + 1]));
}

bool WriteMono(const std::string& path, const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) pcm[i] = plat::AudioClip::FloatToInt16(samples[i]);
  plat::AudioClipPtr clip = plat::AudioClip::FromInt16("recording", AudioRecorder::kRate, 1, std::move(pcm));
  return clip && plat::WavFile::Write(path, *clip);
}

std::string StemPath(const std::string& path, const char* stem) {
  // "a.wav" with Voice gives "a_Voice.wav"; so does plain "a".
  const std::string base = path.size() > 4 && path.ends_with(".wav") ? path.substr(0, path.size() - 4) : path;
  return base + "_" + stem + ".wav";
}

}  // namespace

AudioRecorder::AudioRecorder(plat::AudioSystem& system) : _system(system), _stems(std::size(kStemNames)) {
  std::vector<plat::MixerGroupId> groups;
  for (const char* name : kStemNames) groups.push_back(system.Mixer().FindGroup(name));
  _system.EnableMix(kRate, 2.0);
  _system.SetMixStems(std::move(groups));
  // Room for two seconds of stereo: 16000 * 2 * 2 = 64000 samples.
  _read.resize(static_cast<size_t>(kRate) * 2 * 2);
}

void AudioRecorder::Frame() {
  const size_t frames = _system.ReadMix(_read);
  AppendMono(_mix, _read, frames);
  for (size_t stem = 0; stem < _stems.size(); ++stem) {
    // _read is shared by all reads, so each is appended before the next overwrites it.
    const size_t stemFrames = _system.ReadStem(stem, _read);
    AppendMono(_stems[stem], _read, stemFrames);
  }
}

bool AudioRecorder::Write(const std::string& path) const {
  bool ok = WriteMono(path, _mix);
  // WriteMono stands before `&& ok`, so the other stems are still written after one fails.
  for (size_t stem = 0; stem < _stems.size(); ++stem) ok = WriteMono(StemPath(path, kStemNames[stem]), _stems[stem]) && ok;
  if (ok)
    std::cout << "play: " << static_cast<double>(_mix.size()) / kRate << " s of sound recorded to " << path << "\n";
  else
    std::cout << "play: FAILED: the recording could not be written to " << path << "\n";
  return ok;
}
