/*
 * Runs one delayed fade, plus a duck and a restore driven by the video event, all through the
 * single handle _fade. Awake fetches the channel that OnEnable and OnDisable then use, and Start
 * records the volume from which Update later computes its target. The event handler shares two
 * fields with Update: _isVideoEncours, which halts the delay clock, and _startingVolume, which it
 * overwrites with the level to restore.
 */
#include "frame/audio/fade_mixer_group_after_time.h"

#include "frame/core/so_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/time.h"

namespace {
constexpr float kDuckSeconds = 1.0f;
}

void FadeMixerGroupAfterTime::Awake() {
  _onDisplayVideoPub = SOManager::Channel<StringGameEvent>("OnDisplayVideoPub");
}

void FadeMixerGroupAfterTime::OnEnable() {
  if (_onDisplayVideoPub) _onDisplayVideoPub->AddListener(this, &FadeMixerGroupAfterTime::OnDisplayVideoPub);
}

void FadeMixerGroupAfterTime::OnDisable() {
  if (_onDisplayVideoPub) _onDisplayVideoPub->RemoveListener(this, &FadeMixerGroupAfterTime::OnDisplayVideoPub);
}

plat::AudioMixer* FadeMixerGroupAfterTime::ParameterMixer() {
  if (_audioMixer) return _audioMixer;
  return _audioSource ? _audioSource->Mixer() : nullptr;
}

void FadeMixerGroupAfterTime::RunFade(plat::Routine fade) {
  // Two live fades of one parameter would both write it every frame, so the earlier one is stopped
  // before its handle is replaced.
  if (_fade.IsRunning()) StopRoutine(_fade);
  _fade = StartRoutine(std::move(fade));
}

void FadeMixerGroupAfterTime::Start() {
  _audioSource = GetObject().GetComponent<plat::AudioSourceComponent>();
  // When neither branch finds a volume to read, _startingVolume keeps its authored value.
  if (_audioSource && !_useMixerIfAudioSource) {
    if (plat::AudioSource* source = _audioSource->Source()) _startingVolume = source->Volume();
  } else if (_audioMixer) {
    _startingVolume = FadeMixerGroup::GetAudioMixerVolume(_exposedParamVolume, _audioMixer);
  }
}

void FadeMixerGroupAfterTime::Update() {
  // Time spent in a video does not count towards _timeBeforeFade, because _time is advanced only
  // below this line.
  if (_isFadingDone || _isVideoEncours) return;
  _time += plat::Time::DeltaTime();
  if (!(_time > _timeBeforeFade)) return;
  // _fadeVolume is an amount to subtract, not a level: from 1.0, a value of 0.4 fades to 0.6.
  const float target = _startingVolume - _fadeVolume;
  if (_audioMixer) {
    // Someone else holds the volume elsewhere: try again next frame.
    if (FadeMixerGroup::GetAudioMixerVolume(_exposedParamVolume, _audioMixer) != _startingVolume) return;
    RunFade(FadeMixerGroup::StartFade(_audioMixer, _exposedParamVolume, _secondsForFade, target));
  } else if (!_useMixerIfAudioSource) {
    if (_audioSource)
      RunFade(FadeMixerGroup::StartFadeAudioSource(_audioSource->RefAs<plat::AudioSourceComponent>(),
                                                   _secondsForFade, target));
    else
      plat::Log::Warning("FadeMixerGroupAfterTime: '" + GetObject().Name() + "' has no sound source to fade");
  } else {
    plat::AudioMixer* mixer = ParameterMixer();
    if (mixer)
      RunFade(FadeMixerGroup::StartFade(mixer, _exposedParamVolume, _secondsForFade, target));
    else
      plat::Log::Warning("FadeMixerGroupAfterTime: '" + GetObject().Name() + "' has neither mixer nor source");
  }
  // Also set after a warning, which is therefore logged once and not on every frame.
  _isFadingDone = true;
}

void FadeMixerGroupAfterTime::OnDisplayVideoPub(const std::string& address) {
  plat::AudioMixer* mixer = ParameterMixer();
  if (!mixer) {
    plat::Log::Warning("FadeMixerGroupAfterTime: no mixer to duck for the advertising video");
    return;
  }
  if (!address.empty()) {
    // A second address during a video must not get past here: it would record the ducked level as
    // the one to restore.
    if (_isVideoEncours) return;
    if (_fade.IsRunning()) StopRoutine(_fade);
    // Read before the duck begins, since the restore below has no other record of the level.
    _startingVolume = FadeMixerGroup::GetAudioMixerVolume(_exposedParamVolume, mixer);
    RunFade(FadeMixerGroup::StartFade(mixer, _exposedParamVolume, kDuckSeconds, 0.0f));
    _isVideoEncours = true;
  } else {
    RunFade(FadeMixerGroup::StartFade(mixer, _exposedParamVolume, kDuckSeconds, _startingVolume));
    _isVideoEncours = false;
  }
}
