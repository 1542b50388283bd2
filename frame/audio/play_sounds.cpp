#include "frame/audio/play_sounds.h"

#include "frame/core/so_manager.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"

void PlaySounds::Awake() { _onKlaxonOnOff = SOManager::Channel<BoolGameEvent>("OnKlaxonOnOff"); }

bool PlaySounds::IsTimed(const PlaySoundClass& entry) {
  return entry.minDelayForLaunch != 0.0f || entry.maxDelayForLaunch != 0.0f;
}

void PlaySounds::DrawNextLoop(PlaySoundClass& entry) {
  entry.nextLoopIn = plat::Random::Range(entry.minDelayForLaunch, entry.maxDelayForLaunch);
}

void PlaySounds::Start() {
  _loopRoutines.resize(_arrSounds.size());
  for (size_t i = 0; i < _arrSounds.size(); ++i) {
    if (_arrSounds[i].isLaunchAtStart) Play(i);
    if (IsTimed(_arrSounds[i])) DrawNextLoop(_arrSounds[i]);
  }
}

void PlaySounds::Update() {
  const auto dt = static_cast<float>(plat::Time::DeltaTime());
  for (size_t i = 0; i < _arrSounds.size(); ++i) {
    PlaySoundClass& entry = _arrSounds[i];
    if (!IsTimed(entry)) continue;
    entry.nextLoopIn -= dt;
    if (entry.nextLoopIn > 0.0f) continue;
    // The klaxon goes with a sound actually started, not with a loop that plays on.
    if (Play(i) && entry.isRaiseKlaxone && _onKlaxonOnOff) _onKlaxonOnOff->Raise(true);
    DrawNextLoop(entry);
  }
}

void PlaySounds::OnAnimationEvent(int etapeAnimation) {
  for (size_t i = 0; i < _arrSounds.size(); ++i)
    if (_arrSounds[i].playWithAnimationEvent == etapeAnimation) Play(i);
}

void PlaySounds::OnDestroy() {
  for (size_t i = 0; i < _arrSounds.size(); ++i) {
    if (!_arrSounds[i].isLoop) continue;
    // Only a copy still playing or loading is this object's to stop: a stopped one is no longer
    // its own, and its name may belong to another object's copy by now.
    if (i < _loopRoutines.size() && _loopRoutines[i].IsRunning())
      AudioManager::StopAddressableSoundFromString(_arrSounds[i].soundRef.Key(), false);
  }
}

bool PlaySounds::Play(size_t index) {
  PlaySoundClass& entry = _arrSounds[index];
  if (_loopRoutines.size() < _arrSounds.size()) _loopRoutines.resize(_arrSounds.size());
  if (entry.isLoop && _loopRoutines[index].IsRunning()) return false;
  plat::RoutineHandle routine = AudioManager::PlayAddressableSoundFromRef(
      entry.soundRef, &GetTransform(), AudioProperties(entry.volume, entry.pitch, 0.0f), entry.isLoop, true,
      AudioManagerMixerGroup::Other);
  if (entry.isLoop) _loopRoutines[index] = routine;
  return true;
}
