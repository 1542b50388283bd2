#pragma once
// PlayAudioClip: plays one authored clip through the audio manager on request.
// Depends on AudioManager.

#include "frame/audio/audio_manager.h"
#include "frame/audio/audio_manager_mixer_group.h"
#include "frame/audio/audio_properties.h"
#include "platform/audio/audio_clip.h"
#include "platform/runtime/component.h"

class PlayAudioClip : public plat::Component {
 public:
  // ---- authored ----
  plat::AudioClipPtr _audioClip;
  AudioProperties _audioProperties;
  bool _isLoop = false;
  AudioManagerMixerGroup _audioMixerGroup = AudioManagerMixerGroup::Other;

  // Plays the clip, not followed.
  void PlayAudio();
};
