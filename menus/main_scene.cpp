/*
 * Runs the main menu: a carousel of world cards, the buttons that lead to other scenes, and a
 * guide character who explains them. Start waits for the preferences, then shows the cards or
 * leaves them hidden until a profile is chosen. Input arrives through event channels and the swipe
 * callback, and most of it is filtered by _isWorldSwapStarted, while cards are moving, and
 * _isLeaving, once a scene change was asked for. The centred world lives in GameStateManager, and
 * StartGame writes the chosen scenario there before changing scene. One help routine is tracked at
 * a time, and StopTuto ends it.
 */
#include "menus/main_scene.h"

// Sections: hooks; the carousel; swipes; buttons; playing; help; layout.

#include <string>
#include <utility>

#include "common/game_world_id.h"
#include "frame/audio/fade_mixer_group_after_time.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "frame/screen/adjust_for_safe_area.h"
#include "frame/screen/full_screen_sprite.h"
#include "frame/screen/scene_layout.h"
#include "frame/screen/update_canvas_scaler_from_screen_ratio.h"
#include "game/game_scene_builder.h"
#include "game/sunny_controller.h"
#include "menus/pastille_info_news.h"
#include "menus/world_menu.h"
#include "menus/world_menu_manager.h"
#include "platform/audio/audio.h"
#include "platform/input/touch_input.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/tween/tweener.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"
#include "profiles/preferences_wait.h"
#include "services/gate/parental_control_destination.h"

namespace {

constexpr int kMenuCanvasOrder = 10;
constexpr float kFlecheStartX = 300.0f;
// The arrow goes from x = 300 to 300 - 600 = -300, a movement to the left like the finger gesture
// it shows.
constexpr float kFlecheTravel = 600.0f;
// How much the menu music's group is lowered after its first 30 s (linear volume).
constexpr float kMenuMusicLowering = 0.5f;
constexpr float kReferenceRatio = scene_layout::kReferenceWidth / scene_layout::kReferenceHeight;

}  // namespace

// ---- hooks -----------------------------------------------------------------------------------

void MainScene::Awake() {
  _OnWorldMenuSwipe = SOManager::Channel<BoolGameEvent>("OnWorldMenuSwipe");
  _OnWorldMenuSwipeEnd = SOManager::Channel<VoidGameEvent>("OnWorldMenuSwipeEnd");
  _OnBtMenuAlbumClicked = SOManager::Channel<VoidGameEvent>("OnBtMenuAlbumClicked");
  _OnBtMenuCardClicked = SOManager::Channel<VoidGameEvent>("OnBtMenuCardClicked");
  _OnBtMenuGotoStoreClicked = SOManager::Channel<VoidGameEvent>("OnBtMenuGotoStoreClicked");
  _OnBtMenuLaunchOtherGameClicked = SOManager::Channel<VoidGameEvent>("OnBtMenuLaunchOtherGameClicked");
  _OnBtMenuStartDownloadClicked = SOManager::Channel<VoidGameEvent>("OnBtMenuStartDownloadClicked");
  _OnBtMenuWorldClicked = SOManager::Channel<VoidGameEvent>("OnBtMenuWorldClicked");
  _OnBtSunnyClicked = SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked");
  _OnBtMenuLeftBlink = SOManager::Channel<VoidGameEvent>("OnBtMenuLeftBlink");
  _OnBtMenuCenterBlink = SOManager::Channel<VoidGameEvent>("OnBtMenuCenterBlink");
  _OnBtMenuRightBlink = SOManager::Channel<VoidGameEvent>("OnBtMenuRightBlink");
  _OnPopupOpened = SOManager::Channel<VoidGameEvent>("OnPopupOpened");
  _OnPopupClosed = SOManager::Channel<VoidGameEvent>("OnPopupClosed");
  _OnDisplaySelectUser = SOManager::Channel<VoidGameEvent>("OnDisplaySelectUser");
  _OnSelectUser = SOManager::Channel<VoidGameEvent>("OnSelectUser");
  // A factory set beforehand is kept; the standard card is just the default.
  if (!_templateWorldMenu) _templateWorldMenu = &WorldMenu::MakeTemplate;
}

// Subscribes to the channels the menu reacts to. The OnWorldMenuSwipe, blink and
// OnDisplaySelectUser channels have no listener here because this class only raises them. A
// listener added here needs its removal in OnDisable, otherwise enabling the menu again would
// subscribe it twice.
void MainScene::OnEnable() {
  if (_OnWorldMenuSwipeEnd) _OnWorldMenuSwipeEnd->AddListener(this, &MainScene::OnWorldMenuSwipeEnd);
  if (_OnBtMenuAlbumClicked) _OnBtMenuAlbumClicked->AddListener(this, &MainScene::OnBtMenuAlbumClicked);
  if (_OnBtMenuCardClicked) _OnBtMenuCardClicked->AddListener(this, &MainScene::OnBtMenuCardClicked);
  if (_OnBtMenuGotoStoreClicked) _OnBtMenuGotoStoreClicked->AddListener(this, &MainScene::OnBtMenuGotoStoreClicked);
  if (_OnBtMenuLaunchOtherGameClicked)
    _OnBtMenuLaunchOtherGameClicked->AddListener(this, &MainScene::OnBtMenuLaunchOtherGameClicked);
  if (_OnBtMenuStartDownloadClicked)
    _OnBtMenuStartDownloadClicked->AddListener(this, &MainScene::OnBtMenuStartDownloadClicked);
  if (_OnBtMenuWorldClicked) _OnBtMenuWorldClicked->AddListener(this, &MainScene::OnBtMenuWorldClicked);
  if (_OnBtSunnyClicked) _OnBtSunnyClicked->AddListener(this, &MainScene::OnBtSunnyClicked);
  if (_OnPopupOpened) _OnPopupOpened->AddListener(this, &MainScene::OnPopupOpened);
  if (_OnPopupClosed) _OnPopupClosed->AddListener(this, &MainScene::OnPopupClosed);
  if (_OnSelectUser) _OnSelectUser->AddListener(this, &MainScene::OnSelectUser);
}

void MainScene::OnDisable() {
  if (_OnWorldMenuSwipeEnd) _OnWorldMenuSwipeEnd->RemoveListener(this, &MainScene::OnWorldMenuSwipeEnd);
  if (_OnBtMenuAlbumClicked) _OnBtMenuAlbumClicked->RemoveListener(this, &MainScene::OnBtMenuAlbumClicked);
  if (_OnBtMenuCardClicked) _OnBtMenuCardClicked->RemoveListener(this, &MainScene::OnBtMenuCardClicked);
  if (_OnBtMenuGotoStoreClicked)
    _OnBtMenuGotoStoreClicked->RemoveListener(this, &MainScene::OnBtMenuGotoStoreClicked);
  if (_OnBtMenuLaunchOtherGameClicked)
    _OnBtMenuLaunchOtherGameClicked->RemoveListener(this, &MainScene::OnBtMenuLaunchOtherGameClicked);
  if (_OnBtMenuStartDownloadClicked)
    _OnBtMenuStartDownloadClicked->RemoveListener(this, &MainScene::OnBtMenuStartDownloadClicked);
  if (_OnBtMenuWorldClicked) _OnBtMenuWorldClicked->RemoveListener(this, &MainScene::OnBtMenuWorldClicked);
  if (_OnBtSunnyClicked) _OnBtSunnyClicked->RemoveListener(this, &MainScene::OnBtSunnyClicked);
  if (_OnPopupOpened) _OnPopupOpened->RemoveListener(this, &MainScene::OnPopupOpened);
  if (_OnPopupClosed) _OnPopupClosed->RemoveListener(this, &MainScene::OnPopupClosed);
  if (_OnSelectUser) _OnSelectUser->RemoveListener(this, &MainScene::OnSelectUser);
}

void MainScene::Start() {
  if (GameStateManager* state = GameStateManager::Instance()) state->currentState = CurrentGameState::MenuPrincipal;
  if (plat::TouchInput* touch = plat::TouchInput::Current()) {
    // The callback keeps a Ref instead of this, so a swipe reported after the menu is gone does
    // nothing.
    plat::Ref<MainScene> self = RefAs<MainScene>();
    touch->fingerSwipe.Add(this, [self](const plat::Finger&, plat::Vector2 delta) {
      if (MainScene* menu = self.Get()) menu->FingerSwipe(delta);
    });
  }
  StartRoutine(StartMenu());
}

// The list of profiles can be read only after the preferences are loaded, hence the wait before
// anything is shown. With no profile or a single one there is nothing to choose, and the cards
// appear directly.
plat::Routine MainScene::StartMenu() {
  plat::Routine preferences = PreferencesWait::UntilLoaded();
  co_await std::move(preferences);
  PreferencesManager* prefs = PreferencesManager::Instance();
  GameStateManager* state = GameStateManager::Instance();
  if (prefs != nullptr) _userList = prefs->GetUsersList();
  if (_userList.size() > 1) {
    // The profile picker comes on top; the cards wait for its choice unless one was made.
    const bool isUserWasSelected = state != nullptr && state->isUserWasSelected;
    // With several profiles and none chosen yet, the canvas is off and no card is made;
    // OnSelectUser later does both steps. An inactive canvas also makes FingerSwipe ignore
    // gestures.
    SetCanvasOn(isUserWasSelected);
    if (isUserWasSelected) DisplayWorlds();
    if (_OnDisplaySelectUser) _OnDisplaySelectUser->Raise();
  } else {
    SetCanvasOn(true);
    DisplayWorlds();
  }
  if (state != nullptr) {
    // Signalled only after the cards were created, or put off until a profile is chosen.
    state->isNextSceneReady = true;
    state->isMainSceneNeedReload = false;
  }
  plat::Log::Info("Menu principal prêt");
}

// ---- the carousel ------------------------------------------------------------------------------

void MainScene::SetCanvasOn(bool isOn) {
  if (_contentListCanvas != nullptr) _contentListCanvas->SetActive(isOn);
}

// Returns the cards that still exist, in creation order. That is not always catalogue order, since
// DisplayWorlds creates the cards before the current one backwards.
std::vector<WorldMenu*> MainScene::Cards() const {
  std::vector<WorldMenu*> cards;
  for (const plat::Ref<WorldMenu>& card : _cards)
    if (WorldMenu* c = card.Get()) cards.push_back(c);
  return cards;
}

// Position of the current world in _worldMenuDefinitions, which DisplayWorlds must have filled.
// The comparison uses identifiers rather than addresses, so it still works when the catalogue
// hands out new objects. Gives -1 when there is no current world or it is not in the list.
int MainScene::CurrentIndex() const {
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr || !state->currentWorldMenuDefinition()) return -1;
  const WorldMenuDefinition& current = *state->currentWorldMenuDefinition();
  for (size_t k = 0; k < _worldMenuDefinitions.size(); ++k) {
    const WorldMenuDefinition& entry = *_worldMenuDefinitions[k];
    // A world of this app is itself; a card of another app is its app.
    const bool same = current.externalGameID == GameID::None
                          ? entry.externalGameID == GameID::None && entry.gameWorldID == current.gameWorldID
                          : entry.externalGameID == current.externalGameID;
    if (same) return static_cast<int>(k);
  }
  return -1;
}

// Rebuilds the list of worlds and makes one card for each. New cards are appended to _cards
// without removing old ones, so a rebuild has to go through ReloadWorlds, which clears them first.
void MainScene::DisplayWorlds() {
  if (_sunnyController != nullptr) _sunnyController->ActionNormal();
  _worldMenuDefinitions.clear();
  if (WorldMenuManager* catalogue = WorldMenuManager::Instance())
    for (const WorldMenuDefinitionRef& entry : catalogue->GetAllWorldMenuDefinitions(true))
      if (entry) _worldMenuDefinitions.push_back(entry);
  if (_worldMenuDefinitions.empty()) {
    plat::Log::Warning("Attention: aucun monde dans le catalogue, le menu reste vide");
    return;
  }
  GameStateManager* state = GameStateManager::Instance();
  // Read before the cards are set up, so nothing their set-up does can change whether the intro
  // plays.
  const bool hasCurrentWorld = state != nullptr && state->currentWorldMenuDefinition() != nullptr;
  const int found = CurrentIndex();
  // A current world that is no longer in the catalogue counts as the first card.
  const int c = found < 0 ? 0 : found;
  plat::Object* parent = _contentListCanvas != nullptr ? _contentListCanvas : &GetObject();
  const int count = static_cast<int>(_worldMenuDefinitions.size());
  auto make = [&](int k) {
    WorldMenu* card = _templateWorldMenu ? _templateWorldMenu(parent) : nullptr;
    if (card == nullptr) return;
    card->GetObject().SetTag(kWorldMenuTag);
    // The second argument is the distance from the centred card: with c = 2 and five worlds the
    // cards get -2, -1, 0, 1 and 2. The third is the position in the catalogue.
    card->InitWorldMenu(_worldMenuDefinitions[static_cast<size_t>(k)], k - c, k);
    _cards.push_back(card->RefAs<WorldMenu>());
  };
  if (hasCurrentWorld) {
    // With c = 2 and five worlds the cards are made in the order 1, 0, 2, 3, 4. When c is 0 this
    // loop does nothing.
    for (int k = c - 1; k >= 0; --k) make(k);
    for (int k = c; k < count; ++k) make(k);
  } else {
    for (int k = 0; k < count; ++k) make(k);
    // The intro is for a menu opened without a current world; coming back with one set skips it.
    StartHelp(PlayIntro());
  }
}

void MainScene::ReloadWorlds() {
  // Each pass finds one tagged card and clears its tag. That is what makes the loop move on: with
  // the tag kept, the same card would be found again without end.
  for (plat::Object* card = plat::Object::FindWithTag(kWorldMenuTag); card != nullptr;
       card = plat::Object::FindWithTag(kWorldMenuTag)) {
    card->SetTag("");  // marked objects stay findable until the end of the frame
    card->SetActive(false);
    plat::Object::Destroy(card);
  }
  _cards.clear();
  // A swipe begun with the old cards is forgotten, otherwise the flag would go on blocking swipes
  // and buttons until another OnWorldMenuSwipeEnd.
  _isWorldSwapStarted = false;
  DisplayWorlds();
}

// Cards that no longer exist are not waited for, so a destroyed card cannot block swipes.
bool MainScene::IsAnyCardSettingUp() const {
  for (const plat::Ref<WorldMenu>& card : _cards)
    if (const WorldMenu* c = card.Get(); c != nullptr && !c->IsSetUpDone()) return true;
  return false;
}

// ---- swipes ------------------------------------------------------------------------------------

void MainScene::FingerSwipe(plat::Vector2 delta) {
  if (_isWorldSwapStarted || _isPopupOpen || _cards.empty() || _isLeaving) return;
  if (_contentListCanvas != nullptr && !_contentListCanvas->ActiveInHierarchy()) return;
  // A card still setting up would be moved half made: the swipe waits for the set-up.
  if (IsAnyCardSettingUp()) return;
  const int current = CurrentIndex();
  if (current < 0) return;
  // A finger moving to the left brings the next world. At either end of the list the gesture is
  // dropped before the help is stopped: with five worlds, index 4 has no next one and index 0 no
  // previous one.
  const bool isNext = delta.x < 0;
  if (isNext && current >= static_cast<int>(_worldMenuDefinitions.size()) - 1) return;
  if (!isNext && current <= 0) return;
  StopTuto(true);
  // Set before the event is raised. A listener that answers at once with OnWorldMenuSwipeEnd
  // clears the flag, whereas setting it afterwards would leave it stuck on true.
  _isWorldSwapStarted = true;
  if (_OnWorldMenuSwipe) _OnWorldMenuSwipe->Raise(isNext);
}

void MainScene::OnWorldMenuSwipeEnd() { _isWorldSwapStarted = false; }

// ---- buttons -------------------------------------------------------------------------------------

void MainScene::OnBtMenuAlbumClicked() {
  // The help stops even when the tap itself is then ignored, because a tap shows that the player
  // no longer needs it.
  StopTuto(true);
  if (_isWorldSwapStarted || _isLeaving) return;
  // From here on the buttons that change scene are ignored, so a quick second tap cannot ask for
  // another transition.
  _isLeaving = true;
  if (SceneTransition* transition = SceneTransition::Instance())
    transition->Transition(SceneTransition::AlbumPhotoScenePath, false, true, false, false);
}

void MainScene::OnBtMenuCardClicked() {
  StopTuto(true);
  if (_isWorldSwapStarted || _isLeaving) return;
  _isLeaving = true;
  if (SceneTransition* transition = SceneTransition::Instance())
    transition->Transition(SceneTransition::AlbumCarteScenePath, false, true, false, false);
}

// Does not set _isLeaving, since this request alone does not change scene and the menu must stay
// usable if the gate is not passed.
void MainScene::OnBtMenuGotoStoreClicked() {
  StopTuto(true);
  if (_isWorldSwapStarted) return;
  // Outward actions pass the parental gate, which opens the page once it is passed.
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr || !state->currentWorldMenuDefinition()) return;
  // The centred card's external game name goes into the query, so the page depends on which card
  // is current at the moment of the tap.
  const std::string page = "url.php?action=urlstorebygame&dest=" +
                           std::string(ToString(state->currentWorldMenuDefinition()->externalGameID));
  if (auto gate = SOManager::Channel<StringGameEvent>("OnAskParentalControlForUrl"))
    gate->Raise(PreferencesManagerBase::BuildDynamicURL(page));
}

void MainScene::OnBtMenuLaunchOtherGameClicked() {
  StopTuto(true);
  if (_isWorldSwapStarted) return;
  // The gate launches the centred card's app once it is passed.
  if (auto gate = SOManager::Channel<IntGameEvent>("OnAskParentalControl"))
    gate->Raise(static_cast<int>(ParentalControlDestination::OtherGame));
}

void MainScene::OnBtMenuStartDownloadClicked() {
  StopTuto(true);
  if (_isWorldSwapStarted || _isLeaving) return;
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr || !state->currentWorldMenuDefinition()) return;
  _isLeaving = true;
  // The world's name must be stored before the transition, which loads this same menu scene again
  // with the download pending.
  state->contentWaitingForDownload = std::string(ToString(state->currentWorldMenuDefinition()->gameWorldID));
  plat::Log::Info("Téléchargement demandé du monde " + state->contentWaitingForDownload);
  if (SceneTransition* transition = SceneTransition::Instance())
    transition->Transition(SceneTransition::MainScenePath, false, false, false, true);
}

void MainScene::OnBtMenuWorldClicked() {
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr || _isLeaving) return;
  // A world still to be downloaded turns the tap into a download request. This is tested before
  // isWorldMenuClickable, so that flag does not hold the download back.
  if (state->isWorldVerrouDownload) {
    OnBtMenuStartDownloadClicked();
    return;
  }
  // Placed before StopTuto, so a tap on a card that is not clickable leaves the help running.
  if (!state->isWorldMenuClickable) return;
  StopTuto(true);
  // A tap in the middle of a card movement does not start a game, because the current world may be
  // about to change.
  if (_isWorldSwapStarted) return;
  StartGame();
}

void MainScene::OnPopupOpened() {
  // FingerSwipe ignores gestures while this is set, so the carousel does not move behind the
  // popup.
  _isPopupOpen = true;
  StopTuto(true);
}

void MainScene::OnPopupClosed() { _isPopupOpen = false; }

void MainScene::OnSelectUser() {
  // The canvas is switched on first, so the cards are created under an active parent.
  SetCanvasOn(true);
  ReloadWorlds();
}

// ---- playing ---------------------------------------------------------------------------------

int32_t MainScene::NextVariation(int32_t last, int32_t count) {
  if (last < -1 || last >= count - 1) return 0;
  return last + 1;
}

void MainScene::StartGame() {
  GameStateManager* state = GameStateManager::Instance();
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (state == nullptr || prefs == nullptr || !state->currentWorldMenuDefinition()) return;
  const WorldMenuDefinition& world = *state->currentWorldMenuDefinition();
  // An empty list must stop here: NextVariation would return 0, and reading worlds[0] would be out
  // of bounds.
  if (world.worlds.empty()) {
    plat::Log::Error("Attention: le monde " + std::string(ToString(world.gameWorldID)) +
                     " n'a aucun scénario, le menu reste ouvert");
    return;
  }
  const int32_t next = NextVariation(prefs->GetLastWorldVariationPlayedForWorld(world.gameWorldID),
                                     static_cast<int32_t>(world.worlds.size()));
  // Recorded at launch and not at the end of the game, so a game left halfway still makes the next
  // start use the following variation.
  prefs->AddLastWorldVariationPlayedForWorld(world.gameWorldID, next);
  // The scenario and both states are written before the transition starts, so they are already in
  // place for the scene it opens.
  state->scenario = world.worlds[static_cast<size_t>(next)];
  state->currentState = CurrentGameState::Jeu;
  state->previousState = CurrentGameState::MenuPrincipal;
  _isLeaving = true;
  plat::Log::Info("Monde choisi : " + std::string(ToString(world.gameWorldID)) + ", scénario " + state->scenario);
  if (SceneTransition* transition = SceneTransition::Instance())
    transition->Transition(SceneTransition::GameScenePath, false, false, false, true);
}

// ---- help ----------------------------------------------------------------------------------------

void MainScene::StopTuto(bool isStopAllTweens) {
  if (_sunnyController != nullptr) _sunnyController->StopSpeech();
  // Only the menu's own tweens: the loading screen, kept across scenes, may still be moving.
  if (isStopAllTweens && _fleche != nullptr) plat::Tweener::Stop(_fleche);
  // The routine is stopped before the arrow goes, otherwise it could continue and show a new one.
  StopRoutine(_help);
  _help = {};
  DestroyFleche();
}

// Only the latest handle is kept, and StopTuto can end no other routine. OnBtSunnyClicked
// therefore calls StopTuto before starting a new help.
void MainScene::StartHelp(plat::Routine routine) { _help = StartRoutine(std::move(routine)); }

void MainScene::OnBtSunnyClicked(plat::ObjectRef go) {
  // The channel carries the object that was tapped, so taps on anything but this menu's guide are
  // ignored.
  if (_sunnyController == nullptr || go.Get() != &_sunnyController->GetObject()) return;
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr || !state->currentWorldMenuDefinition()) return;
  // The spoken help is about worlds of this app, so a card for another app gets none.
  if (state->currentWorldMenuDefinition()->externalGameID != GameID::None) return;
  // Tapping the guide during the help starts it again from the first sentence.
  StopTuto(true);
  if (state->isWorldVerrouDownload) {
    StartHelp(PlayHelpWorldDownload());
  } else {
    StartHelp(PlayHelpWorldUnlocked());
  }
}

// Ends when the speech does, which lets the help routines play their sentences one after the
// other. The strings are taken by value because the routine outlives the expression that passes
// them. Without a guide it ends at once, and the caller goes on with its blinks and pauses.
plat::Routine MainScene::Say(std::string sound, std::string text) {
  if (_sunnyController == nullptr) co_return;
  plat::RoutineHandle speech =
      _sunnyController->AddSpeech(std::move(sound), std::move(text), SunnyBullePosition::Right, true, true, true);
  co_await speech;
}

// Explains the centre, right and left buttons, then the swipe, with a second of silence between
// the steps. Each blink is raised before its sentence, so the button draws the eye while the guide
// speaks. StopTuto can interrupt it at any wait.
plat::Routine MainScene::PlayHelpWorldUnlocked() {
  if (_OnBtMenuCenterBlink) _OnBtMenuCenterBlink->Raise();
  plat::Routine say1 = Say("aide1", "Touche ici pour lancer le jeu");
  co_await std::move(say1);
  co_await plat::WaitForSeconds(1.0);
  if (_OnBtMenuRightBlink) _OnBtMenuRightBlink->Raise();
  plat::Routine say2 = Say("aide2", "Touche ici pour voir toutes tes cartes");
  co_await std::move(say2);
  co_await plat::WaitForSeconds(1.0);
  if (_OnBtMenuLeftBlink) _OnBtMenuLeftBlink->Raise();
  plat::Routine say3 = Say("aide3", "Touche ici pour voir toutes tes photos");
  co_await std::move(say3);
  co_await plat::WaitForSeconds(1.0);
  // The arrow appears with the sentence about swiping and is removed when the sentence ends.
  ShowFleche();
  plat::Routine say4 = Say("aide4", "Fait glisser ton doigt pour changer de monde");
  co_await std::move(say4);
  DestroyFleche();
}

plat::Routine MainScene::PlayHelpWorldDownload() {
  if (_OnBtMenuRightBlink) _OnBtMenuRightBlink->Raise();
  plat::Routine say5 = Say("aide1telechargement", "Touche ici pour lancer le téléchargement");
  co_await std::move(say5);
}

// Greets the player, offers help and shows the swipe gesture, using the same sentence as the last
// step of the full help.
plat::Routine MainScene::PlayIntro() {
  co_await plat::WaitForSeconds(1.0);
  plat::Routine say6 = Say("bonjour", "Bonjour !");
  co_await std::move(say6);
  co_await plat::WaitForSeconds(1.0);
  plat::Routine say7 = Say("besoinaide", "Touche moi si tu as besoin d'aide");
  co_await std::move(say7);
  co_await plat::WaitForSeconds(1.0);
  ShowFleche();
  plat::Routine say8 = Say("aide4", "Fait glisser ton doigt pour changer de monde");
  co_await std::move(say8);
  DestroyFleche();
}

void MainScene::ShowFleche() {
  // Removes an arrow left from before, so _fleche tracks the one on screen and none is left behind
  // untracked.
  DestroyFleche();
  if (!_templateFlecheGauche || _contentListCanvas == nullptr) return;
  _fleche = _templateFlecheGauche(_contentListCanvas);
  if (_fleche == nullptr) return;
  _fleche->GetTransform().SetLocalPosition({kFlecheStartX, 0, 0});
  plat::Tweener::MoveTo(_fleche, plat::TweenArgs{{"x", kFlecheStartX - kFlecheTravel},
                                                 {"islocal", true},
                                                 {"time", 1.0f},
                                                 {"easetype", "linear"}});
  // The delay equals the length of the move, so the arrow travels during the first second and
  // fades during the next. It then remains, invisible, until DestroyFleche.
  plat::Tweener::FadeTo(_fleche, plat::TweenArgs{{"alpha", 0.0f},
                                                 {"time", 1.0f},
                                                 {"delay", 1.0f},
                                                 {"easetype", "easeOutQuad"}});
}

void MainScene::DestroyFleche() {
  if (_fleche == nullptr) return;
  // The tweens are stopped before the object is destroyed, so none goes on working on it. The
  // pointer is then cleared, which makes a second call harmless.
  plat::Tweener::Stop(_fleche);
  plat::Object::Destroy(_fleche);
  _fleche = nullptr;
}

// ---- layout ----------------------------------------------------------------------------------

MainScene* MainScene::BuildScene() {
  plat::Object* canvas = plat::Object::Create("ContentListCanvas");
  scene_layout::MakeCanvas(canvas, kMenuCanvasOrder);
  plat::Object* guideCanvas = plat::Object::Create("MenuCanvas");
  scene_layout::MakeCanvas(guideCanvas, kMenuCanvasOrder + 1);
  // Screens narrower than the 4:3 reference fit their width, so the carousel's ends stay on
  // screen; wider ones fit the height.
  for (plat::Object* o : {canvas, guideCanvas})
    o->AddComponentWith<UpdateCanvasScalerFromScreenRatio>([](UpdateCanvasScalerFromScreenRatio& u) {
      u._valuesForEachRatio = {{kReferenceRatio, 0.0f}, {0.0f, 1.0f}};
    });
  // The sky behind the carousel covers the whole screen whatever its shape.
  plat::Object* sky = plat::Object::Create("MenuBackground", canvas);
  auto* skyRect = sky->AddComponent<plat::RectTransform>();
  skyRect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  skyRect->SetSizeDelta({1, 1});
  auto* skyImage = sky->AddComponent<plat::UiImage>();
  skyImage->sprite = scene_layout::Picture("menu_background");
  // White leaves the picture's colours unchanged. If the picture is not found, a plain light blue
  // stands in for the sky.
  skyImage->color = skyImage->sprite ? plat::Color{1, 1, 1, 1} : plat::Color{0.55f, 0.78f, 0.93f, 1};
  // The background takes no touches, so it cannot catch those meant for what lies around it.
  skyImage->raycastTarget = false;
  sky->AddComponent<FullScreenSprite>();
  SunnyController* guide =
      GameSceneBuilder::MakeGuide(guideCanvas, "Sunny", {0, 0}, {380, 300}, kMenuCanvasOrder + 2);
  // The news badge in the top right corner.
  plat::Object* badge = plat::Object::Create("PastilleInfoNews", guideCanvas);
  auto* badgeRect = badge->AddComponent<plat::RectTransform>();
  badgeRect->SetAnchors({1, 1}, {1, 1});
  badgeRect->SetSizeDelta({90, 90});
  // The anchor is the top right corner, so negative offsets move the badge inwards.
  badgeRect->SetAnchoredPosition({-120, -120});
  auto* badgeImage = badge->AddComponent<plat::UiImage>();
  badgeImage->sprite = scene_layout::Picture("badge_news");
  // Without its picture the badge is still visible, as a red square.
  badgeImage->color = badgeImage->sprite ? plat::Color{1, 1, 1, 1} : plat::Color{0.9f, 0.15f, 0.15f, 1};
  badgeImage->raycastTarget = false;
  badge->AddComponent<PastilleInfoNews>();
  badge->AddComponent<AdjustForSafeArea>();  // out of a notch on the right
  // The menu music (played by the loading screen) is lowered once it has played for a while,
  // and silenced while a cross-promotion video plays.
  plat::Object::Create("MusicMenuFade")->AddComponentWith<FadeMixerGroupAfterTime>([](FadeMixerGroupAfterTime& f) {
    plat::AudioSystem* audio = plat::Audio::System();
    // Without an audio system the mixer is null, and the menu is still built.
    f._audioMixer = audio != nullptr ? &audio->Mixer() : nullptr;
    f._fadeVolume = kMenuMusicLowering;
  });

  // _templateWorldMenu is not set here, so Awake supplies the standard card.
  return plat::Object::Create("MainScene")->AddComponentWith<MainScene>([&](MainScene& m) {
    m._contentListCanvas = canvas;
    m._sunnyController = guide;
    // A factory and not a single object, because DestroyFleche destroys the arrow after use and
    // ShowFleche needs a fresh one each time.
    m._templateFlecheGauche = [](plat::Object* parent) {
      plat::Object* arrow = plat::Object::Create("FlecheGauche", parent);
      auto* rect = arrow->AddComponent<plat::RectTransform>();
      rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      rect->SetSizeDelta({200, 200});
      auto* image = arrow->AddComponent<plat::UiImage>();
      image->sprite = scene_layout::Picture("bt_previous");
      // The arrow crosses the middle of the screen and must not take the touches of the cards
      // under it.
      image->raycastTarget = false;
      arrow->AddComponent<plat::CanvasGroup>();
      return arrow;
    };
  });
}
