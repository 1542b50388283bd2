#pragma once
// FadeOnLoop: lowers looping music a step at every loop of its clip, silent after
// _nbLoopToFade loops. Depends on FadeMixerGroup and the object's AudioSourceComponent.
//
// A loop is seen when the source's play position is smaller than at the last frame. With
// _useMixer the exposed parameter of the source's mixer is faded, else the source's volume.

#include <string>

#include "frame/audio/fade_mixer_group.h"
#include "platform/audio/audio_source_component.h"
#include "platform/runtime/component.h"

class FadeOnLoop : public plat::Component {
 public:
  // ---- authored ----
  bool _useMixer = true;
  int _nbLoopToFade = 3;
  float _secondsForEachFade = 2.0f;
  std::string _exposedParamVolume = "AmbianceVolume";
  float _startingVolume = 1.0f;

  // ---- state ----
  float _fadeVolumeAtEachLoop = 0.0f;
  float _nbLoop = 0.0f;       // loops seen
  double _backupTime = 0.0;   // the play position at the last frame
  plat::AudioSourceComponent* _audioSource = nullptr;

 protected:
  void Start() override;
  void Update() override;
};
