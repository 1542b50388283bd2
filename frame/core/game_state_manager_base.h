#pragma once
// GameStateManagerBase: the framework half of the run state: the scene-ready handshake and the
// current mission. Depends on singleton.h; kept across scene loads, never saved.

#include <memory>

#include "frame/core/singleton.h"

class MissionDefinition;

class GameStateManagerBase : public Singleton<GameStateManagerBase> {
 public:
  // Cleared by the loading screen when a change begins; set by the incoming scene once laid out.
  bool isNextSceneReady = false;

  void SetCurrentMission(std::shared_ptr<MissionDefinition> missionDefinition) {
    _currentMission = std::move(missionDefinition);
    isMissionDone = false;
  }
  const std::shared_ptr<MissionDefinition>& currentMission() const { return _currentMission; }
  bool isMissionDone = false;

 protected:
  // The run state lives from its first use to the end of the run.
  void Awake() override {
    _persistent = true;
    Singleton<GameStateManagerBase>::Awake();
  }

 private:
  std::shared_ptr<MissionDefinition> _currentMission;
};
