#pragma once
// GameStateManager: what the current run of the application remembers between scenes; every
// subsystem reads and writes its fields directly. Depends on the run-state base and common ids.

#include <memory>
#include <string>
#include <vector>

#include "common/current_game_state.h"
#include "common/current_game_step.h"
#include "common/game_world_id.h"
#include "frame/core/game_state_manager_base.h"

class WorldMenuDefinition;

class GameStateManager : public GameStateManagerBase {
  SAFARI_APPLICATION_SINGLETON(GameStateManager, GameStateManagerBase)

 public:
  std::string scenario;
  CurrentGameState currentState = CurrentGameState::MenuPrincipal;
  CurrentGameState previousState = CurrentGameState::MenuPrincipal;
  CurrentGameStep currentGameStep = CurrentGameStep::None;
  bool isBobbleHeadEncours = false;
  bool isAppPhotoEncours = false;
  bool isVideoEncours = false;
  bool isVideoListEncours = false;
  bool isPhotoEncours = false;
  bool isSunnyTalking = false;
  bool isWorldMenuClickable = false;
  bool isWorldVerrouDownload = false;
  std::string contentWaitingForDownload;
  int settingsCurrentEditedUserId = -1;
  bool isSettingsUsersLoaded = false;
  bool isMainSceneNeedReload = false;
  bool isUserWasSelected = false;
  bool isFirstSessionCardAlbumLaunch = true;
  bool isFirstSessionPhotoAlbumLaunch = true;
  bool isPremierePhotoPrise = false;
  bool isPremierPuzzleFait = false;
  bool isPremierQuizFait = false;
  bool isTutoAppPhotoDejaFait = false;
  bool isTutoEnregMicroDejaFait = false;
  bool isSettingsMenuDebugEnabled = false;
  bool isMode2Animals = false;
  std::vector<GameWorldID> isTutoCarteAllFoundDoneForWorld;
  std::vector<GameWorldID> isTutoAlbumPhotoEditionForWorld;
  bool isChangeResolutionUpLockedForThisSession = false;

  // Whether the lite and the full edition of each of the studio's other apps is installed.
  bool isGameAnimalLiteInstalled = false;
  bool isGameAnimalFullInstalled = false;
  bool isGameDinoLiteInstalled = false;
  bool isGameDinoFullInstalled = false;
  bool isGameConteLiteInstalled = false;
  bool isGameConteFullInstalled = false;
  bool isGamePetLiteInstalled = false;
  bool isGamePetFullInstalled = false;

  // The world being played or centred: a catalogue record (or a bare one made by the game
  // scene), held read-only like the catalogue hands it out.
  void SetCurrentWorldMenuDefinition(std::shared_ptr<const WorldMenuDefinition> worldMenuDefinition) {
    _currentWorldMenuDefinition = std::move(worldMenuDefinition);
  }
  const std::shared_ptr<const WorldMenuDefinition>& currentWorldMenuDefinition() const {
    return _currentWorldMenuDefinition;
  }

 private:
  std::shared_ptr<const WorldMenuDefinition> _currentWorldMenuDefinition;
};
