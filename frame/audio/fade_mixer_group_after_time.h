#pragma once
// FadeMixerGroupAfterTime: lowers a group's volume (by default the menu music) once it has
// played for a while, and ducks it to silence while an advertising video plays.
// Depends on FadeMixerGroup, the object's AudioSourceComponent and the "OnDisplayVideoPub" channel.
//
// The fade waits while the parameter is away from its start volume (the loading screen or
// another fade moved it) and happens once. "OnDisplayVideoPub" with an address ducks to 0 over
// 1 s; with an empty address the volume comes back over 1 s.

#include <memory>
#include <string>

#include "frame/audio/fade_mixer_group.h"
#include "frame/core/game_event.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source_component.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

class FadeMixerGroupAfterTime : public plat::Component {
 public:
  // ---- authored ----
  plat::AudioMixer* _audioMixer = nullptr;  // may be empty: the source's mixer is used
  float _timeBeforeFade = 30.0f;
  float _secondsForFade = 2.0f;
  float _fadeVolume = 0.0f;  // how much to lower
  bool _useMixerIfAudioSource = true;
  std::string _exposedParamVolume = "AmbianceMenuVolume";
  float _startingVolume = 1.0f;

  // ---- state ----
  plat::AudioSourceComponent* _audioSource = nullptr;
  double _time = 0.0;
  bool _isFadingDone = false;
  bool _isVideoEncours = false;

  void OnDisplayVideoPub(const std::string& address);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  // The authored mixer, else the mixer of the object's source.
  plat::AudioMixer* ParameterMixer();
  void RunFade(plat::Routine fade);

  std::shared_ptr<StringGameEvent> _onDisplayVideoPub;
  plat::RoutineHandle _fade;
};
