#pragma once
// PlaySounds: a list of sounds played at start, at random intervals or on animation steps,
// each following this object and kept in cache. Depends on AudioManager and the
// "OnKlaxonOnOff" channel.

#include <memory>
#include <vector>

#include "frame/audio_manager.h"
#include "frame/game_event.h"
#include "frame/play_sound_class.h"
#include "platform/runtime/component.h"

class PlaySounds : public plat::Component {
 public:
  // ---- authored ----
  std::vector<PlaySoundClass> _arrSounds;

  // Plays every entry whose playWithAnimationEvent is that step.
  void OnAnimationEvent(int etapeAnimation);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  // Looped entries stop with their object.
  void OnDestroy() override;

 private:
  void Play(PlaySoundClass& entry);
  static bool IsTimed(const PlaySoundClass& entry);
  static void DrawNextLoop(PlaySoundClass& entry);

  std::shared_ptr<BoolGameEvent> _onKlaxonOnOff;
};
