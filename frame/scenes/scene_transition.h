#pragma once
// SceneTransition: scene changes and the two overlay scenes loaded on top (settings and the
// profile picker). Depends on the transition base, the event channels and the scene runtime.

#include <memory>
#include <string>

#include "frame/core/game_event.h"
#include "frame/scenes/scene_transition_base.h"
#include "frame/core/so_database.h"

class SceneTransition : public SceneTransitionBase {
  SAFARI_APPLICATION_SINGLETON(SceneTransition, SceneTransitionBase)

 public:
  static inline const std::string MainScenePath = "_ImportProjets/Jeu/Scenes/MainScene";
  static inline const std::string GameScenePath = "_ImportProjets/Jeu/Scenes/GameScene";
  static inline const std::string AlbumCarteScenePath = "_ImportProjets/Jeu/Scenes/AlbumCarteScene";
  static inline const std::string AlbumPhotoScenePath = "_ImportProjets/Jeu/Scenes/AlbumPhotoScene";

  void Transition(const std::string& sceneToTransitionTo, bool isAppLaunch, bool isForceDirectLoad, bool isPlayAds,
                  bool isWaitForHideBeforeNextCall) override;
  void ShowSettings();
  void HideSettings(bool isReload, std::string sceneToReload);
  void OnDisplaySelectUser();

  bool IsSettingsInterfaceLoaded() const { return _isSettingsInterfaceLoaded; }

 protected:
  void OnAwake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _isSettingsInterfaceLoaded = false;
  std::shared_ptr<SODatabase> _SODB;
  std::shared_ptr<VoidGameEvent> _OnDisplaySelectUser;
};
