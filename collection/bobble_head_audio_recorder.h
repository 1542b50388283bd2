#pragma once
// BobbleHeadAudioRecorder: the card's microphone panel, where the child records the animal's
// name in their own voice (2 s), plays it back and deletes it. Depends on the guide (prompts),
// the audio manager and mixer fades, the platform's microphone and WAV writer, the profile's
// voice paths (AlbumRecordedAudioUtils), the run state and the channel "OnRecordAudioForCible".
//
// Sections: authored fields; state; card side; buttons; permission check; hooks.
//
// The recording is one 16-bit PCM WAV file per profile and target, written through ".tmp" and
// renamed over the older one. A capture or a write that fails ends the recording state, writes
// nothing (an older recording stays) and raises nothing. The permission is asked for through
// the check the composition root installs (PermissionHelperZub in the app).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "common/cible_definition_id.h"
#include "frame/core/game_event.h"
#include "platform/audio/audio_clip.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

class SunnyController;

namespace plat {
class AudioMixer;
class Object;
}  // namespace plat

class BobbleHeadAudioRecorder : public plat::Component {
 public:
  // ---- authored fields ----
  // The cover over the card: shown with the panel, hidden while recording.
  plat::Object* _carteCacheGO = nullptr;
  plat::Object* _btMicrophoneRecordGO = nullptr;
  plat::Object* _btMicrophoneEffaceGO = nullptr;
  plat::Object* _btMicrophoneLectureGO = nullptr;
  // The bar that fills while recording (its local x scale goes from 0 to 1).
  plat::Object* _barreEnregGO = nullptr;
  // The guide that speaks the prompts.
  SunnyController* _sunnyController = nullptr;
  // The mixer whose "AmbianceVolume" is lowered while recording; none: the audio manager's.
  plat::AudioMixer* _audioMixer = nullptr;
  // Recording length in seconds (the capture takes whole seconds).
  float _recordTime = 2.0f;

  static constexpr int32_t sampleRate = 44000;
  static constexpr const char* kAmbianceVolume = "AmbianceVolume";
  static constexpr float kFadeOutSeconds = 0.1f;
  static constexpr float kFadeBackSeconds = 0.5f;
  // The record button's blink of the first-time help: each phase, and the phases.
  static constexpr double kTutoPhase = 0.5;

  // ---- state (read by the card) ----
  // The target whose name is recorded; set by the card.
  CibleDefinitionID _cibleDefinitionID = CibleDefinitionID::None;
  // The recording's path found by the last Show; empty when there is none.
  std::string _currentAudioFilePath;
  // The permission was granted during this scene.
  bool _isMicrophoneOk = false;
  // The guide prompt being spoken.
  std::string _voiceEncours;
  // A capture runs (the card refuses swipes and closing meanwhile).
  bool _isRecording = false;
  // The last capture.
  plat::AudioClipPtr audioClip;

  // ---- card side ----
  // Shows the panel for _cibleDefinitionID: play and delete when a recording exists (played at
  // once with isPlaySound), else record, with the first-time help once per run.
  void Show(bool isPlaySound);
  void OnInit(CibleDefinitionID cibleDefinitionID, bool isPlaySound);
  bool IsRecording() const { return _isRecording; }
  // Stops the help and the prompt and hides the cover, the buttons and the bar.
  void HideAll();

  // ---- buttons ----
  void RecordAudioFile();
  // Plays the recording (group Other, not waited).
  void PlayAudioFile();
  // Deletes the recording and shows the panel again, now offering to record.
  void DeleteAudioFile();

  // ---- permission check ----
  // Runs on the recorder and calls its result with whether the microphone may record.
  using MicrophonePermissionCheck = std::function<plat::Routine(std::function<void(bool)>)>;
  static void SetMicrophonePermissionCheck(MicrophonePermissionCheck check);
  void CheckMicrophonePermissionsResult(bool isGranted);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  plat::Routine Tuto1();
  plat::Routine StartRecording();
  plat::Routine StopRecordingAfter(float seconds);
  void StopRecording();
  // Ends the recording state after a capture that gave nothing to keep.
  void AbandonRecording();
  void FadeAmbiance(float duration, float volume);
  plat::Routine FadeAmbianceBack();
  void StartFadeBack();
  // Puts the ambience straight back when the panel goes away before its fade back has ended.
  void RestoreAmbiance();
  plat::AudioMixer* Mixer() const;
  bool IsTutoRunning() const { return _tutoRoutine.IsRunning(); }

  plat::RoutineHandle _tutoRoutine;
  plat::RoutineHandle _stopRoutine;
  plat::RoutineHandle _fadeRoutine;
  // The ambience is lowered (or on its way back) by this panel.
  bool _isAmbianceLowered = false;
  std::shared_ptr<IntGameEvent> _OnRecordAudioForCible;
};
