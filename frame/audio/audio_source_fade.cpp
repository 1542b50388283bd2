#include "frame/audio/audio_source_fade.h"

#include "platform/runtime/time.h"

void AudioSourceFade::FadeOut(float speed, bool isFadePitch) {
  _speed = speed;
  _isFadePitch = isFadePitch;
  _fadeOut = true;
}

void AudioSourceFade::Update() {
  if (!_fadeOut || !_audioSource) return;
  plat::AudioSource* source = _audioSource->Source();
  if (!source) return;
  float step = static_cast<float>(plat::Time::DeltaTime()) * _speed;
  // The source clamps at 0, so the end is judged on the unclamped value.
  float volume = source->Volume() - step;
  source->SetVolume(volume);
  if (_isFadePitch) source->SetPitch(source->Pitch() - step);
  if (volume <= 0.0f) {
    _fadeOut = false;
    source->Stop();
  }
}
