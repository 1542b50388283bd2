#pragma once
// PlaySounds: a list of sounds played at start, at random intervals or on animation steps,
// each following this object and kept in cache. Depends on AudioManager and the
// "OnKlaxonOnOff" channel.
//
// A looped entry plays one copy at a time: a start, a timed repeat or an animation step while
// its copy still plays (or loads) starts nothing; once its copy has been stopped it may start
// again. Destroying the object stops the looped copy.

#include <memory>
#include <vector>

#include "frame/audio/audio_manager.h"
#include "frame/core/game_event.h"
#include "frame/audio/play_sound_class.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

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
  // Plays the entry at index; false when a looped entry's copy is still playing.
  bool Play(size_t index);
  static bool IsTimed(const PlaySoundClass& entry);
  static void DrawNextLoop(PlaySoundClass& entry);

  std::shared_ptr<BoolGameEvent> _onKlaxonOnOff;
  // Per entry, the routine playing its looped copy (it ends only when the copy is stopped).
  std::vector<plat::RoutineHandle> _loopRoutines;
};
