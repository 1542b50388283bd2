#pragma once
// FadeMixerGroup: routines that fade an exposed mixer volume or a source's volume by frame
// time, interpolating in linear volume. Depends on AudioMixer, AudioSourceComponent, the clock.
//
// The caller starts the routine on its own component: StartRoutine(FadeMixerGroup::StartFade(...)).
// Fades of the same parameter do not stop each other: each writes every frame until it ends.

#include <string>

#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source_component.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"

class FadeMixerGroup {
 public:
  // The lowest target of a mixer fade: -80 dB, the mixer's silence.
  static constexpr float kMinVolume = 0.0001f;

  // Fades the parameter (in dB) from its current linear volume to targetVolume (clamped to
  // kMinVolume..1) over duration seconds. Each frame adds the frame time and writes
  // 20 log10(start + (target - start) t), t = elapsed / duration clamped to 0..1: the first
  // write happens at once, the last with t = 1; a duration of 0 writes nothing. The mixer must
  // outlive the routine (the runtime's mixer does).
  static plat::Routine StartFade(plat::AudioMixer* audioMixer, std::string exposedParam, float duration,
                                 float targetVolume);
  // The same on the source's own linear volume, target not clamped (the source keeps 0..1).
  static plat::Routine StartFadeAudioSource(plat::Ref<plat::AudioSourceComponent> audioSource, float duration,
                                            float targetVolume);
  // 10^(dB / 20) of the parameter; 0 (logged) when the mixer or the parameter is missing.
  static float GetAudioMixerVolume(const std::string& exposedParamVolume, const plat::AudioMixer* audioMixer);
};
