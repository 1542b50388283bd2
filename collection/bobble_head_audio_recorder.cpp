/*
 * Runs one microphone capture at a time as a chain of routines, with the profile's WAV file
 * deciding which buttons show. A press goes through the permission check, then lowers the
 * ambience, waits for the guide's prompt, starts the microphone and sets a timer that ends the
 * capture. Success and failure both clear _isRecording, call Show again and fade the ambience
 * back. HideAll can cut in at any stage, so _isRecording, _voiceEncours and _isAmbianceLowered
 * record what it has to undo.
 */
#include "collection/bobble_head_audio_recorder.h"

#include <cmath>
#include <utility>

#include "frame/audio/audio_manager.h"
#include "frame/audio/fade_mixer_group.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "game/game_scene.h"
#include "game/sunny_controller.h"
#include "platform/audio/audio.h"
#include "platform/audio/wav_file.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/tween/tweener.h"
#include "profiles/album_recorded_audio_utils.h"
#include "profiles/file_manager.h"

namespace {

// The static is built on first use, so the setter works however early it is called. All recorders
// share this one check, and it is empty until one is installed.
BobbleHeadAudioRecorder::MicrophonePermissionCheck& PermissionCheck() {
  static BobbleHeadAudioRecorder::MicrophonePermissionCheck check;
  return check;
}

void SetShown(plat::Object* object, bool isShown) {
  if (object != nullptr) object->SetActive(isShown);
}

plat::Microphone* Microphone() {
  plat::AudioSystem* system = plat::Audio::System();
  return system != nullptr ? &system->Mic() : nullptr;
}

}  // namespace

void BobbleHeadAudioRecorder::SetMicrophonePermissionCheck(MicrophonePermissionCheck check) {
  PermissionCheck() = std::move(check);
}

void BobbleHeadAudioRecorder::Awake() {
  _OnRecordAudioForCible = SOManager::Channel<IntGameEvent>("OnRecordAudioForCible");
}

void BobbleHeadAudioRecorder::OnDisable() { HideAll(); }

plat::AudioMixer* BobbleHeadAudioRecorder::Mixer() const {
  return _audioMixer != nullptr ? _audioMixer : AudioManager::GetAudioMixer();
}

// Only one fade may drive the parameter at a time, so a running one is stopped before its handle
// is replaced.
void BobbleHeadAudioRecorder::FadeAmbiance(float duration, float volume) {
  plat::AudioMixer* mixer = Mixer();
  if (mixer == nullptr) return;
  if (_fadeRoutine.IsRunning()) StopRoutine(_fadeRoutine);
  _fadeRoutine = StartRoutine(FadeMixerGroup::StartFade(mixer, kAmbianceVolume, duration, volume));
}

plat::Routine BobbleHeadAudioRecorder::FadeAmbianceBack() {
  plat::AudioMixer* mixer = Mixer();
  if (mixer != nullptr) {
    plat::Routine fade = FadeMixerGroup::StartFade(mixer, kAmbianceVolume, kFadeBackSeconds, GameScene::defaultMusicVolume);
    co_await std::move(fade);
  }
  // Cleared only once the fade has finished: if the panel is hidden halfway, RestoreAmbiance still
  // sees true and sets the final level itself.
  _isAmbianceLowered = false;
}

void BobbleHeadAudioRecorder::RestoreAmbiance() {
  if (!_isAmbianceLowered) return;
  _isAmbianceLowered = false;
  // The fade must stop before the level is set, or its next step would overwrite it. The mixer
  // takes decibels: a linear volume of 1 gives 0 dB and 0.5 about -6 dB, so defaultMusicVolume has
  // to stay above zero.
  if (_fadeRoutine.IsRunning()) StopRoutine(_fadeRoutine);
  if (plat::AudioMixer* mixer = Mixer())
    mixer->SetFloat(kAmbianceVolume, 20.0f * std::log10(GameScene::defaultMusicVolume));
}

// ---- card side -----------------------------------------------------------------------------

void BobbleHeadAudioRecorder::OnInit(CibleDefinitionID cibleDefinitionID, bool isPlaySound) {
  _cibleDefinitionID = cibleDefinitionID;
  Show(isPlaySound);
}

void BobbleHeadAudioRecorder::Show(bool isPlaySound) {
  SetShown(_carteCacheGO, true);
  SetShown(_barreEnregGO, false);
  // The path is looked up on every call, so the buttons follow the recording found now and not an
  // earlier state.
  _currentAudioFilePath = AlbumRecordedAudioUtils::GetRecordedAudioUrl(_cibleDefinitionID, true);
  if (!_currentAudioFilePath.empty()) {
    SetShown(_btMicrophoneRecordGO, false);
    SetShown(_btMicrophoneEffaceGO, true);
    SetShown(_btMicrophoneLectureGO, true);
    if (isPlaySound) PlayAudioFile();
    return;
  }
  SetShown(_btMicrophoneRecordGO, true);
  SetShown(_btMicrophoneEffaceGO, false);
  SetShown(_btMicrophoneLectureGO, false);
  GameStateManager* state = GameStateManager::Instance();
  if (state != nullptr && !state->isTutoEnregMicroDejaFait && !IsTutoRunning()) {
    // Set before the help starts, so a later Show cannot launch it again, even if the panel is
    // hidden before it ends.
    state->isTutoEnregMicroDejaFait = true;
    _tutoRoutine = StartRoutine(Tuto1());
  }
}

void BobbleHeadAudioRecorder::HideAll() {
  if (_tutoRoutine.IsRunning()) StopRoutine(_tutoRoutine);
  // Non-empty only while StartRecording waits for its prompt, so speech is cut here only when this
  // panel is waiting on it.
  if (!_voiceEncours.empty()) {
    if (_sunnyController != nullptr) _sunnyController->StopSpeech();
    _voiceEncours.clear();
  }
  if (_isRecording) {
    // The panel goes away mid-capture (its routines stop with it): nothing is kept.
    plat::Log::Warning("Attention: enregistrement interrompu, rien n'est gardé");
    // The clip returned by End is dropped. With _isRecording then false, a late StopRecording
    // returns without writing or raising anything.
    if (plat::Microphone* mic = Microphone(); mic != nullptr && mic->IsRecording("")) mic->End("");
    _isRecording = false;
    if (_barreEnregGO != nullptr) plat::Tweener::StopByName(_barreEnregGO, "EnregAnim");
  }
  // No fade runs on a hidden panel: the ambience comes back at once.
  RestoreAmbiance();
  SetShown(_carteCacheGO, false);
  SetShown(_btMicrophoneRecordGO, false);
  SetShown(_btMicrophoneEffaceGO, false);
  SetShown(_btMicrophoneLectureGO, false);
  SetShown(_barreEnregGO, false);
}

plat::Routine BobbleHeadAudioRecorder::Tuto1() {
  if (_sunnyController != nullptr)
    _sunnyController->AddSpeech("aidecarte4", "", SunnyBullePosition::Right, true, true, true);
  // Three hidden phases of half a second, the button shown between them and for good after.
  for (int phase = 0; phase < 6; ++phase) {
    co_await plat::WaitForSeconds(kTutoPhase);
    // Even phases hide and odd ones show: hidden at 0.5 s, shown at 1 s, and so on until phase 5
    // shows it for good at 3 s.
    SetShown(_btMicrophoneRecordGO, phase % 2 == 1);
  }
}

// ---- buttons -------------------------------------------------------------------------------

void BobbleHeadAudioRecorder::RecordAudioFile() {
  // Refused during the help because its blink would bring back the button that StartRecording
  // hides.
  if (IsTutoRunning() || _isRecording) return;
  if (_isMicrophoneOk) {
    StartRoutine(StartRecording());
    return;
  }
  MicrophonePermissionCheck& check = PermissionCheck();
  if (!check) {
    plat::Log::Warning("Attention: aucune demande de permission du microphone n'est installée");
    return;
  }
  // The result comes back on this recorder: the check runs as one of its routines.
  std::function<void(bool)> result = [this](bool isGranted) { CheckMicrophonePermissionsResult(isGranted); };
  StartRoutine(check(std::move(result)));
}

void BobbleHeadAudioRecorder::CheckMicrophonePermissionsResult(bool isGranted) {
  _isMicrophoneOk = isGranted;
  // The answer may come long after the press, so the recording state is tested again. After a
  // refusal _isMicrophoneOk stays false and the next press asks again.
  if (isGranted && !_isRecording) StartRoutine(StartRecording());
}

void BobbleHeadAudioRecorder::PlayAudioFile() {
  if (_currentAudioFilePath.empty()) return;
  // Read from disk on each press, so a replaced recording is heard without any cache to refresh.
  plat::AudioClipPtr clip = plat::WavFile::Read(_currentAudioFilePath);
  if (!clip) return;  // the reader said why
  AudioManager::PlaySound(clip, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
}

void BobbleHeadAudioRecorder::DeleteAudioFile() {
  if (_isRecording) return;
  if (!_currentAudioFilePath.empty()) {
    if (FileManager* files = FileManager::Instance()) files->Delete(_currentAudioFilePath);
  }
  Show(true);
}

// ---- recording -----------------------------------------------------------------------------

plat::Routine BobbleHeadAudioRecorder::StartRecording() {
  plat::Microphone* mic = Microphone();
  if (mic == nullptr || mic->Devices().empty()) {
    plat::Log::Warning("No microphone found to record audio clip sample with.");
    co_return;
  }
  if (_isRecording) co_return;
  // Set before the fade begins, so hiding the panel from here on restores the level.
  _isAmbianceLowered = true;
  FadeAmbiance(kFadeOutSeconds, 0.0f);
  _isRecording = true;
  SetShown(_btMicrophoneRecordGO, false);
  if (_barreEnregGO != nullptr) {
    _barreEnregGO->GetTransform().SetLocalScale({0, 1, 1});
    _barreEnregGO->SetActive(true);
  }
  SetShown(_carteCacheGO, false);

  if (_sunnyController != nullptr) {
    _voiceEncours = "aidecarte5";
    plat::RoutineHandle prompt =
        _sunnyController->AddSpeech(_voiceEncours, "", SunnyBullePosition::Right, true, true, true);
    // The microphone starts only after this wait, which keeps the guide's prompt out of the
    // capture.
    co_await prompt;
    _voiceEncours.clear();
  }

  if (_barreEnregGO != nullptr)
    plat::Tweener::ScaleTo(_barreEnregGO, plat::TweenArgs{{"x", 1.0f},
                                                          {"islocal", true},
                                                          {"time", _recordTime},
                                                          {"easetype", "linear"},
                                                          {"name", "EnregAnim"}});
  mic = Microphone();  // the runtime's audio system may be gone after the prompt
  // The cast drops the fraction, while the bar and the stop timer use _recordTime as it is; a
  // whole number keeps them together. At 2 s and 44000 Hz the capture asks for 88000 samples per
  // channel.
  const int seconds = static_cast<int>(_recordTime);
  if (mic == nullptr || !mic->Start("", false, seconds, sampleRate)) {
    plat::Log::Warning("Attention: le micro n'a pas démarré, rien n'est enregistré");
    AbandonRecording();
    co_return;
  }
  _stopRoutine = StartRoutine(StopRecordingAfter(_recordTime));
}

plat::Routine BobbleHeadAudioRecorder::StopRecordingAfter(float seconds) {
  co_await plat::WaitForSeconds(seconds);
  StopRecording();
}

// _isRecording is cleared first so the card is free again. Show(false) then brings back the cover
// and the buttons, offering an older recording without playing it.
void BobbleHeadAudioRecorder::AbandonRecording() {
  _isRecording = false;
  if (_barreEnregGO != nullptr) plat::Tweener::StopByName(_barreEnregGO, "EnregAnim");
  Show(false);
  StartFadeBack();
}

void BobbleHeadAudioRecorder::StopRecording() {
  // HideAll may already have ended the capture; there is then nothing to keep.
  if (!_isRecording) return;
  plat::Microphone* mic = Microphone();
  audioClip = mic != nullptr ? mic->End("") : nullptr;
  if (!audioClip) {
    plat::Log::Warning("Attention: le micro n'a rien donné, rien n'est enregistré");
    AbandonRecording();
    return;
  }
  // The two parts are joined as they are, so the directory has to end with its separator.
  const std::string path = AlbumRecordedAudioUtils::GetRecordedAudioDirectoryForCurrentUser() +
                           AlbumRecordedAudioUtils::GetRecordedAudioName(_cibleDefinitionID, true);
  if (!plat::WavFile::Write(path, *audioClip)) {
    // The writer logged why; an older recording is left as it was.
    plat::Log::Error("Erreur: l'enregistrement de " + path + " n'a pas pu être écrit");
    AbandonRecording();
    return;
  }
  _isRecording = false;
  if (_barreEnregGO != nullptr) plat::Tweener::StopByName(_barreEnregGO, "EnregAnim");
  // Comes after the write because Show looks for the file, then plays it back at once. The channel
  // is raised last, when listeners find the file in place and _isRecording false.
  Show(true);
  if (_OnRecordAudioForCible) _OnRecordAudioForCible->Raise(static_cast<int>(_cibleDefinitionID));
  StartFadeBack();
}

void BobbleHeadAudioRecorder::StartFadeBack() {
  // The fade down may still be running after an early failure; it is replaced so the two do not
  // pull the volume in opposite directions.
  if (_fadeRoutine.IsRunning()) StopRoutine(_fadeRoutine);
  _fadeRoutine = StartRoutine(FadeAmbianceBack());
}
