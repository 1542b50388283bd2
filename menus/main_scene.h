#pragma once
// MainScene: the main menu's driver, for now a row of world cards: it waits for the preference
// store, hands over to the profile picker when several profiles exist, lays out one card per
// world of this app from the catalogue, and starts the chosen world's next scenario variation.
// Depends on the catalogue (WorldMenuManager), the run state, the event channels, the
// preference store (profiles, last variation played) and the scene transitions.
//
// A card's button makes its world the current one and raises "OnBtMenuWorldClicked"; the
// swiping carousel, the guide's help, the albums and downloads come with the full menu.

#include <cstdint>
#include <memory>
#include <vector>

#include "common/world_menu_definition.h"
#include "frame/core/game_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

class SunnyController;

namespace plat {
class Object;
}

class MainScene : public plat::Component {
 public:
  // Tag of every world card, so that a rebuild finds them.
  static constexpr const char* kWorldMenuTag = "WorldMenu";

  // ---- authored fields ----
  // The interface holding the cards; switched off while the profile picker waits for a choice.
  plat::Object* _contentListCanvas = nullptr;
  // This scene's guide; the menu works without one.
  SunnyController* _sunnyController = nullptr;

  // ---- operations ----
  // Lays the cards out for the active profile and publishes the current world.
  void DisplayWorlds();
  // Destroys every card and lays them out again.
  void ReloadWorlds();
  // The current world's next scenario variation (wrapping), the run state, and the change to
  // the game scene.
  void StartGame();
  // Stops the guide's help.
  void StopTuto(bool isStopAllTweens);

  // ---- channel handlers ----
  void OnBtMenuWorldClicked();
  void OnWorldMenuSwipeEnd();
  void OnPopupOpened();
  void OnPopupClosed();
  void OnSelectUser();

  // ---- state readers ----
  const std::vector<WorldMenuDefinitionRef>& WorldMenuDefinitions() const { return _worldMenuDefinitions; }
  const std::vector<int32_t>& UserList() const { return _userList; }

  // Lays out the main menu scene (call from the scene's builder) and returns its driver.
  static MainScene* BuildScene();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  plat::Routine StartMenu();
  // The next variation of a world with `count` variations after `last` (-1 for none).
  static int32_t NextVariation(int32_t last, int32_t count);
  void SetCurrentWorld(const WorldMenuDefinitionRef& entry);
  void SetCanvasOn(bool isOn);

  std::vector<WorldMenuDefinitionRef> _worldMenuDefinitions;
  std::vector<int32_t> _userList;
  bool _isWorldSwapStarted = false;
  bool _isPopupOpen = false;
  // The change to the game scene was asked for: the menu is on its way out.
  bool _isGameStarting = false;
  std::shared_ptr<VoidGameEvent> _OnBtMenuWorldClicked;
  std::shared_ptr<VoidGameEvent> _OnWorldMenuSwipeEnd;
  std::shared_ptr<VoidGameEvent> _OnPopupOpened;
  std::shared_ptr<VoidGameEvent> _OnPopupClosed;
  std::shared_ptr<VoidGameEvent> _OnDisplaySelectUser;
  std::shared_ptr<VoidGameEvent> _OnSelectUser;
};
