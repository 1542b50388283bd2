#pragma once
// MainScene: the main menu's driver. It waits for the preference store, hands over to the
// profile picker when several profiles exist, lays out the carousel of world cards (WorldMenu)
// for the active profile, turns swipes into carousel moves, answers the card buttons (play,
// photo and card albums, content download, another app's store page or launch) and lets the
// guide give spoken help with blinking buttons and the swipe arrow.
// Depends on the catalogue (WorldMenuManager), the cards, the run state, the event channels,
// the preference store (profiles, last variation played), the guide and the scene transitions.
//
// Sections: authored fields; operations; channel handlers; routines.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "common/world_menu_definition.h"
#include "frame/core/game_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"

class SunnyController;
class WorldMenu;

namespace plat {
class Object;
}

class MainScene : public plat::Component {
 public:
  // Tag of every world card, so that a rebuild finds them.
  static constexpr const char* kWorldMenuTag = "WorldMenu";

  // ---- authored fields ----
  // The world card's template: builds one card under the parent.
  std::function<WorldMenu*(plat::Object* parent)> _templateWorldMenu;
  // The interface holding the cards; switched off while the profile picker waits for a choice.
  plat::Object* _contentListCanvas = nullptr;
  // This scene's guide; the menu works without one.
  SunnyController* _sunnyController = nullptr;
  // The left-pointing arrow of the swipe hint.
  std::function<plat::Object*(plat::Object* parent)> _templateFlecheGauche;

  // ---- operations ----
  // Lays the carousel out for the active profile.
  void DisplayWorlds();
  // Destroys every card and lays them out again.
  void ReloadWorlds();
  // The current world's next scenario variation (wrapping), the run state, and the change to
  // the game scene.
  void StartGame();
  // Stops the guide's help; with isStopAllTweens the menu's own tweens too.
  void StopTuto(bool isStopAllTweens);
  // The swipe gesture of the scene: the finger's movement in screen units.
  void FingerSwipe(plat::Vector2 delta);
  // The next variation of a world with `count` variations after `last` (-1 for none); a stored
  // value outside the list starts the rotation again.
  static int32_t NextVariation(int32_t last, int32_t count);

  // ---- channel handlers ----
  void OnWorldMenuSwipeEnd();
  void OnBtMenuAlbumClicked();
  void OnBtMenuCardClicked();
  void OnBtMenuGotoStoreClicked();
  void OnBtMenuLaunchOtherGameClicked();
  void OnBtMenuStartDownloadClicked();
  void OnBtMenuWorldClicked();
  void OnBtSunnyClicked(plat::ObjectRef go);
  void OnPopupOpened();
  void OnPopupClosed();
  void OnSelectUser();

  // ---- state readers ----
  const std::vector<WorldMenuDefinitionRef>& WorldMenuDefinitions() const { return _worldMenuDefinitions; }
  const std::vector<int32_t>& UserList() const { return _userList; }
  bool IsWorldSwapStarted() const { return _isWorldSwapStarted; }
  bool IsHelpRunning() const { return _help.IsRunning(); }
  // The cards of the carousel, in the order they were made.
  std::vector<WorldMenu*> Cards() const;

  // Lays out the main menu scene (call from the scene's builder) and returns its driver.
  static MainScene* BuildScene();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  plat::Routine StartMenu();
  plat::Routine PlayHelpWorldUnlocked();
  plat::Routine PlayHelpWorldDownload();
  plat::Routine PlayIntro();
  plat::Routine Say(std::string sound, std::string text);
  void ShowFleche();
  void DestroyFleche();
  void SetCanvasOn(bool isOn);
  // Index of the run state's current world in the carousel; -1 when it is not there.
  int CurrentIndex() const;
  bool IsAnyCardSettingUp() const;
  void StartHelp(plat::Routine routine);

  std::vector<WorldMenuDefinitionRef> _worldMenuDefinitions;
  std::vector<int32_t> _userList;
  std::vector<plat::Ref<WorldMenu>> _cards;
  plat::Object* _fleche = nullptr;
  bool _isWorldSwapStarted = false;
  bool _isPopupOpen = false;
  // A change of scene was asked for: the menu is on its way out.
  bool _isLeaving = false;
  plat::RoutineHandle _help;
  plat::ObjectRef _swipeFinger;

  std::shared_ptr<BoolGameEvent> _OnWorldMenuSwipe;
  std::shared_ptr<VoidGameEvent> _OnWorldMenuSwipeEnd;
  std::shared_ptr<VoidGameEvent> _OnBtMenuAlbumClicked;
  std::shared_ptr<VoidGameEvent> _OnBtMenuCardClicked;
  std::shared_ptr<VoidGameEvent> _OnBtMenuGotoStoreClicked;
  std::shared_ptr<VoidGameEvent> _OnBtMenuLaunchOtherGameClicked;
  std::shared_ptr<VoidGameEvent> _OnBtMenuStartDownloadClicked;
  std::shared_ptr<VoidGameEvent> _OnBtMenuWorldClicked;
  std::shared_ptr<GameObjectGameEvent> _OnBtSunnyClicked;
  std::shared_ptr<VoidGameEvent> _OnBtMenuLeftBlink;
  std::shared_ptr<VoidGameEvent> _OnBtMenuCenterBlink;
  std::shared_ptr<VoidGameEvent> _OnBtMenuRightBlink;
  std::shared_ptr<VoidGameEvent> _OnPopupOpened;
  std::shared_ptr<VoidGameEvent> _OnPopupClosed;
  std::shared_ptr<VoidGameEvent> _OnDisplaySelectUser;
  std::shared_ptr<VoidGameEvent> _OnSelectUser;
};
