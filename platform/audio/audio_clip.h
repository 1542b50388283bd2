#pragma once
// AudioClip: one decoded sound held in memory (PCM frames, float or 16-bit, or silence).
// Depends on the log only; the WAV file, the clip provider and the sources share clips by pointer.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace plat {

enum class SampleFormat {
  Silent,   // no sample data: every frame reads 0 (declared clips cost no memory)
  Float32,  // interleaved floats in [-1, 1]
  Int16,    // interleaved 16-bit signed PCM
};

class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;

class AudioClip {
 public:
  static constexpr int kMaxChannels = 2;
  static constexpr int kMaxSampleRate = 768000;

  // The factories check their arguments: a rate outside 1..kMaxSampleRate or a channel count
  // outside 1..kMaxChannels logs an error and gives nullptr. Samples are interleaved; a trailing
  // partial frame is dropped with a warning.
  static AudioClipPtr FromFloat(std::string name, int sampleRate, int channels,
                                std::vector<float> samples);
  static AudioClipPtr FromInt16(std::string name, int sampleRate, int channels,
                                std::vector<int16_t> samples);
  static AudioClipPtr Silent(std::string name, int sampleRate, int channels, int64_t frames);

  const std::string& Name() const { return _name; }
  int SampleRate() const { return _sampleRate; }
  int Channels() const { return _channels; }
  int64_t FrameCount() const { return _frames; }
  // Length in seconds: frames / rate.
  double Length() const { return static_cast<double>(_frames) / _sampleRate; }
  SampleFormat Format() const { return _format; }

  // The stored samples of that format; empty for the other formats.
  std::span<const float> FloatSamples() const { return _float; }
  std::span<const int16_t> Int16Samples() const { return _int16; }

  // One sample as a float in [-1, 1], whatever the format; 0 outside the clip.
  float Sample(int64_t frame, int channel) const;

  // Conversions between the two sample forms. A float is clamped to [-1, 1], scaled by 32767 and
  // rounded to the nearest integer, ties to even; a 16-bit value reads back divided by 32767
  // (so -32768 reads as -1).
  static int16_t FloatToInt16(float value);
  static float Int16ToFloat(int16_t value);

 private:
  AudioClip() = default;
  // A clip of checked shape without samples (they are moved in by the caller); nullptr when the
  // shape is refused.
  template <class SampleT>
  static std::shared_ptr<AudioClip> Shaped(std::string name, int sampleRate, int channels,
                                           std::vector<SampleT>& samples, SampleFormat format);

  std::string _name;
  int _sampleRate = 0;
  int _channels = 0;
  int64_t _frames = 0;
  SampleFormat _format = SampleFormat::Silent;
  std::vector<float> _float;
  std::vector<int16_t> _int16;
};

}  // namespace plat
