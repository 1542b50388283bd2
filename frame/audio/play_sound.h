#pragma once
// PlaySound: an animal figure's sounds, played by its animation events through the audio
// manager, following the figure. Depends on AudioManager.

#include "frame/audio/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/runtime/component.h"

class PlaySound : public plat::Component {
 public:
  // ---- authored (each may be empty: its event then does nothing) ----
  plat::AudioClipPtr animalSound;
  plat::AudioClipPtr walking;
  plat::AudioClipPtr eating;
  plat::AudioClipPtr running;
  plat::AudioClipPtr attacking;
  plat::AudioClipPtr death;
  plat::AudioClipPtr sleeping;

  void AnimalSound() { Play(animalSound); }
  void Walking() { Play(walking); }
  void Eating() { Play(eating); }
  void Running() { Play(running); }
  void Attacking() { Play(attacking); }
  void Death() { Play(death); }
  void Sleeping() { Play(sleeping); }

 private:
  void Play(const plat::AudioClipPtr& clip);
};
