#pragma once
// AudioSourceFade: fades a pooled sound source out by frame time, then stops it.
// Depends on AudioSourceComponent and the clock; the routine that plays the source frees it.

#include "platform/audio/audio_source_component.h"
#include "platform/runtime/component.h"

class AudioSourceFade : public plat::Component {
 public:
  // Starts lowering the volume by `speed` volume units per second (and the pitch likewise
  // when isFadePitch) until the volume reaches 0, then stops the source.
  void FadeOut(float speed, bool isFadePitch);
  bool IsFading() const { return _fadeOut; }

  // ---- authored ----
  plat::AudioSourceComponent* _audioSource = nullptr;
  float _speed = 3.0f;

 protected:
  void Update() override;
  // A freed source must not carry its fade into its next sound.
  void OnDisable() override { _fadeOut = false; }

 private:
  bool _fadeOut = false;
  bool _isFadePitch = false;
};
