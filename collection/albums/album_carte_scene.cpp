/*
 * Runs the card album of one game world: pages of animal cards, then a gift page as the last one.
 * The opening routine waits for the preferences and the target database, copies the animals and
 * the unlocked ids, counts the pages, shows page 0 and then lets card taps through. Page changes
 * and taps turn a card index into an animal with the same function, so a tap matches the picture
 * shown. Help and the spoken answer for an animal not yet found share one routine handle, which is
 * stopped before a tap or the gift page starts another. The scene's objects are built and wired at
 * the end.
 */
#include "collection/albums/album_carte_scene.h"

// Sections: hooks; opening; pages; buttons; not found; help; layout.

#include <algorithm>
#include <string>
#include <utility>

#include "collection/albums/album_world.h"
#include "collection/body_head_controller.h"
#include "collection/cadeau_pdf_bobble_head.h"
#include "common/voice_type.h"
#include "frame/audio/audio_manager.h"
#include "frame/audio/game_utils.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "frame/screen/scene_layout.h"
#include "game/blink_on_event.h"
#include "game/game_scene_builder.h"
#include "game/sunny_controller.h"
#include "platform/assets/assets.h"
#include "platform/assets/sprite_list.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/render/camera_component.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"
#include "profiles/preferences_wait.h"
#include "profiles/target_manager.h"

namespace {

// Drawing orders, back to front: album and its buttons, small cards, guide, opened card,
// transition cover. The gaps matter only as an order: the guide must stay above the small cards,
// and the cover above the rest.
constexpr int kAlbumCanvasOrder = 1;
constexpr int kSmallCardOrder = 2;
constexpr int kGuideCanvasOrder = 12;
constexpr int kBigCardOrder = 14;
constexpr int kCoverCanvasOrder = 30;
constexpr const char* kNotFoundVoice = "tunaspastrouve";
constexpr const char* kSoundTurnPage = "sfx_page";

// Accepts null, so an object that was not set in the scene is skipped.
void SetActive(plat::Object* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

}  // namespace

// ---- hooks -------------------------------------------------------------------------------------

void AlbumCarteScene::Awake() {
  _OnBobbleHeadOpen = SOManager::Channel<CibleDefinitionGameEvent>("OnBobbleHeadOpen");
  AlbumScene::Awake();
  SetActive(_canvasCadeauOK, false);
  SetActive(_canvasCadeauKO, false);
  // A first value only: the preferences may not be loaded yet, so Opening reads the language again
  // after its wait.
  _languageForInstruction = PreferencesManager::GetLanguageForInstruction(0);
}

void AlbumCarteScene::Start() { StartRoutine(Opening()); }

// ---- opening -----------------------------------------------------------------------------------

plat::Routine AlbumCarteScene::Opening() {
  plat::Routine preferences = PreferencesWait::UntilLoaded();
  co_await std::move(preferences);
  co_await plat::WaitForSeconds(0.5);
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr) co_return;
  state->currentState = CurrentGameState::AlbumCarte;
  // The world comes first: the target database follows the current world, so without one it
  // would never report itself loaded.
  if (!state->currentWorldMenuDefinition()) {
    state->SetCurrentWorldMenuDefinition(AlbumWorld::FirstDefinition());
    co_await plat::WaitForSeconds(1.0);
  }
  // Without any world (no catalogue either) no database comes: the album opens empty.
  auto isLoaded = [] {
    // Both managers are fetched again on each poll, because either may disappear during the wait.
    // A missing manager or a missing world also ends the wait, which could otherwise last for
    // ever.
    TargetManager* targets = TargetManager::Instance();
    GameStateManager* run = GameStateManager::Instance();
    return targets == nullptr || targets->isLoaded() || run == nullptr || !run->currentWorldMenuDefinition();
  };
  if (!isLoaded()) {
    plat::WaitUntil wait(isLoaded);
    co_await wait;
  }
  // The pointers taken before the waits may be stale by now, so they are fetched again. Leaving
  // here keeps _isOpened false, and card taps stay ignored.
  state = GameStateManager::Instance();
  PreferencesManager* prefs = PreferencesManager::Instance();
  TargetManager* targets = TargetManager::Instance();
  if (state == nullptr || prefs == nullptr) co_return;
  _languageForInstruction = PreferencesManager::GetLanguageForInstruction(0);
  if (state->currentWorldMenuDefinition()) _currentGameWorldID = state->currentWorldMenuDefinition()->gameWorldID;
  else plat::Log::Warning("Attention: album des cartes sans monde courant ni catalogue");
  // Null definitions are dropped, so the list has no holes and a page and card index map straight
  // onto it.
  _listeCibleDefinition.clear();
  if (targets != nullptr)
    for (const CibleDefinitionRef& d : targets->GetAllByWorldID(_currentGameWorldID, true))
      if (d) _listeCibleDefinition.push_back(d);
  // A copy: IsFound searches this list and does not ask the preferences again. With no list from
  // the preferences it keeps what it held.
  if (CibleListPtr found = prefs->GetUnlockedTargetsList()) _unlockedTargetsList = *found;

  _isCameraUnlocked = prefs->GetIsCameraUnlockedForWorld(_currentGameWorldID);
  SetActive(_btPartieLibreGO, _isCameraUnlocked);
  _isAllUnlocked = prefs->IsAllTargetUnlockedForWorld(_currentGameWorldID);
  bool isHelpDue = false;
  // Worlds whose completion help was already started. The list belongs to the game state and not
  // to this scene, so reopening the album does not repeat the help for the same world.
  std::vector<GameWorldID>& done = state->isTutoCarteAllFoundDoneForWorld;
  if (_isAllUnlocked && std::find(done.begin(), done.end(), _currentGameWorldID) == done.end()) {
    done.push_back(_currentGameWorldID);
    isHelpDue = true;
  }
  _nbPages = PageCount(_listeCibleDefinition.size(), _nbCartesParPage);

  // Needs the animal list, the unlocked ids, _isAllUnlocked and _nbPages, all set above. With no
  // animals page 0 is already the gift page.
  ChangePage(0);
  SetActive(_mainBobbleHeadGO, true);
  // Taps count from here on, once the first page is filled.
  _isOpened = true;
  state->isNextSceneReady = true;
  FadeIn();
  plat::Log::Info("Album des cartes prêt : " + std::string(ToString(_currentGameWorldID)) + ", " +
                  std::to_string(_listeCibleDefinition.size()) + " animaux");
  if (state->isFirstSessionCardAlbumLaunch || isHelpDue) {
    state->isFirstSessionCardAlbumLaunch = false;
    _helpRoutine = StartRoutine(Tuto1());
  }
}

// Rounds the card pages up and adds one for the gift page. 20 animals at 8 per page: (20 + 7) / 8
// = 3, plus 1 = 4 pages. No animals gives 1, the gift page alone. A perPage below 1 counts as 1,
// which avoids a division by zero.
int32_t AlbumCarteScene::PageCount(size_t animalCount, int32_t perPage) {
  const size_t per = static_cast<size_t>(std::max(perPage, 1));
  return static_cast<int32_t>((animalCount + per - 1) / per) + 1;
}

// ---- pages ---------------------------------------------------------------------------------------

bool AlbumCarteScene::IsFound(const CibleDefinitionRef& definition) const {
  // A null definition counts as not found.
  return definition && std::find(_unlockedTargetsList.begin(), _unlockedTargetsList.end(), definition->id) !=
                           _unlockedTargetsList.end();
}

// The animal behind a card of the current page, or null for a bad index, an empty place or the
// gift page. With 8 cards per page, card 3 of page 2 is index 2 * 8 + 3 = 19, the last of 20
// animals; card 4 gives 20 and so null.
CibleDefinitionRef AlbumCarteScene::AnimalOfCard(int indiceCarte) const {
  if (indiceCarte < 0 || indiceCarte >= _nbCartesParPage || _currentPage >= _nbPages - 1) return nullptr;
  const size_t i = static_cast<size_t>(_currentPage * _nbCartesParPage + indiceCarte);
  return i < _listeCibleDefinition.size() ? _listeCibleDefinition[i] : nullptr;
}

void AlbumCarteScene::ChangePage(int32_t page) {
  // Set before the cards are filled, because AnimalOfCard reads it. The page is not checked here:
  // callers pass 0 to _nbPages - 1.
  _currentPage = page;
  for (BodyHeadController* card : _arrCartes)
    if (card != nullptr && card->GetObject().ActiveSelf()) card->Reset();
  // The last page is the gift page: the cards are hidden and one of the two gift objects shows,
  // depending on whether the whole world is unlocked.
  if (page == _nbPages - 1) {
    for (BodyHeadController* card : _arrCartes)
      if (card != nullptr) card->GetObject().SetActive(false);
    SetActive(_canvasCadeauOK, _isAllUnlocked);
    SetActive(_canvasCadeauKO, !_isAllUnlocked);
    if (_isAllUnlocked) {
      // Stops the help still running before its handle is overwritten; otherwise that routine
      // could no longer be stopped through _helpRoutine.
      StopHelp();
      _helpRoutine = StartRoutine(Tuto2());
    }
  } else {
    SetActive(_canvasCadeauOK, false);
    SetActive(_canvasCadeauKO, false);
    for (size_t k = 0; k < _arrCartes.size(); ++k) {
      BodyHeadController* card = _arrCartes[k];
      if (card == nullptr) continue;
      const CibleDefinitionRef animal = AnimalOfCard(static_cast<int>(k));
      // A partial last page hides the cards it has no animal for.
      card->GetObject().SetActive(animal != nullptr);
      if (animal) {
        const bool found = IsFound(animal);
        // An animal not yet found is passed as null, so the card gets no definition to show, and
        // its silhouette is put on afterwards.
        card->InitCarteForAlbum(found ? animal : nullptr);
        if (!found) card->ShowSilhouette(animal);
      }
    }
  }
  // On a single-page album both buttons are hidden.
  SetActive(_btPreviousGO, page > 0);
  SetActive(_btNextGO, page < _nbPages - 1);
}

// ---- buttons -------------------------------------------------------------------------------------

void AlbumCarteScene::OnBtCarteClick(int indiceCarte) {
  if (!_isOpened) return;
  // Null on the gift page or an empty place; such a tap leaves the running help alone.
  const CibleDefinitionRef animal = AnimalOfCard(indiceCarte);
  if (!animal) return;
  StopHelp();
  AudioManager::StopAllSounds(false, false);
  if (IsFound(animal)) {
    // The channel takes a pointer to a non-const definition. The cast shares the same object and
    // copies nothing, so listeners must not modify it.
    if (_OnBobbleHeadOpen) _OnBobbleHeadOpen->Raise(std::const_pointer_cast<CibleDefinition>(animal));
  } else {
    _helpRoutine = StartRoutine(CarteNotFound(animal->id));
  }
}

// ---- not found -----------------------------------------------------------------------------------

std::vector<std::string> AlbumCarteScene::NotFoundVoiceKeys(CibleDefinitionID id, const std::string& instruction,
                                                            const std::string& nameLanguage) {
  // Korean and Russian names use the recording without an article. This depends on the language of
  // the name, while the order below depends on the language of the instructions.
  const VoiceType type = nameLanguage == "ko" || nameLanguage == "ru" ? VoiceType::NameNoArt : VoiceType::Name;
  const std::string name = GameUtils::GetFileNameForVoice(ToString(id), nameLanguage, type, 1);
  const std::string notFound = std::string(kNotFoundVoice) + "_" + GameUtils::VoiceLanguageCode(instruction);
  // Japanese and Korean sentences put the name first, the other languages put it last.
  if (instruction == "ja" || instruction == "ko") return {name, notFound};
  return {notFound, name};
}

plat::Routine AlbumCarteScene::CarteNotFound(CibleDefinitionID id) {
  const std::string member(ToString(id));
  // The sprite list is named after the animal plus "1", and the bubble picture inside it adds
  // "_bulle". If the load fails or the picture is absent the bubble stays empty and the answer is
  // still spoken.
  auto pictures = plat::Assets::LoadAssetAsync<plat::SpriteList>(member + "1");
  co_await pictures;
  BulleSprites bubble;
  if (pictures->Succeeded() && pictures->Result())
    if (auto picture = pictures->Result()->Find(member + "1_bulle")) bubble.push_back(picture);
  std::string nameLanguage;
  if (PreferencesManager* prefs = PreferencesManager::Instance()) nameLanguage = prefs->GetLanguageForName(0);
  const std::vector<std::string> keys = NotFoundVoiceKeys(id, _languageForInstruction, nameLanguage);
  // Must stay the same test as in NotFoundVoiceKeys, because it tells which of the two keys is the
  // name.
  const bool isNameFirst = _languageForInstruction == "ja" || _languageForInstruction == "ko";
  if (_sunnyController != nullptr) {
    for (size_t part = 0; part < keys.size(); ++part) {
      // True for part 0 when the name comes first and for part 1 when it comes last. In French,
      // part 0 gives true == false, so "not found" is spoken first; part 1 gives false == false,
      // so the name follows.
      const bool isName = (part == 0) == isNameFirst;
      plat::RoutineHandle speech;
      if (isName) {
        // The name's key is complete; silence after it only when it ends the answer.
        speech = _sunnyController->AddSpeech(keys[part], bubble, SunnyBullePosition::Right, true, false, !isNameFirst,
                                             0.75f, false);
      } else {
        // The "not found" key is completed with the instruction language by the guide.
        speech = _sunnyController->AddSpeech(kNotFoundVoice, std::string(),
                                             isNameFirst ? SunnyBullePosition::Right : SunnyBullePosition::None, true,
                                             true, isNameFirst);
      }
      // Waits for one part to end before the next starts, so the two voices do not overlap.
      co_await speech;
    }
  }
  // Released only after both parts, since the bubble uses a picture from this list while the guide
  // speaks.
  plat::Assets::Release(pictures);
  _helpRoutine = {};
}

// ---- help ----------------------------------------------------------------------------------------

plat::Routine AlbumCarteScene::Tuto1() {
  co_await plat::WaitForSeconds(1.0);
  const std::string suffix = PreferencesManager::GetSuffixPersonnageIfNeeded();
  // A completed world gets one message; otherwise the help about paging is played.
  if (_isAllUnlocked) {
    plat::Routine s5 = Say("aidealbumcarte5", _arrSpritesForAide4, true);
    co_await std::move(s5);
  } else {
    plat::Routine paging = PagingHelp("aidealbumcarte1" + suffix, _arrSpritesForAide1, "aidealbumcarte4" + suffix,
                                      "aidealbumcarte3" + suffix, _arrSpritesForAide4);
    co_await std::move(paging);
  }
  _helpRoutine = {};
}

plat::Routine AlbumCarteScene::Tuto2() { return SayGiftHelp("aidealbumcarte6"); }

// ---- layout --------------------------------------------------------------------------------------

namespace {

using scene_layout::Rect;
using scene_layout::PictureObject;

// Looks at direct children only and returns the first with that name, or null.
plat::Object* ChildNamed(plat::Object* parent, const std::string& name) {
  for (plat::Object* child : parent->Children())
    if (child->Name() == name) return child;
  return nullptr;
}

// The small cards: four columns, two rows, each card a third of the big one.
constexpr float kSmallCardScale = 0.3f;
// Indexed by card number, row by row from the top left, so card 5 is the second of the lower row.
// A 900 x 1200 holder at scale 0.3 covers 270 x 360; with steps of 320 and 460 the gaps are 50 and
// 100.
constexpr plat::Vector2 kCardPositions[8] = {{-480, 230}, {-160, 230}, {160, 230}, {480, 230},
                                             {-480, -230}, {-160, -230}, {160, -230}, {480, -230}};

}  // namespace

AlbumCarteScene* AlbumCarteScene::BuildScene() {
  GameSceneBuilder::RegisterCardFigures();
  plat::Object* canvas = MakeCameraCanvasAndDesk(kAlbumCanvasOrder, {0.3f, 0.45f, 0.35f, 1});
  plat::Object* giftOK = PictureObject(canvas, "CadeauOK", "bt_gift", {0.5f, 0.5f}, {0, 0}, {600, 600});
  // Sits at the same place as the other gift object; ChangePage shows one of them at a time.
  plat::Object* giftKO = PictureObject(canvas, "CadeauKO", "bt_lock", {0.5f, 0.5f}, {0, 0}, {600, 600});
  // The card book: downloaded from the gift page, shared from there.
  CadeauPdfBobbleHead::BuildGiftPage(giftOK)->GetObject().SetActive(true);
  const Buttons buttons = MakeButtons(canvas);

  std::vector<BodyHeadController*> cards;
  // Clicks are bound further down, once the scene component exists. The face and the back both
  // carry the number of their card, so a tap works whichever side is showing.
  std::vector<std::pair<plat::Button*, int>> cardButtons;
  for (int k = 0; k < 8; ++k) {
    plat::Object* cardObject = plat::Object::Create("Carte" + std::to_string(k));
    BodyHeadController* card = BodyHeadController::BuildCard(cardObject, true, kSmallCardOrder);
    // The face and the back go into a holder that places and shrinks them: the card puts its
    // face back to full size whenever it is reset, and a full-size face would take the
    // neighbours' taps.
    plat::Object* holder = plat::Object::Create("CarteHolder", cardObject);
    Rect(holder)->SetSizeDelta({900, 1200});
    Rect(holder)->SetAnchoredPosition(kCardPositions[k]);
    holder->GetTransform().SetLocalScale({kSmallCardScale, kSmallCardScale, 1});
    for (const char* part : {"GameCard", "GameCardDos"}) {
      plat::Object* o = ChildNamed(cardObject, part);
      if (o == nullptr) continue;
      o->SetParent(holder);
      cardButtons.emplace_back(o->AddComponent<plat::Button>(), k);
    }
    cards.push_back(card);
  }
  plat::Object* bigCard = plat::Object::Create("CarteBobbleHead");
  // Stays inactive until Opening has filled the first page and switches it on.
  bigCard->SetActive(false);
  BodyHeadController::BuildCard(bigCard, false, kBigCardOrder);

  SunnyController* guide = MakeGuide(kGuideCanvasOrder);

  plat::Object* coverCanvas = plat::Object::Create("AlbumTransition");
  scene_layout::MakeCanvas(coverCanvas, kCoverCanvasOrder);
  plat::Object* cover = PictureObject(coverCanvas, "Transition", "", {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1, 1, 1});
  // Anchored to the canvas corners with a zero size delta, the cover stretches over the whole
  // screen at any resolution.
  Rect(cover)->SetAnchors({0, 0}, {1, 1});
  Rect(cover)->SetSizeDelta({0, 0});
  auto* coverGroup = cover->AddComponent<plat::CanvasGroup>();

  plat::AudioClipProvider& sounds = plat::Assets::Sounds();
  AlbumCarteScene* scene = plat::Object::Create("AlbumCarteScene")->AddComponentWith<AlbumCarteScene>([&](AlbumCarteScene& s) {
    s._sunnyController = guide;
    s._arrCartes = cards;
    s._canvasGroupTransition = coverGroup;
    s._canvasCadeauOK = giftOK;
    s._canvasCadeauKO = giftKO;
    s._mainBobbleHeadGO = bigCard;
    s._arrSpritesForAide1 = HelpPictures({"bt_album_cards"});
    s._arrSpritesForAide4 = HelpPictures({"bt_star"});
    s._turnPageAudioClip = sounds.Get(kSoundTurnPage);
  });
  // The click handlers keep this reference instead of a raw pointer, so a click that arrives after
  // the scene component is gone finds null and does nothing. The card number is captured by value,
  // since the loop variable changes.
  plat::Ref<AlbumCarteScene> ref = scene->RefAs<AlbumCarteScene>();
  for (const auto& [button, k] : cardButtons) {
    button->onClick.Add(scene, [ref, k] {
      if (AlbumCarteScene* s = ref.Get()) s->OnBtCarteClick(k);
    });
  }
  scene->BindButtons(buttons);
  return scene;
}
