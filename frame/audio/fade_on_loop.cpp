/*
 * Counts the wraps of a playing clip's position and starts one fade to a lower level for each.
 * Start fixes the size of a step and the first reference position; Update compares against that
 * reference and then moves it on.
 */
#include "frame/audio/fade_on_loop.h"

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"

void FadeOnLoop::Start() {
  _audioSource = GetObject().GetComponent<plat::AudioSourceComponent>();
  if (!_audioSource || !_audioSource->Source()) {
    plat::Log::Warning("FadeOnLoop: '" + GetObject().Name() + "' has no sound source; nothing fades");
    // A null _audioSource makes Update return at once.
    _audioSource = nullptr;
    return;
  }
  if (!_useMixer) _startingVolume = _audioSource->Source()->Volume();
  int loops = _nbLoopToFade > 0 ? _nbLoopToFade : 1;
  if (_nbLoopToFade <= 0) plat::Log::Warning("FadeOnLoop: _nbLoopToFade below 1 taken as 1");
  // With a start of 0.9 and 3 loops the step is 0.3, giving targets 0.6, 0.3 and 0.
  _fadeVolumeAtEachLoop = _startingVolume / static_cast<float>(loops);
  _backupTime = _audioSource->Source()->Time();
}

void FadeOnLoop::Update() {
  if (!_audioSource) return;
  plat::AudioSource* source = _audioSource->Source();
  if (!source) return;
  double position = source->Time();
  // A stop also puts the position back to 0; only a playing source has looped.
  if (position < _backupTime && source->IsPlaying()) {
    _nbLoop += 1.0f;
    // Computed from the start volume and the loop count, so a fade still under way does not shift
    // later targets.
    float target = _startingVolume - _fadeVolumeAtEachLoop * _nbLoop;
    if (_useMixer)
      StartRoutine(FadeMixerGroup::StartFade(_audioSource->Mixer(), _exposedParamVolume, _secondsForEachFade, target));
    else
      StartRoutine(FadeMixerGroup::StartFadeAudioSource(_audioSource->RefAs<plat::AudioSourceComponent>(),
                                                        _secondsForEachFade, target));
  }
  // Stored even when stopped, so a restart from 0 is not taken for a loop.
  _backupTime = position;
}
