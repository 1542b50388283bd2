#include "menus/main_scene.h"

#include <string>

#include "common/game_world_id.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "game/game_scene_builder.h"
#include "game/sunny_controller.h"
#include "menus/world_menu_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/button.h"
#include "profiles/preferences_manager.h"

namespace {

constexpr float kCardSize = 400.0f;
constexpr float kCardSpacing = 460.0f;

}  // namespace

// ---- hooks -----------------------------------------------------------------------------------

void MainScene::Awake() {
  _OnBtMenuWorldClicked = SOManager::Channel<VoidGameEvent>("OnBtMenuWorldClicked");
  _OnWorldMenuSwipeEnd = SOManager::Channel<VoidGameEvent>("OnWorldMenuSwipeEnd");
  _OnPopupOpened = SOManager::Channel<VoidGameEvent>("OnPopupOpened");
  _OnPopupClosed = SOManager::Channel<VoidGameEvent>("OnPopupClosed");
  _OnDisplaySelectUser = SOManager::Channel<VoidGameEvent>("OnDisplaySelectUser");
  _OnSelectUser = SOManager::Channel<VoidGameEvent>("OnSelectUser");
}

void MainScene::OnEnable() {
  if (_OnBtMenuWorldClicked) _OnBtMenuWorldClicked->AddListener(this, &MainScene::OnBtMenuWorldClicked);
  if (_OnWorldMenuSwipeEnd) _OnWorldMenuSwipeEnd->AddListener(this, &MainScene::OnWorldMenuSwipeEnd);
  if (_OnPopupOpened) _OnPopupOpened->AddListener(this, &MainScene::OnPopupOpened);
  if (_OnPopupClosed) _OnPopupClosed->AddListener(this, &MainScene::OnPopupClosed);
  if (_OnSelectUser) _OnSelectUser->AddListener(this, &MainScene::OnSelectUser);
}

void MainScene::OnDisable() {
  if (_OnBtMenuWorldClicked) _OnBtMenuWorldClicked->RemoveListener(this, &MainScene::OnBtMenuWorldClicked);
  if (_OnWorldMenuSwipeEnd) _OnWorldMenuSwipeEnd->RemoveListener(this, &MainScene::OnWorldMenuSwipeEnd);
  if (_OnPopupOpened) _OnPopupOpened->RemoveListener(this, &MainScene::OnPopupOpened);
  if (_OnPopupClosed) _OnPopupClosed->RemoveListener(this, &MainScene::OnPopupClosed);
  if (_OnSelectUser) _OnSelectUser->RemoveListener(this, &MainScene::OnSelectUser);
}

void MainScene::Start() {
  if (GameStateManager* state = GameStateManager::Instance()) state->currentState = CurrentGameState::MenuPrincipal;
  StartRoutine(StartMenu());
}

plat::Routine MainScene::StartMenu() {
  PreferencesManager* prefs = PreferencesManager::Instance();
  auto isReady = [prefs] { return prefs == nullptr || prefs->isPreferencesInitOk; };
  if (!isReady()) {
    plat::WaitUntil wait(isReady);
    co_await wait;
  }
  GameStateManager* state = GameStateManager::Instance();
  if (prefs != nullptr) _userList = prefs->GetUsersList();
  if (_userList.size() > 1) {
    // The profile picker comes on top; the cards wait for its choice unless one was made.
    const bool isUserWasSelected = state != nullptr && state->isUserWasSelected;
    SetCanvasOn(isUserWasSelected);
    if (isUserWasSelected) DisplayWorlds();
    if (_OnDisplaySelectUser) _OnDisplaySelectUser->Raise();
  } else {
    SetCanvasOn(true);
    DisplayWorlds();
  }
  if (state != nullptr) {
    state->isNextSceneReady = true;
    state->isMainSceneNeedReload = false;
  }
  plat::Log::Info("Menu principal prêt");
}

// ---- the cards -------------------------------------------------------------------------------

void MainScene::SetCanvasOn(bool isOn) {
  if (_contentListCanvas != nullptr) _contentListCanvas->SetActive(isOn);
}

void MainScene::SetCurrentWorld(const WorldMenuDefinitionRef& entry) {
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr || !entry) return;
  state->SetCurrentWorldMenuDefinition(std::make_shared<WorldMenuDefinition>(*entry));
  state->isWorldMenuClickable = true;
  state->isWorldVerrouDownload = false;
}

void MainScene::DisplayWorlds() {
  if (_sunnyController != nullptr) _sunnyController->ActionNormal();
  _worldMenuDefinitions.clear();
  if (WorldMenuManager* catalogue = WorldMenuManager::Instance())
    for (const WorldMenuDefinitionRef& entry : catalogue->GetAllWorldMenuDefinitions(true))
      if (entry && entry->externalGameID == GameID::None) _worldMenuDefinitions.push_back(entry);
  if (_worldMenuDefinitions.empty()) {
    plat::Log::Warning("Attention: aucun monde jouable dans le catalogue");
    return;
  }

  // The current world stays current (back from a game); the first one otherwise.
  GameStateManager* state = GameStateManager::Instance();
  size_t current = 0;
  if (state != nullptr && state->currentWorldMenuDefinition())
    for (size_t k = 0; k < _worldMenuDefinitions.size(); ++k)
      if (_worldMenuDefinitions[k]->gameWorldID == state->currentWorldMenuDefinition()->gameWorldID) current = k;
  SetCurrentWorld(_worldMenuDefinitions[current]);

  plat::Object* parent = _contentListCanvas != nullptr ? _contentListCanvas : &GetObject();
  const float first = -0.5f * kCardSpacing * static_cast<float>(_worldMenuDefinitions.size() - 1);
  for (size_t k = 0; k < _worldMenuDefinitions.size(); ++k) {
    const WorldMenuDefinitionRef entry = _worldMenuDefinitions[k];
    plat::Button* button = GameSceneBuilder::MakeButton(
        parent, std::string("WorldMenu_") + std::string(ToString(entry->gameWorldID)), entry->sprite, {0.5f, 0.5f},
        {first + kCardSpacing * static_cast<float>(k), 0}, {kCardSize, kCardSize});
    button->GetObject().SetTag(kWorldMenuTag);
    plat::Ref<MainScene> self = RefAs<MainScene>();
    button->onClick.Add(button, [self, entry] {
      MainScene* menu = self.Get();
      if (menu == nullptr) return;
      menu->SetCurrentWorld(entry);
      if (menu->_OnBtMenuWorldClicked) menu->_OnBtMenuWorldClicked->Raise();
    });
  }
}

void MainScene::ReloadWorlds() {
  for (plat::Object* card = plat::Object::FindWithTag(kWorldMenuTag); card != nullptr;
       card = plat::Object::FindWithTag(kWorldMenuTag)) {
    card->SetTag("");  // marked objects stay findable until the end of the frame
    plat::Object::Destroy(card);
  }
  DisplayWorlds();
}

// ---- playing ---------------------------------------------------------------------------------

int32_t MainScene::NextVariation(int32_t last, int32_t count) {
  // A stored value outside the list (below -1 or past its end) starts the rotation again.
  if (last < -1 || last >= count - 1) return 0;
  return last + 1;
}

void MainScene::StartGame() {
  GameStateManager* state = GameStateManager::Instance();
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (state == nullptr || prefs == nullptr || !state->currentWorldMenuDefinition()) return;
  const WorldMenuDefinition& world = *state->currentWorldMenuDefinition();
  if (world.worlds.empty()) {
    plat::Log::Error("Attention: le monde " + std::string(ToString(world.gameWorldID)) +
                     " n'a aucun scénario, le menu reste ouvert");
    return;
  }
  const int32_t next = NextVariation(prefs->GetLastWorldVariationPlayedForWorld(world.gameWorldID),
                                     static_cast<int32_t>(world.worlds.size()));
  prefs->AddLastWorldVariationPlayedForWorld(world.gameWorldID, next);
  state->scenario = world.worlds[static_cast<size_t>(next)];
  state->currentState = CurrentGameState::Jeu;
  state->previousState = CurrentGameState::MenuPrincipal;
  _isGameStarting = true;
  plat::Log::Info("Monde choisi : " + std::string(ToString(world.gameWorldID)) + ", scénario " + state->scenario);
  if (SceneTransition* transition = SceneTransition::Instance())
    transition->Transition(SceneTransition::GameScenePath, false, false, false, true);
}

void MainScene::StopTuto(bool) {
  if (_sunnyController != nullptr) _sunnyController->StopSpeech();
}

void MainScene::OnBtMenuWorldClicked() {
  GameStateManager* state = GameStateManager::Instance();
  if (state == nullptr || _isGameStarting) return;
  if (state->isWorldVerrouDownload) {
    plat::Log::Warning("Remarque: le téléchargement des mondes n'est pas encore proposé par ce menu");
    return;
  }
  if (!state->isWorldMenuClickable) return;
  StopTuto(true);
  if (_isWorldSwapStarted) return;
  StartGame();
}

void MainScene::OnWorldMenuSwipeEnd() { _isWorldSwapStarted = false; }

void MainScene::OnPopupOpened() {
  _isPopupOpen = true;
  StopTuto(true);
}

void MainScene::OnPopupClosed() { _isPopupOpen = false; }

void MainScene::OnSelectUser() {
  SetCanvasOn(true);
  ReloadWorlds();
}

// ---- layout ----------------------------------------------------------------------------------

MainScene* MainScene::BuildScene() {
  plat::Object* canvas = plat::Object::Create("ContentListCanvas");
  GameSceneBuilder::MakeCanvas(canvas, 0);
  return plat::Object::Create("MainScene")->AddComponentWith<MainScene>([&](MainScene& m) {
    m._contentListCanvas = canvas;
  });
}
