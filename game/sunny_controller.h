#pragma once
// SunnyController: the guide, a frame-animated sprite on an interface canvas that talks to the
// child. Depends on SpriteController (animation), the three bubbles, the audio manager (voices),
// GameUtils (voice keys), the preference store (languages) and the run state (isSunnyTalking).
//
// Sections: authored fields; character; speech; state readers; hooks.
//
// Every speech operation starts its sequence as a routine on the guide and returns its handle;
// the ...Coroutine forms give the same sequence for the caller to run in its own routine.
// Each sequence holds isSunnyTalking from its start to its end, shows "parle" while a clip
// plays and ends on "normal". Sequences do not queue: call StopSpeech or wait on the handle.

#include <cstdint>
#include <string>
#include <vector>

#include "common/cible_definition_id.h"
#include "game/bulle_image.h"
#include "game/sprite_controller.h"
#include "game/sunny_bulle_position.h"
#include "profiles/preferences_difficulty_level.h"
#include "platform/assets/sprite_list.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"

class BulleChiffre;
class BulleTexte;
class GameStateManager;

namespace plat {
class Canvas;
}

class SunnyController : public SpriteController {
 public:
  // ---- authored fields ----
  // Frames and the animations "normal", "parle", "tourne".
  AnimDefinitionRef animDefinition;
  // A scene may lack any of the three.
  BulleTexte* _bulleTexte = nullptr;
  BulleImage* _bulleImage = nullptr;
  BulleChiffre* _bulleChiffre = nullptr;

  // The pause between clips, in seconds.
  static constexpr double kWaitForHide = 0.5;

  // ---- character ----
  void ActionNormal() { ChangeToAction("normal"); }
  void ActionParle() { ChangeToAction("parle"); }
  void ActionTourne() { ChangeToAction("tourne"); }
  // The guide keeps animating while photos and videos are shown.
  void OnTogglePauseOnOff(bool isPaused) override;

  // ---- speech ----
  // Text form: the text bubble shows the interface string `text` (none when empty).
  plat::RoutineHandle AddSpeech(std::string sound, std::string text,
                                SunnyBullePosition position = SunnyBullePosition::None,
                                bool isBulleDisparaitApresSon = true, bool isNeedLanguageCode = true,
                                bool isAddSilence = true);
  plat::Routine AddSpeechCoroutine(std::string sound, std::string text,
                                   SunnyBullePosition position = SunnyBullePosition::None,
                                   bool isBulleDisparaitApresSon = true, bool isNeedLanguageCode = true,
                                   bool isAddSilence = true);
  // Picture form: the picture bubble shows arrSprites (0.5 s each, never dimmed).
  plat::RoutineHandle AddSpeech(std::string sound, BulleSprites arrSprites, SunnyBullePosition position,
                                bool isBulleDisparaitApresSon, bool isNeedLanguageCode, bool isAddSilence,
                                float scaleImage = 1.0f, bool isLoop = false);
  plat::Routine AddSpeechCoroutine(std::string sound, BulleSprites arrSprites, SunnyBullePosition position,
                                   bool isBulleDisparaitApresSon, bool isNeedLanguageCode, bool isAddSilence,
                                   float scaleImage = 1.0f, bool isLoop = false);
  // One spoken fact about a target: "<target>1_info<numComment>_<code>".
  plat::RoutineHandle AddSpeechCommentaire(CibleDefinitionID cible, int numComment, bool isAddSilence = true);
  plat::Routine AddSpeechCommentaireCoroutine(CibleDefinitionID cible, int numComment, bool isAddSilence = true);
  // Congratulates with "bravo1" .. "bravo4" drawn at random.
  plat::RoutineHandle AddSpeechBravo();
  plat::Routine AddSpeechBravoCoroutine();
  // Stops every sequence started on the guide, its voice and its bubbles.
  void StopSpeech();

  // ---- the game's named sequences (sunny_speech_sequences.cpp) ----
  // Asks for the target to find: request and name in the language's order, the child's
  // recording of the name in place of the name voice, the target's bubble picture below Hard.
  plat::RoutineHandle AddSpeechCherche(CibleDefinitionID cible, PreferencesDifficultyLevel difficultyLevel);
  plat::Routine AddSpeechChercheCoroutine(CibleDefinitionID cible, PreferencesDifficultyLevel difficultyLevel);
  // At night: asks to listen for the target.
  plat::RoutineHandle AddSpeechChercheNuit(CibleDefinitionID cible, PreferencesDifficultyLevel difficultyLevel);
  plat::Routine AddSpeechChercheCoroutineNuit(CibleDefinitionID cible, PreferencesDifficultyLevel difficultyLevel);
  // Announces a newly opened zone by its zone voice key.
  plat::RoutineHandle AddSpeechNextZone(std::string soundZone);
  plat::Routine AddSpeechNextZoneCoroutine(std::string soundZone);
  // Announces nightfall and how many animals to count.
  plat::RoutineHandle AddSpeechNuitTombe(int32_t nbCibles, BulleSprites arrSpritesNuit,
                                         BulleSprites arrSpritesTouchNuit);
  plat::Routine AddSpeechNuitTombeCoroutine(int32_t nbCibles, BulleSprites arrSpritesNuit,
                                            BulleSprites arrSpritesTouchNuit);
  // Says a count while the number bubble shows it.
  plat::RoutineHandle AddSpeechChiffre(int32_t nombre);
  plat::Routine AddSpeechChiffreCoroutine(int32_t nombre);
  // Sends the child to the cameraman, or asks to try again.
  plat::RoutineHandle AddSpeechCameraman(BulleSprites arrSprites, bool isReessaye);
  plat::Routine AddSpeechCameramanCoroutine(BulleSprites arrSprites, bool isReessaye);
  plat::Routine AddSpeechCameramanCoroutinePets(BulleSprites arrSprites, bool isReessaye);

  // ---- state readers ----
  const std::string& CurrentSound() const { return _currentSound; }
  const std::string& LanguageForInstruction() const { return _languageForInstruction; }
  const std::string& LanguageForName() const { return _languageForName; }
  bool IsLanguagesRead() const { return _isLanguagesRead; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  plat::Routine SpeakWithBubble(std::string sound, std::string text, BulleSprites arrSprites, bool isImage,
                                bool isBulleDisparaitApresSon, bool isNeedLanguageCode, bool isAddSilence,
                                float scaleImage, bool isLoop);
  plat::Routine ReadLanguages();
  // Complete voice keys said one after the other while talking, then the pause after a line.
  plat::Routine SayInTurn(std::vector<std::string> keys);
  // The target's request by day (request and name), by night (listen).
  plat::Routine AskForTarget(CibleDefinitionID cible, PreferencesDifficultyLevel difficultyLevel, bool isNight);
  // The cameraman's sequence; isPets: the children's worlds' picture and sentence.
  plat::Routine SendToCameraman(BulleSprites arrSprites, bool isReessaye, bool isPets);
  // The instruction language read at creation, else the active profile's now.
  std::string InstructionLanguage() const;
  // The name language read at creation, else the active profile's now; a profile without a
  // name language hears the names in its instruction language.
  std::string NameLanguage() const;
  static void SetTalking(bool isTalking);

  // Holds isSunnyTalking for a sequence's frame: set when made, cleared when the sequence ends,
  // returns early or is destroyed (stopped, or its guide gone with the scene). It keeps a
  // handle on the run state, so a frame unwound at shutdown touches nothing that is gone.
  class TalkingScope {
   public:
    TalkingScope();
    ~TalkingScope();
    TalkingScope(const TalkingScope&) = delete;
    TalkingScope& operator=(const TalkingScope&) = delete;

   private:
    plat::Ref<GameStateManager> _state;
  };

  // Starts a voice of the group Voice and notes its key as the sound playing now.
  plat::RoutineHandle StartVoice(const std::string& key, bool isNeedLanguageCode);
  // The picture list of a target (its name + "1") and, in it, its bubble picture.
  static std::shared_ptr<const plat::Sprite> BubblePictureOf(const plat::SpriteList* list, CibleDefinitionID cible);
  // Shows the target's bubble picture below Hard: 0.5 s, scale 0.75, dimmed at night.
  void ShowTargetBubble(const std::shared_ptr<const plat::Sprite>& picture,
                        PreferencesDifficultyLevel difficultyLevel);
  // Shows pictures in the picture bubble, never dimmed (nothing when there are none).
  void ShowPictures(const BulleSprites& sprites, bool isLoop);

  std::string _currentSound;
  plat::Canvas* _parentCanvas = nullptr;
  std::string _languageForInstruction;
  std::string _languageForName;
  bool _isLanguagesRead = false;
};
