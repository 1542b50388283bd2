/*
 * Converts between linear volume and the mixer's decibels, and runs the two frame-by-frame fades.
 * Each fade reads its start volume once, then repeats the same cycle: add the frame time, write an
 * interpolated value, yield until the next frame. The mixer fade reads through GetAudioMixerVolume
 * and writes through ToDb, so only its end points and results are converted; the source fade works
 * on linear volume throughout.
 */
#include "frame/audio/fade_mixer_group.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/log.h"
#include "platform/runtime/time.h"

namespace {

// In double: 0.0001 as a float then lands on -80 dB, the mixer's silence, not just above it.
float ToDb(double linear) {
  // The negated test also catches NaN, so log10 receives only positive numbers.
  if (!(linear > 0.0)) return plat::AudioMixer::kSilenceDb;
  return std::max(plat::AudioMixer::kSilenceDb, static_cast<float>(20.0 * std::log10(linear)));
}

}  // namespace

float FadeMixerGroup::GetAudioMixerVolume(const std::string& exposedParamVolume, const plat::AudioMixer* audioMixer) {
  if (!audioMixer) {
    plat::Log::Warning("FadeMixerGroup: no mixer to read \"" + exposedParamVolume + "\" from");
    return 0.0f;
  }
  std::optional<float> db = audioMixer->GetFloat(exposedParamVolume);
  if (!db) return 0.0f;
  // For example, -20 dB gives 10^-1 = 0.1, and 0 dB gives 1.
  return static_cast<float>(std::pow(10.0, *db / 20.0));
}

plat::Routine FadeMixerGroup::StartFade(plat::AudioMixer* audioMixer, std::string exposedParam, float duration,
                                        float targetVolume) {
  if (!audioMixer || !audioMixer->GetFloat(exposedParam)) {
    plat::Log::Warning("FadeMixerGroup: no exposed parameter \"" + exposedParam + "\" to fade");
    co_return;
  }
  const float start = GetAudioMixerVolume(exposedParam, audioMixer);
  const float target = std::clamp(targetVolume, kMinVolume, 1.0f);
  double elapsed = 0.0;
  while (elapsed < duration) {
    elapsed += plat::Time::DeltaTime();
    float t = std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
    // Halfway from 1 to 0.0001 the linear value is about 0.5, written as about -6 dB.
    audioMixer->SetFloat(exposedParam, ToDb(static_cast<double>(start) + (static_cast<double>(target) - start) * t));
    co_await plat::NextFrame();
  }
}

plat::Routine FadeMixerGroup::StartFadeAudioSource(plat::Ref<plat::AudioSourceComponent> audioSource, float duration,
                                                   float targetVolume) {
  if (!audioSource || !audioSource->Source()) {
    plat::Log::Warning("FadeMixerGroup: no sound source to fade");
    co_return;
  }
  const float start = audioSource->Source()->Volume();
  double elapsed = 0.0;
  while (elapsed < duration) {
    elapsed += plat::Time::DeltaTime();
    float t = std::clamp(static_cast<float>(elapsed / duration), 0.0f, 1.0f);
    // Looked up again after every suspension, because the component can be destroyed between two
    // frames.
    plat::AudioSourceComponent* component = audioSource.Get();
    if (!component || !component->Source()) co_return;  // the source went with its object
    component->Source()->SetVolume(start + (targetVolume - start) * t);
    co_await plat::NextFrame();
  }
}
