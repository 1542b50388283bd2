/*
 * Counts calls and keeps the latest isKeepSonAmbianceMenu; isFadeOut is ignored.
 */
#include "frame/audio_manager.h"

void AudioManager::StopAllSounds(bool /*isFadeOut*/, bool isKeepSonAmbianceMenu) {
  ++stopAllSoundsCount;
  lastKeepSonAmbianceMenu = isKeepSonAmbianceMenu;
}
