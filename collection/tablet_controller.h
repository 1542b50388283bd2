#pragma once
// TabletController: the game scene's video tablet, a grid of thumbnails of every animal of the
// current world that has a video, five to a row. The game scene opens it through
// "OnToggleTabletOnOff" with true and its quit button closes it through the same channel; a
// found video plays full screen, an animal not found yet makes the voice say so, with its
// name ("OnBtVideoNotFound"). Depends on the event channels, the target manager, the
// preference store (languages), VideoWorld (world, found state), the audio manager and voice
// keys, ThumbVideo, tweens and the UI.
//
// Sections: authored fields; bound to the scene; state readers; building; hooks; private.
//
// The grid is built once per scene, at the first showing; every showing after that reads the
// found state again, so a video watched through a cameraman meanwhile shows bright. A video
// laid aside in the photo album counts as found.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

class ThumbVideo;

namespace plat {
class Canvas;
class Object;
class RectTransform;
}  // namespace plat

class TabletController : public plat::Component {
 public:
  // ---- authored fields ----
  plat::Canvas* _canvas = nullptr;
  // Makes one thumbnail under the grid.
  std::function<ThumbVideo*(plat::Object* parent)> _templateThumb;
  // The grid of thumbnails; its parent is the scrolled content whose height is set.
  plat::RectTransform* _gridTransform = nullptr;

  static constexpr int kThumbsPerRow = 5;
  static constexpr float kRowHeight = 175.0f;
  static constexpr float kColumnWidth = 300.0f;
  static constexpr float kSlideDistance = 1000.0f;
  static constexpr float kSlideSeconds = 0.5f;
  static constexpr const char* kNotFoundVoice = "tunaspastrouve";

  // ---- bound to the scene ----
  void OnToggleTabletOnOff(bool isOn);
  void OnBtVideoNotFound(int32_t cibleID);
  // Raises "OnToggleTabletOnOff" with false.
  void BtQuitClicked();

  // ---- state readers ----
  bool IsOpen() const;
  bool IsInit() const { return _isInit; }
  GameWorldID CurrentGameWorldID() const { return _currentGameWorldID; }
  const std::vector<ThumbVideo*>& Thumbs() const { return _thumbs; }
  bool IsNotFoundSpeaking() const { return _notFoundRoutine.IsRunning(); }

  // ---- building ----
  // Lays the tablet out in `overlay` (an inactive overlay object of the game scene): its canvas
  // above the game's interface, the tablet with its grid and quit button.
  static TabletController* BuildGameTablet(plat::Object* overlay);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Show();
  void BuildGrid();
  void RefreshFound();
  plat::Routine SayNotFound(CibleDefinitionID target);

  GameWorldID _currentGameWorldID = GameWorldID::None;
  std::string _languageForInstruction;
  bool _isInit = false;
  std::vector<ThumbVideo*> _thumbs;
  plat::RoutineHandle _notFoundRoutine;
  std::shared_ptr<BoolGameEvent> _OnToggleTabletOnOff;
  std::shared_ptr<IntGameEvent> _OnBtVideoNotFound;
};
