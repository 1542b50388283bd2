/*
 * Builds sound keys by joining an id, a variation number and a suffix, and turns a target's x
 * position into volume, pitch and pan. The key methods only assemble text and do not check that
 * such a sound exists. Voice keys pass their language code through VoiceLanguageCode first.
 */
#include "frame/audio/game_utils.h"

#include <algorithm>

#include "common/cible_definition_id.h"
#include "frame/core/frame_preferences.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"

std::string GameUtils::VoiceLanguageCode(std::string_view languageCode) {
  if (languageCode == "zh-Hans") return "cmn";
  return std::string(languageCode);
}

// The number is used by Comment alone: id "lion", code "fr" and number 2 give "lion1_info2_fr".
std::string GameUtils::GetFileNameForVoice(std::string_view id, std::string_view languageCode, VoiceType voiceType,
                                           int number) {
  std::string code = VoiceLanguageCode(languageCode);
  std::string key(id);
  switch (voiceType) {
    case VoiceType::Name:
      return key + "1_" + code;
    case VoiceType::NameNoArt:
      return key + "1_noart_" + code;
    case VoiceType::Comment:
      return key + "1_info" + std::to_string(number) + "_" + code;
    case VoiceType::Instruction:
      return key + "_" + code;
    case VoiceType::InstructionForPersonnageOrAnimal:
      return key + FramePreferences::GetSuffixPersonnageIfNeeded() + "_" + code;
  }
  // Reached only by a value that matches no case, since each case returns.
  plat::Log::Error("GameUtils: unknown voice type " + std::to_string(static_cast<int>(voiceType)) + " for \"" + key +
                   "\"");
  return "";
}

std::string GameUtils::GetSoundFileForCible(const CibleDefinition& cibleDefinition) {
  if (!cibleDefinition.hasSound) return "";
  std::string name(ToString(cibleDefinition.id));
  // Variation 3 with its own sound gives the name followed by 3; without one it shares the key
  // ending in 1.
  if (cibleDefinition.idVariation > 1 && cibleDefinition.hasSoundVariation)
    return name + std::to_string(cibleDefinition.idVariation);
  return name + "1";
}

std::string GameUtils::GetOtherSoundFileForCible(const CibleDefinition& cibleDefinition, std::string_view soundName) {
  std::string name(ToString(cibleDefinition.id));
  const auto& perVariation = cibleDefinition.listeSoundsAnimVariation;
  // The choice is made per sound: a variation gets its own number only for names in its list, and
  // other names use variation 1.
  if (cibleDefinition.idVariation > 1 &&
      std::find(perVariation.begin(), perVariation.end(), soundName) != perVariation.end())
    return name + std::to_string(cibleDefinition.idVariation) + "_" + std::string(soundName);
  return name + "1_" + std::string(soundName);
}

AudioProperties GameUtils::GetSoundOptionsSelonPositionForCible(const plat::Object* cibleGO, bool isAmbiance) {
  float x = 0.0f;
  if (cibleGO)
    x = cibleGO->GetTransform().Position().x;
  else
    plat::Log::Warning("GameUtils: sound options asked for no target; taken as centred");

  float pitch = 1.0f;
  // Drawn before the volume, so an ambient target near the centre takes two values from the random
  // source, in this order.
  if (isAmbiance && !FramePreferences::IsConteVersion()) pitch = plat::Random::Range(0.7f, 1.4f);

  float pan = 0.0f;
  // Pan has three settings and no gradient: x = 300 is fully right though its volume is still that
  // of the centre band.
  if (x < -240.0f)
    pan = -1.0f;
  else if (x > 240.0f)
    pan = 1.0f;

  float volume;
  // Bands go from farthest to nearest because the first match wins: x = 2500 also exceeds 1000 but
  // must give 0.15. Exactly 3000 falls into that same band.
  if (x < -3000.0f || x > 3000.0f)
    volume = 0.08f;
  else if (x < -2000.0f || x > 2000.0f)
    volume = 0.15f;
  else if (x < -1000.0f || x > 1000.0f)
    volume = 0.3f;
  else if (x < -500.0f || x > 500.0f)
    volume = 0.6f;
  else
    volume = isAmbiance ? plat::Random::Range(0.6f, 0.9f) : 1.0f;

  return AudioProperties(volume, pitch, pan);
}
