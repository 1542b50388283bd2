#pragma once
// ParentalControlManager: the application's parental gate. A wrong answer plays the error
// sound and closes the gate (the child must tap again for a new question); in a debug build
// the alternative answer _resultForDebug is taken as right too, and reaching the settings with
// it unlocks their hidden debug tab. Depends on the gate's framework class, the sound
// component and the run state.

#include "frame/audio/play_audio_clip.h"
#include "services/gate/parental_control_manager_base.h"

class ParentalControlManager : public ParentalControlManagerBase {
 public:
  // ---- settings ----
  // The error sound of a wrong answer (none: silent).
  PlayAudioClip* _playAudioClip = nullptr;
  // The alternative answer (8 decimal digits), accepted only in debug builds and never logged.
  int _resultForDebug = 31415926;

  // Lays out the gate in the scene being built, with its error sound ("sfx_bad").
  static ParentalControlManager* BuildGate();

 protected:
  plat::Routine CheckResultDelayed(double delay) override;
  bool IsRightAnswer(const std::string& typed) const override;

 private:
  bool IsDebugAnswer(const std::string& typed) const;
};
