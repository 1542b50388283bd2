// The guide's named sequences of the game: asking for a target by day and by night, a new
// zone, nightfall with the count to make, a count, and the cameraman.
//
// Sections: keys and pictures; asking for a target; zone and night; counts; cameraman.
//
// Word order and articles follow the instruction language the guide read at its creation:
// "ja" and "ko" put the name before the verb, "de", "ru" and "ko" say names without article.
// Complete keys (GameUtils::GetFileNameForVoice) already end in "_" and the language code; bare
// keys get it from the audio manager. Every sequence holds isSunnyTalking from its first line to
// its end (TalkingScope) and stops touching the guide when the guide is gone after a wait.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/cible_definition.h"
#include "common/voice_type.h"
#include "common/world_menu_definition.h"
#include "frame/audio/audio_manager.h"
#include "frame/audio/game_utils.h"
#include "frame/core/game_state_manager.h"
#include "game/bulle_chiffre.h"
#include "game/bulle_image.h"
#include "game/sunny_controller.h"
#include "platform/assets/assets.h"
#include "platform/audio/wav_file.h"
#include "platform/runtime/random.h"
#include "profiles/album_recorded_audio_utils.h"
#include "profiles/preferences_manager.h"
#include "profiles/target_manager.h"

// ---- keys and pictures -------------------------------------------------------------------

namespace {

bool IsNameFirst(const std::string& language) { return language == "ja" || language == "ko"; }
bool IsNameWithoutArticle(const std::string& language) {
  return language == "de" || language == "ru" || language == "ko";
}

// The request of a target: "cherche1" for a name said in the plural (the other two requests
// are worded for one animal), else one of the three at random.
std::string RequestKey(CibleDefinitionID cible, const std::string& instruction) {
  bool isPlural = false;
  if (TargetManager* targets = TargetManager::Instance()) {
    if (CibleDefinitionRef definition = targets->GetByID(cible)) isPlural = definition->isNomAuPluriel;
  }
  const int n = isPlural ? 1 : plat::Random::Range(1, 4);
  return GameUtils::GetFileNameForVoice("cherche" + std::to_string(n), instruction, VoiceType::Instruction, 0);
}

// The spoken name of a target in the name language; the seven dwarfs have a name of their own.
std::string NameKey(CibleDefinitionID cible, const std::string& instruction, const std::string& nameLanguage) {
  const std::string name(ToString(cible));
  if (cible == CibleDefinitionID::contedeux_septnains)
    return GameUtils::GetFileNameForVoice(name, nameLanguage, VoiceType::Name, 0) + "_exception";
  const VoiceType type = IsNameWithoutArticle(instruction) ? VoiceType::NameNoArt : VoiceType::Name;
  return GameUtils::GetFileNameForVoice(name, nameLanguage, type, 0);
}

// The child's own recording of the target's name for the active profile, or nothing. A file
// that does not read as a WAV clip is reported by the reader and the spoken name is kept.
plat::AudioClipPtr RecordedName(CibleDefinitionID cible) {
  const std::string path = AlbumRecordedAudioUtils::GetRecordedAudioUrl(cible, true);
  if (path.empty()) return nullptr;
  return plat::WavFile::Read(path);
}

// The count after nightfall: in Chinese two animals have their own word and other numbers take
// the classifier; Korean says no count.
std::vector<std::string> NightCountKeys(int32_t nbCibles, const std::string& instruction) {
  if (instruction == "zh-Hans") {
    if (nbCibles == 2) return {"zh_2siGe"};
    return {std::to_string(nbCibles), "zh_classificateur"};
  }
  if (instruction == "ko") return {};
  return {std::to_string(nbCibles)};
}

std::string CameramanKey(const std::string& instruction) {
  return IsNameWithoutArticle(instruction) ? "cameraman_noart" : "cameraman";
}

// The picture a children's world gives its cameraman (letter of the world's child).
std::shared_ptr<const plat::Sprite> CameramanChildPicture(const BulleSprites& sprites, const std::string& letter) {
  size_t index = 0;
  if (letter == "a") index = 1;
  else if (letter == "b") index = 4;
  else if (letter == "c") index = 3;
  else if (letter == "d") index = 2;
  if (index < sprites.size()) return sprites[index];
  return sprites.empty() ? nullptr : sprites[0];
}

GameWorldID CurrentWorld() {
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr || !state->currentWorldMenuDefinition()) return GameWorldID::None;
  return state->currentWorldMenuDefinition()->gameWorldID;
}

}  // namespace

std::shared_ptr<const plat::Sprite> SunnyController::BubblePictureOf(const plat::SpriteList* list,
                                                                     CibleDefinitionID cible) {
  if (list == nullptr) return nullptr;
  return list->Find(std::string(ToString(cible)) + "1_bulle");
}

void SunnyController::ShowTargetBubble(const std::shared_ptr<const plat::Sprite>& picture,
                                       PreferencesDifficultyLevel difficultyLevel) {
  const bool isPictureLevel =
      difficultyLevel == PreferencesDifficultyLevel::Easy || difficultyLevel == PreferencesDifficultyLevel::Medium;
  if (!isPictureLevel || picture == nullptr || _bulleImage == nullptr) return;
  _bulleImage->ShowBulle({picture}, static_cast<float>(BulleImage::kPictureTime), 0.75f, false, false);
}

void SunnyController::ShowPictures(const BulleSprites& sprites, bool isLoop) {
  if (_bulleImage == nullptr || sprites.empty()) return;
  _bulleImage->ShowBulle(sprites, static_cast<float>(BulleImage::kPictureTime), 1.0f, isLoop, true);
}

// ---- asking for a target -----------------------------------------------------------------

plat::RoutineHandle SunnyController::AddSpeechCherche(CibleDefinitionID cible,
                                                      PreferencesDifficultyLevel difficultyLevel) {
  return StartRoutine(AskForTarget(cible, difficultyLevel, false));
}

plat::RoutineHandle SunnyController::AddSpeechChercheNuit(CibleDefinitionID cible,
                                                          PreferencesDifficultyLevel difficultyLevel) {
  return StartRoutine(AskForTarget(cible, difficultyLevel, true));
}

// The two requests' routines, for a caller that awaits one inside its own.
plat::Routine SunnyController::AddSpeechChercheCoroutine(CibleDefinitionID cible,
                                                         PreferencesDifficultyLevel difficultyLevel) {
  return AskForTarget(cible, difficultyLevel, false);
}

plat::Routine SunnyController::AddSpeechChercheCoroutineNuit(CibleDefinitionID cible,
                                                             PreferencesDifficultyLevel difficultyLevel) {
  return AskForTarget(cible, difficultyLevel, true);
}

plat::Routine SunnyController::AskForTarget(CibleDefinitionID cible, PreferencesDifficultyLevel difficultyLevel,
                                            bool isNight) {
  plat::Ref<SunnyController> self = RefAs<SunnyController>();
  TalkingScope talking;
  auto pictures = plat::Assets::LoadAssetAsync<plat::SpriteList>(std::string(ToString(cible)) + "1");
  co_await pictures;
  if (!self.IsAlive()) co_return;
  const std::shared_ptr<const plat::Sprite> picture = BubblePictureOf(pictures->Result().get(), cible);

  if (isNight) {
    ActionParle();
    ShowTargetBubble(picture, difficultyLevel);
    plat::RoutineHandle voice = StartVoice("ecoute1", true);
    co_await voice;
    if (!self.IsAlive()) co_return;
  } else {
    const std::string instruction = InstructionLanguage();
    const std::string request = RequestKey(cible, instruction);
    const std::string name = NameKey(cible, instruction, NameLanguage());
    const plat::AudioClipPtr recording = RecordedName(cible);

    ActionParle();
    ShowTargetBubble(picture, difficultyLevel);
    const bool isNameFirst = IsNameFirst(instruction);
    for (int part = 0; part < 2; ++part) {
      const bool isName = (part == 0) == isNameFirst;
      plat::RoutineHandle voice;
      if (!isName) {
        voice = StartVoice(request, false);
      } else if (recording) {
        // Named after the clip, so StopSpeech finds the source by _currentSound.
        _currentSound = recording->Name();
        voice = AudioManager::PlaySound(recording, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
      } else {
        voice = StartVoice(name, false);
      }
      co_await voice;
      if (!self.IsAlive()) co_return;
    }
  }
  ActionNormal();
  plat::Assets::Release(pictures);
  _currentSound.clear();
}

// ---- zone and night ----------------------------------------------------------------------

plat::RoutineHandle SunnyController::AddSpeechNextZone(std::string soundZone) {
  return StartRoutine(AddSpeechNextZoneCoroutine(std::move(soundZone)));
}

plat::Routine SunnyController::AddSpeechNextZoneCoroutine(std::string soundZone) {
  TalkingScope talking;
  const std::string instruction = InstructionLanguage();
  std::vector<std::string> keys = {
      GameUtils::GetFileNameForVoice("tuasdebloque1", instruction, VoiceType::Instruction, 0),
      GameUtils::GetFileNameForVoice(soundZone, instruction, VoiceType::Instruction, 0)};
  if (instruction == "ko") std::swap(keys[0], keys[1]);
  if (instruction == "ja") keys.push_back("ja_tuasdebloque1suite_ja");
  plat::Routine say = SayInTurn(std::move(keys));
  co_await std::move(say);
}

plat::Routine SunnyController::SayInTurn(std::vector<std::string> keys) {
  plat::Ref<SunnyController> self = RefAs<SunnyController>();
  ActionParle();
  for (const std::string& key : keys) {
    plat::RoutineHandle voice = StartVoice(key, false);
    co_await voice;
    if (!self.IsAlive()) co_return;
  }
  ActionNormal();
  co_await plat::WaitForSeconds(kWaitForHide);
  if (!self.IsAlive()) co_return;
  _currentSound.clear();
}

plat::RoutineHandle SunnyController::AddSpeechNuitTombe(int32_t nbCibles, BulleSprites arrSpritesNuit,
                                                        BulleSprites arrSpritesTouchNuit) {
  return StartRoutine(AddSpeechNuitTombeCoroutine(nbCibles, std::move(arrSpritesNuit), std::move(arrSpritesTouchNuit)));
}

plat::Routine SunnyController::AddSpeechNuitTombeCoroutine(int32_t nbCibles, BulleSprites arrSpritesNuit,
                                                           BulleSprites arrSpritesTouchNuit) {
  plat::Ref<SunnyController> self = RefAs<SunnyController>();
  TalkingScope talking;
  const std::string instruction = InstructionLanguage();

  // "Look" with the night pictures, then "night falls", each followed by a pause.
  const BulleSprites* const firstPictures[] = {&arrSpritesNuit, nullptr};
  const char* const firstKeys[] = {"regarde", "nuittombe1"};
  for (int line = 0; line < 2; ++line) {
    ActionParle();
    if (firstPictures[line] != nullptr) ShowPictures(*firstPictures[line], false);
    plat::RoutineHandle voice = StartVoice(firstKeys[line], true);
    co_await voice;
    if (!self.IsAlive()) co_return;
    ActionNormal();
    co_await plat::WaitForSeconds(kWaitForHide);
    if (!self.IsAlive()) co_return;
  }

  // The touch pictures keep cycling after the sequence, until the game hides them.
  ActionParle();
  ShowPictures(arrSpritesTouchNuit, true);
  plat::RoutineHandle touch = StartVoice("nuittombe2" + PreferencesManager::GetSuffixPersonnageIfNeeded(), true);
  co_await touch;
  if (!self.IsAlive()) co_return;
  for (const std::string& key : NightCountKeys(nbCibles, instruction)) {
    plat::RoutineHandle count = StartVoice(key, true);
    co_await count;
    if (!self.IsAlive()) co_return;
  }
  ActionNormal();
  _currentSound.clear();
}

// ---- counts ------------------------------------------------------------------------------

plat::RoutineHandle SunnyController::AddSpeechChiffre(int32_t nombre) {
  return StartRoutine(AddSpeechChiffreCoroutine(nombre));
}

// Said while the child taps: the guide's animation is left as it is.
plat::Routine SunnyController::AddSpeechChiffreCoroutine(int32_t nombre) {
  plat::Ref<SunnyController> self = RefAs<SunnyController>();
  TalkingScope talking;
  const std::string number = std::to_string(nombre);
  if (_bulleChiffre != nullptr) _bulleChiffre->ShowBulle(number);
  plat::RoutineHandle voice = StartVoice(number, true);
  co_await voice;
  if (!self.IsAlive()) co_return;
  co_await plat::WaitForSeconds(kWaitForHide);
  if (!self.IsAlive()) co_return;
  if (_bulleChiffre != nullptr) _bulleChiffre->HideBulle();
  _currentSound.clear();
}

// ---- cameraman ---------------------------------------------------------------------------

plat::RoutineHandle SunnyController::AddSpeechCameraman(BulleSprites arrSprites, bool isReessaye) {
  if (PreferencesManagerBase::IsPetVersion())
    return StartRoutine(AddSpeechCameramanCoroutinePets(std::move(arrSprites), isReessaye));
  return StartRoutine(AddSpeechCameramanCoroutine(std::move(arrSprites), isReessaye));
}

plat::Routine SunnyController::AddSpeechCameramanCoroutine(BulleSprites arrSprites, bool isReessaye) {
  return SendToCameraman(std::move(arrSprites), isReessaye, false);
}

// The children's worlds: each child has its own cameraman picture and sentence.
plat::Routine SunnyController::AddSpeechCameramanCoroutinePets(BulleSprites arrSprites, bool isReessaye) {
  return SendToCameraman(std::move(arrSprites), isReessaye, true);
}

plat::Routine SunnyController::SendToCameraman(BulleSprites arrSprites, bool isReessaye, bool isPets) {
  plat::Ref<SunnyController> self = RefAs<SunnyController>();
  TalkingScope talking;
  const std::string letter = isPets ? PreferencesManagerBase::GetLettreEnfantSelonModule(CurrentWorld()) : "";
  BulleSprites picture;
  if (isPets) {
    if (auto sprite = CameramanChildPicture(arrSprites, letter)) picture.push_back(sprite);
  } else if (!arrSprites.empty()) {
    picture.push_back(arrSprites[0]);
  }
  ActionParle();
  if (isReessaye) {
    ShowPictures(picture, false);
    plat::RoutineHandle retry = StartVoice("reessaye", true);
    co_await retry;
    if (!self.IsAlive()) co_return;
    ActionNormal();
    _currentSound.clear();
    co_return;
  }
  plat::RoutineHandle lookClosely = StartVoice("regardebien", true);
  co_await lookClosely;
  if (!self.IsAlive()) co_return;
  ActionNormal();
  co_await plat::WaitForSeconds(kWaitForHide);
  if (!self.IsAlive()) co_return;

  std::vector<std::string> keys;
  if (isPets) {
    keys = {"cameramanenfant" + letter};
  } else {
    const std::string instruction = InstructionLanguage();
    keys = {"cherche1", CameramanKey(instruction)};
    if (IsNameFirst(instruction)) std::swap(keys[0], keys[1]);
  }
  ActionParle();
  ShowPictures(picture, false);
  for (const std::string& key : keys) {
    plat::RoutineHandle voice = StartVoice(key, true);
    co_await voice;
    if (!self.IsAlive()) co_return;
  }
  ActionNormal();
  _currentSound.clear();
}
