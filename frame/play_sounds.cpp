/*
 * Plays the listed sounds on three triggers: start, a random countdown per entry and animation
 * steps. Start draws the first delays, Update counts them down and draws again after each play,
 * and OnDestroy stops the loops. The triggers are independent, so one entry may use several.
 */
#include "frame/play_sounds.h"

#include "frame/so_manager.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"

void PlaySounds::Awake() { _onKlaxonOnOff = SOManager::Channel<BoolGameEvent>("OnKlaxonOnOff"); }

bool PlaySounds::IsTimed(const PlaySoundClass& entry) {
  // With both delays at 0 an entry has no timer; without this test it would play at every update.
  return entry.minDelayForLaunch != 0.0f || entry.maxDelayForLaunch != 0.0f;
}

void PlaySounds::DrawNextLoop(PlaySoundClass& entry) {
  entry.nextLoopIn = plat::Random::Range(entry.minDelayForLaunch, entry.maxDelayForLaunch);
}

void PlaySounds::Start() {
  for (PlaySoundClass& entry : _arrSounds) {
    if (entry.isLaunchAtStart) Play(entry);
    // Drawn even for an entry just played, so its next play comes after a full delay.
    if (IsTimed(entry)) DrawNextLoop(entry);
  }
}

void PlaySounds::Update() {
  const auto dt = static_cast<float>(plat::Time::DeltaTime());
  for (PlaySoundClass& entry : _arrSounds) {
    if (!IsTimed(entry)) continue;
    entry.nextLoopIn -= dt;
    // An entry plays at most once per update, however long the frame was; the overshoot is dropped
    // by the new draw.
    if (entry.nextLoopIn > 0.0f) continue;
    Play(entry);
    if (entry.isRaiseKlaxone && _onKlaxonOnOff) _onKlaxonOnOff->Raise(true);
    DrawNextLoop(entry);
  }
}

void PlaySounds::OnAnimationEvent(int etapeAnimation) {
  for (PlaySoundClass& entry : _arrSounds)
    if (entry.playWithAnimationEvent == etapeAnimation) Play(entry);
}

void PlaySounds::OnDestroy() {
  // Only loops need stopping; one-shot sounds are left to finish after the object has gone.
  for (const PlaySoundClass& entry : _arrSounds)
    if (entry.isLoop) AudioManager::StopAddressableSoundFromString(entry.soundRef.Key(), false);
}

void PlaySounds::Play(PlaySoundClass& entry) {
  AudioManager::PlayAddressableSoundFromRef(entry.soundRef, &GetTransform(),
                                            AudioProperties(entry.volume, entry.pitch, 0.0f), entry.isLoop, true,
                                            AudioManagerMixerGroup::Other);
}
