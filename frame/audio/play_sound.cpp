/*
 * Plays non-empty clips once through AudioManager, passing this object's transform.
 */
#include "frame/audio/play_sound.h"

void PlaySound::Play(const plat::AudioClipPtr& clip) {
  if (!clip) return;
  AudioManager::PlaySound(clip, &GetTransform(), std::nullopt, false, AudioManagerMixerGroup::Other);
}
