/*
 * Hands the authored clip and settings to AudioManager::PlaySound, passing no transform.
 */
#include "frame/audio/play_audio_clip.h"

void PlayAudioClip::PlayAudio() {
  AudioManager::PlaySound(_audioClip, nullptr, _audioProperties, _isLoop, _audioMixerGroup);
}
