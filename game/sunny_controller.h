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

#include "common/cible_definition_id.h"
#include "game/bulle_image.h"
#include "game/sprite_controller.h"
#include "game/sunny_bulle_position.h"
#include "platform/runtime/routine.h"

class BulleChiffre;
class BulleTexte;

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
  // The instruction language read at creation, else the active profile's now.
  std::string InstructionLanguage() const;
  static void SetTalking(bool isTalking);

  std::string _currentSound;
  plat::Canvas* _parentCanvas = nullptr;
  std::string _languageForInstruction;
  std::string _languageForName;
  bool _isLanguagesRead = false;
};
