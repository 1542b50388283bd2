/*
 * Runs the guide: a sprite that animates through panel pauses and speaks with a voice and an
 * optional bubble. The public speech calls start routines; those with a bubble meet in
 * SpeakWithBubble, while comments and congratulations play a voice key built from the language. A
 * speech with a bubble or a comment switches to the talking animation, waits for the voice,
 * returns to rest and may hold a short silence. _currentSound and the run state's isSunnyTalking
 * are shared by the speeches, and StopSpeech resets both.
 */
#include "game/sunny_controller.h"

#include "common/voice_type.h"
#include "frame/audio/audio_manager.h"
#include "frame/core/game_state_manager.h"
#include "frame/audio/game_utils.h"
#include "game/bulle_chiffre.h"
#include "game/bulle_texte.h"
#include "platform/runtime/object.h"
#include "platform/runtime/random.h"
#include "profiles/preferences_manager.h"
#include "platform/ui/canvas.h"

// ---- character ---------------------------------------------------------------------------

void SunnyController::Awake() {
  // These three must be set before the base's Awake, which loads frames from _definition; the
  // base's Start then reads the type to start the guide by itself.
  _definition = animDefinition;
  _spriteControllerType = SpriteControllerType::Sunny;
  _startAction = "normal";
  SpriteController::Awake();
  _parentCanvas = GetObject().GetComponentInParent<plat::Canvas>();
  SetVisible(true);
  StartRoutine(ReadLanguages());
}

void SunnyController::Update() {
  // Seen exactly while shown: active and on an enabled canvas.
  bool isCanvasOn = _parentCanvas == nullptr || _parentCanvas->Enabled();
  SetVisible(GetObject().ActiveInHierarchy() && isCanvasOn);
  // The base's Update delivers frames that finished loading late; without this call the guide
  // could stay on an old picture.
  SpriteController::Update();
}

// Left empty so that _isPaused stays false: the base's panel listeners and its OnEnable all come
// through here.
void SunnyController::OnTogglePauseOnOff(bool /*isPaused*/) {}

plat::Routine SunnyController::ReadLanguages() {
  // Ready needs both the store and its finished initialisation, since the store can exist before
  // its preferences are loaded.
  auto isReady = [] { return PreferencesManager::IsInstanceExist() && PreferencesManager::Instance()->isPreferencesInitOk; };
  if (!isReady()) {
    plat::WaitUntil wait(isReady);
    co_await wait;
  }
  _languageForInstruction = PreferencesManager::GetLanguageForInstruction(0);
  if (PreferencesManager* store = PreferencesManager::Instance()) _languageForName = store->GetLanguageForName(0);
  // Set only once both languages have been read; StopSpeech uses it to tell whether this routine
  // was cut off and must be restarted.
  _isLanguagesRead = true;
}

// Until ReadLanguages has finished, each call asks the store directly and caches nothing.
std::string SunnyController::InstructionLanguage() const {
  return _languageForInstruction.empty() ? PreferencesManager::GetLanguageForInstruction(0) : _languageForInstruction;
}

// Tries the cached language, then the store if its preferences are loaded, then the instruction
// language. An empty answer from one source moves on to the next.
std::string SunnyController::NameLanguage() const {
  if (!_languageForName.empty()) return _languageForName;
  if (PreferencesManager::IsInstanceExist()) {
    PreferencesManager* store = PreferencesManager::Instance();
    if (store != nullptr && store->isPreferencesInitOk) {
      std::string language = store->GetLanguageForName(0);
      if (!language.empty()) return language;
    }
  }
  return InstructionLanguage();
}

void SunnyController::SetTalking(bool isTalking) {
  if (GameStateManager* state = GameStateManager::Instance()) state->isSunnyTalking = isTalking;
}

SunnyController::TalkingScope::TalkingScope() {
  if (GameStateManager* state = GameStateManager::Instance()) {
    state->isSunnyTalking = true;
    // The scope keeps a reference to the manager whose flag it raised, so its end lowers that same
    // flag and does nothing if the manager has since been destroyed.
    _state = state->RefAs<GameStateManager>();
  }
}

SunnyController::TalkingScope::~TalkingScope() {
  if (GameStateManager* state = _state.Get()) state->isSunnyTalking = false;
}

plat::RoutineHandle SunnyController::StartVoice(const std::string& key, bool isNeedLanguageCode) {
  // Recorded so that StopSpeech knows which voice to cut.
  _currentSound = key;
  return AudioManager::PlayAddressableVoiceFromString(key, isNeedLanguageCode);
}

// ---- speech ------------------------------------------------------------------------------
// The sequences run on the guide, or inside a caller's routine that may outlive it: after
// every wait they check that the guide still lives before touching it. The talking flag is
// held by a TalkingScope in each sequence's frame, so it also drops when the sequence is
// stopped or destroyed with its guide.

plat::RoutineHandle SunnyController::AddSpeech(std::string sound, std::string text, SunnyBullePosition position,
                                               bool isBulleDisparaitApresSon, bool isNeedLanguageCode,
                                               bool isAddSilence) {
  // The strings are moved into the routine, which takes its parameters by value: it goes on after
  // this call returns, when a reference to the caller's text could already be dangling.
  return StartRoutine(AddSpeechCoroutine(std::move(sound), std::move(text), position, isBulleDisparaitApresSon,
                                         isNeedLanguageCode, isAddSilence));
}

plat::Routine SunnyController::AddSpeechCoroutine(std::string sound, std::string text,
                                                  SunnyBullePosition /*position*/, bool isBulleDisparaitApresSon,
                                                  bool isNeedLanguageCode, bool isAddSilence) {
  // Not a coroutine itself: it hands back SpeakWithBubble's routine, with an empty picture list,
  // scale 1 and no loop, which the text bubble does not use.
  return SpeakWithBubble(std::move(sound), std::move(text), {}, false, isBulleDisparaitApresSon, isNeedLanguageCode,
                         isAddSilence, 1.0f, false);
}

plat::RoutineHandle SunnyController::AddSpeech(std::string sound, BulleSprites arrSprites,
                                               SunnyBullePosition position, bool isBulleDisparaitApresSon,
                                               bool isNeedLanguageCode, bool isAddSilence, float scaleImage,
                                               bool isLoop) {
  return StartRoutine(AddSpeechCoroutine(std::move(sound), std::move(arrSprites), position,
                                         isBulleDisparaitApresSon, isNeedLanguageCode, isAddSilence, scaleImage,
                                         isLoop));
}

plat::Routine SunnyController::AddSpeechCoroutine(std::string sound, BulleSprites arrSprites,
                                                  SunnyBullePosition /*position*/, bool isBulleDisparaitApresSon,
                                                  bool isNeedLanguageCode, bool isAddSilence, float scaleImage,
                                                  bool isLoop) {
  // The true selects the picture bubble, so the empty text is never shown. A speech without a
  // picture bubble object still plays its voice.
  return SpeakWithBubble(std::move(sound), "", std::move(arrSprites), true, isBulleDisparaitApresSon,
                         isNeedLanguageCode, isAddSilence, scaleImage, isLoop);
}

// One speech: the guide talks while the voice plays, with the text bubble (a non-empty text) or
// the picture bubble, then rests; the bubble goes after the voice when asked. A sequence whose
// guide is destroyed meanwhile ends there.
plat::Routine SunnyController::SpeakWithBubble(std::string sound, std::string text, BulleSprites arrSprites,
                                               bool isImage, bool isBulleDisparaitApresSon, bool isNeedLanguageCode,
                                               bool isAddSilence, float scaleImage, bool isLoop) {
  // Taken before the first wait, while the guide is certainly alive; afterwards it is the only
  // thing that may be consulted until IsAlive has answered.
  plat::Ref<SunnyController> self = RefAs<SunnyController>();
  TalkingScope talking;
  _currentSound = sound;
  ActionParle();
  // Decided once and kept across the waits, so the end of the speech hides only the kind of bubble
  // it showed itself.
  const bool hasText = !isImage && !text.empty() && _bulleTexte != nullptr;
  const bool hasImage = isImage && _bulleImage != nullptr;
  if (hasText) _bulleTexte->ShowBulle(text);
  if (hasImage) _bulleImage->ShowBulle(arrSprites, 0.5f, scaleImage, isLoop, true);
  plat::RoutineHandle voice = AudioManager::PlayAddressableVoiceFromString(sound, isNeedLanguageCode);
  co_await voice;
  // Leaving here still destroys the TalkingScope, so the talking flag drops even though the guide
  // is gone.
  if (!self.IsAlive()) co_return;
  ActionNormal();
  // During the silence the guide is already at rest, but the bubble stays up and the talking flag
  // stays raised; callers waiting on this routine wait for kWaitForHide as well.
  if (isAddSilence) {
    co_await plat::WaitForSeconds(kWaitForHide);
    if (!self.IsAlive()) co_return;
  }
  if (isBulleDisparaitApresSon && hasText) _bulleTexte->HideBulle();
  if (isBulleDisparaitApresSon && hasImage) _bulleImage->HideBulle();
  // An empty key tells StopSpeech that there is no voice left to stop.
  _currentSound.clear();
}

plat::RoutineHandle SunnyController::AddSpeechCommentaire(CibleDefinitionID cible, int numComment,
                                                          bool isAddSilence) {
  return StartRoutine(AddSpeechCommentaireCoroutine(cible, numComment, isAddSilence));
}

// Same course as SpeakWithBubble without a bubble. The language is asked of the store on each call
// instead of using the cached one, and as the key is already built with it, the voice is played
// with no language code requested.
plat::Routine SunnyController::AddSpeechCommentaireCoroutine(CibleDefinitionID cible, int numComment,
                                                             bool isAddSilence) {
  plat::Ref<SunnyController> self = RefAs<SunnyController>();
  TalkingScope talking;
  std::string key = GameUtils::GetFileNameForVoice(ToString(cible), PreferencesManager::GetLanguageForInstruction(0),
                                                   VoiceType::Comment, numComment);
  _currentSound = key;
  ActionParle();
  plat::RoutineHandle voice = AudioManager::PlayAddressableVoiceFromString(key, false);
  co_await voice;
  if (!self.IsAlive()) co_return;
  ActionNormal();
  if (isAddSilence) {
    co_await plat::WaitForSeconds(kWaitForHide);
    if (!self.IsAlive()) co_return;
  }
  _currentSound.clear();
}

plat::RoutineHandle SunnyController::AddSpeechBravo() { return StartRoutine(AddSpeechBravoCoroutine()); }

plat::Routine SunnyController::AddSpeechBravoCoroutine() {
  TalkingScope talking;
  // The upper bound is excluded, so n runs from 1 to 4 and the key is built from "bravo1" to
  // "bravo4".
  const int n = plat::Random::Range(1, 5);
  const std::string language = InstructionLanguage();
  std::string key = GameUtils::GetFileNameForVoice("bravo" + std::to_string(n), language, VoiceType::Instruction, 0);
  // The tales edition has its own fourth congratulation in German.
  if (PreferencesManager::IsConteVersion() && language == "de" && n == 4) key = "de_bravo4_perso_de";
  plat::Routine say = SayInTurn({key});
  co_await std::move(say);
}

void SunnyController::StopSpeech() {
  // Done first, so that no speech of the guide's own can wake up later and change the animation or
  // the bubbles reset below.
  StopAllRoutines();
  // The language read is one of the guide's routines: start it again when it had not finished.
  if (!_isLanguagesRead) StartRoutine(ReadLanguages());
  ActionNormal();
  // The bubbles are hidden whichever speech showed them, including those asked to stay after their
  // voice.
  if (_bulleTexte != nullptr) _bulleTexte->HideBulle();
  if (_bulleImage != nullptr) _bulleImage->HideBulle();
  if (_bulleChiffre != nullptr) _bulleChiffre->HideBulle();
  if (!_currentSound.empty()) {
    // _currentSound holds the key but not whether it was played with a language code, so the stop
    // is asked for both ways.
    AudioManager::StopAddressableVoiceFromString(_currentSound, true, false);
    AudioManager::StopAddressableVoiceFromString(_currentSound, false, false);
  }
  _currentSound.clear();
  // A speech awaited inside a caller's routine is not one of the guide's own, so its TalkingScope
  // may still be holding the flag; it is lowered here directly.
  SetTalking(false);
}
