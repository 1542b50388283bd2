#pragma once
// WorldMenu: one card of the main menu's carousel. It knows its place relative to the centre,
// sets its buttons up from its catalogue entry (playable, content to download, another app
// installed or not), slides along a fixed cubic curve on a swipe with its scale and opacity,
// blinks the buttons the guide talks about, and publishes its world as the current one when it
// reaches the centre. Depends on the run state, the event channels, the asset system (download
// sizes), the audio manager, the localisation and tweens.
//
// Sections: authored fields; operations; channel handlers; routines.

#include <memory>
#include <string>

#include "common/world_menu_definition.h"
#include "frame/core/game_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"

namespace plat {
class Button;
class CanvasGroup;
class Object;
class TextLabel;
class UiImage;
}  // namespace plat

class WorldMenu : public plat::Component {
 public:
  // ---- authored fields (defaults of the template) ----
  WorldMenuDefinitionRef _worldMenuDefinition;
  int currentPos = 0;
  float _duration = 0.5f;
  bool isShowDebug = false;
  plat::Vector3 _posLeft{-360, -67, 0};
  plat::Vector3 _posCenter{0, -111, 0};
  plat::Vector3 _posRight{360, -67, 0};
  plat::Vector3 _startPosition;
  plat::Vector3 _endPosition;
  plat::Vector3 _controlPoint1{-250, -125, 0};
  plat::Vector3 _controlPoint2{250, -125, 0};
  bool _isWorldSwapStarted = false;
  plat::UiImage* _imageMenu = nullptr;
  plat::CanvasGroup* _imageMenuCanvasGroup = nullptr;
  plat::Button* _buttonMenu = nullptr;
  plat::Object* _worldPanelGO = nullptr;
  plat::Object* _verreGO = nullptr;
  plat::TextLabel* _titreNormal = nullptr;
  plat::TextLabel* _titreOmbre = nullptr;
  plat::TextLabel* _titrePanneau = nullptr;
  plat::Object* _btCard = nullptr;
  plat::Object* _btAlbum = nullptr;
  plat::Object* _btDownload = nullptr;
  plat::Object* _panneauDownload = nullptr;
  plat::Object* _btLaunchOtherGame = nullptr;
  plat::Object* _btGotoStore = nullptr;
  plat::Object* _btTitreTexte = nullptr;
  plat::Object* _btWorld = nullptr;

  // ---- operations ----
  void InitWorldMenu(WorldMenuDefinitionRef worldMenuDefinition, int currentPosition, int orderInDatabase);
  static plat::Vector3 CalculateBezierPoint(float t, plat::Vector3 p0, plat::Vector3 p1, plat::Vector3 p2,
                                            plat::Vector3 p3);
  void SetMeAsCurrent();
  // The point, scale and opacity of a resting card at a position.
  struct Placement {
    plat::Vector3 point;
    float scale = 0;
    float opacity = 0;
  };
  Placement PlacementOf(int position) const;
  // Megabytes shown for a download size: single precision, nearest, halves to even.
  static int Megabytes(long long bytes);

  // Builds a card from the template's layout under parent; its object is named
  // "WorldMenu_" + the entry's world once InitWorldMenu runs.
  static WorldMenu* MakeTemplate(plat::Object* parent);

  // ---- channel handlers ----
  void OnWorldMenuSwipe(bool isMoveLeft);
  void OnBtMenuLeftBlink();
  void OnBtMenuCenterBlink();
  void OnBtMenuRightBlink();

  // ---- state readers ----
  bool IsSetUpDone() const { return _isSetUpDone; }
  bool IsVerrou() const { return _isVerrou; }
  bool IsVerrouWaitForDownload() const { return _isVerrouWaitForDownload; }
  int OrderInDatabase() const { return _orderInDatabase; }
  int DestPos() const { return _destPos; }
  bool IsMoving() const { return _isMoving; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  plat::Routine InitWorldMenuAsync();
  plat::Routine MoveAlongBezier();
  plat::Routine BlinkObject(plat::Object* go);
  void CheckParamsExternalGames();
  void Place(const Placement& placement);
  void StartBlink(plat::Object* go);
  bool IsBlinkable() const;
  float Opacity() const;

  float _targetScale = 1;
  float _targetOpacity = 1;
  int _destPos = 0;
  float _startPercentOnCurve = 0;
  float _percentDestOnBezierCurve = 0;
  plat::Vector3 _backupLocalPosition;
  int _orderInDatabase = 0;
  bool _isVerrou = false;
  bool _isVerrouWaitForDownload = false;
  bool _isExternalLiteGameExists = false;
  bool _isExternalFullGameExists = false;
  plat::Object* _currentBlinkGo = nullptr;
  plat::RoutineHandle _blinkRoutine;
  bool _isSetUpDone = false;
  bool _isMoving = false;

  std::shared_ptr<BoolGameEvent> _OnWorldMenuSwipe;
  std::shared_ptr<VoidGameEvent> _OnWorldMenuSwipeEnd;
  std::shared_ptr<VoidGameEvent> _OnBtMenuLeftBlink;
  std::shared_ptr<VoidGameEvent> _OnBtMenuCenterBlink;
  std::shared_ptr<VoidGameEvent> _OnBtMenuRightBlink;
};
