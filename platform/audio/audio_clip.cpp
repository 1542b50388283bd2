/*
 * Builds clips in memory and converts between float and 16-bit samples. The two sample factories
 * go through Shaped, which checks the shape, trims the vector and counts the frames; only then
 * does the factory move the vector into the clip. Silent makes the same shape check but stores
 * just a frame count. Sample reads any of the three forms by switching on the format.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/log.h"

namespace plat {
namespace {

bool CheckShape(const std::string& name, int sampleRate, int channels) {
  if (sampleRate < 1 || sampleRate > AudioClip::kMaxSampleRate) {
    Log::Error("AudioClip \"" + name + "\": unsupported sample rate " + std::to_string(sampleRate));
    return false;
  }
  if (channels < 1 || channels > AudioClip::kMaxChannels) {
    Log::Error("AudioClip \"" + name + "\": unsupported channel count " + std::to_string(channels));
    return false;
  }
  return true;
}

template <typename T>
void DropPartialFrame(const std::string& name, int channels, std::vector<T>& samples) {
  // Seven stereo samples give extra = 1, so six are kept and make three whole frames.
  size_t extra = samples.size() % static_cast<size_t>(channels);
  if (extra == 0) return;
  Log::Warning("AudioClip \"" + name + "\": dropped " + std::to_string(extra) +
               " samples of an incomplete last frame");
  samples.resize(samples.size() - extra);
}

}  // namespace

template <class SampleT>
std::shared_ptr<AudioClip> AudioClip::Shaped(std::string name, int sampleRate, int channels,
                                             std::vector<SampleT>& samples, SampleFormat format) {
  // Must come first: the remainder and the frame count below both divide by channels, which could
  // be zero before this check.
  if (!CheckShape(name, sampleRate, channels)) return nullptr;
  DropPartialFrame(name, channels, samples);
  // The constructor is private, so std::make_shared could not call it.
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->_name = std::move(name);
  clip->_sampleRate = sampleRate;
  clip->_channels = channels;
  clip->_frames = static_cast<int64_t>(samples.size() / static_cast<size_t>(channels));
  clip->_format = format;
  return clip;
}

AudioClipPtr AudioClip::FromFloat(std::string name, int sampleRate, int channels,
                                  std::vector<float> samples) {
  auto clip = Shaped(std::move(name), sampleRate, channels, samples, SampleFormat::Float32);
  // Shaped trimmed this vector through its reference, so the clip ends up with exactly _frames *
  // _channels values, the bound that Sample relies on.
  if (clip) clip->_float = std::move(samples);
  return clip;
}

AudioClipPtr AudioClip::FromInt16(std::string name, int sampleRate, int channels,
                                  std::vector<int16_t> samples) {
  auto clip = Shaped(std::move(name), sampleRate, channels, samples, SampleFormat::Int16);
  if (clip) clip->_int16 = std::move(samples);
  return clip;
}

AudioClipPtr AudioClip::Silent(std::string name, int sampleRate, int channels, int64_t frames) {
  if (!CheckShape(name, sampleRate, channels)) return nullptr;
  if (frames < 0) {
    Log::Error("AudioClip \"" + name + "\": negative frame count");
    return nullptr;
  }
  std::shared_ptr<AudioClip> clip(new AudioClip());
  clip->_name = std::move(name);
  clip->_sampleRate = sampleRate;
  clip->_channels = channels;
  clip->_frames = frames;
  clip->_format = SampleFormat::Silent;
  return clip;
}

float AudioClip::Sample(int64_t frame, int channel) const {
  if (frame < 0 || frame >= _frames || channel < 0 || channel >= _channels) return 0.0f;
  // Interleaved position: frame 3, channel 1 of a stereo clip is index 3 * 2 + 1 = 7.
  size_t index = static_cast<size_t>(frame) * static_cast<size_t>(_channels) +
                 static_cast<size_t>(channel);
  switch (_format) {
    case SampleFormat::Float32: return _float[index];
    case SampleFormat::Int16: return Int16ToFloat(_int16[index]);
    case SampleFormat::Silent: return 0.0f;
  }
  return 0.0f;
}

int16_t AudioClip::FloatToInt16(float value) {
  // std::clamp would let NaN through, and converting NaN to an integer is undefined.
  if (std::isnan(value)) return 0;
  // Bounds the scaled value to -32767..32767, so the cast cannot overflow. For example 0.5 scales
  // to 16383.5 and rounds to the even 16384.
  float clamped = std::clamp(value, -1.0f, 1.0f);
  // nearbyint follows the default rounding mode: to nearest, ties to even.
  return static_cast<int16_t>(std::nearbyint(static_cast<double>(clamped) * 32767.0));
}

float AudioClip::Int16ToFloat(int16_t value) {
  // Only -32768 needs the limit: divided by 32767 it falls slightly below -1.
  return std::max(-1.0f, static_cast<float>(value) / 32767.0f);
}

}  // namespace plat
