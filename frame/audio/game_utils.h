#pragma once
// GameUtils: the keys of voices and target sounds, and a target sound's volume, pitch and pan
// from its place in the world. Depends on VoiceType, CibleDefinition (the target's sound
// fields), AudioProperties and the preference store (edition switches).
//
// Voice keys, for an id, a language code (written "cmn" for "zh-Hans") and a number:
//   Name "<id>1_<code>"   NameNoArt "<id>1_noart_<code>"   Comment "<id>1_info<number>_<code>"
//   Instruction "<id>_<code>"   InstructionForPersonnageOrAnimal "<id><edition suffix>_<code>"

#include <string>
#include <string_view>

#include "common/voice_type.h"
#include "frame/audio/audio_properties.h"
#include "common/cible_definition.h"
#include "platform/runtime/object.h"

class GameUtils {
 public:
  static std::string GetFileNameForVoice(std::string_view id, std::string_view languageCode, VoiceType voiceType,
                                         int number);
  // The language code as voice keys write it.
  static std::string VoiceLanguageCode(std::string_view languageCode);
  // The target's main sound key, or "" when it has none.
  static std::string GetSoundFileForCible(const CibleDefinition& cibleDefinition);
  // The key of a named extra sound of the target.
  static std::string GetOtherSoundFileForCible(const CibleDefinition& cibleDefinition, std::string_view soundName);
  // Pan and volume from the target's horizontal world position (comparisons strict); an
  // ambient sound gets a random pitch and, near the centre, a random volume. A missing object
  // is taken as centred.
  static AudioProperties GetSoundOptionsSelonPositionForCible(const plat::Object* cibleGO, bool isAmbiance);
};
