#pragma once
// ThumbVideo: one thumbnail of the tablet's video grid: the video's still picture, bright with
// a replay icon when the child has found the video (a tap plays it full screen through
// "OnToggleFullScreenVideoOnOff"), dimmed to opacity 0.2 otherwise (a tap raises
// "OnBtVideoNotFound" and the tablet says the animal has not been found yet). Depends on the
// event channels, VideoWorld (its world and the still's key), the addressable content (the
// still's bytes), the image codecs and the UI.
//
// The still loads once the thumbnail has had its first frame; its asset is released as soon as
// the picture is made. A still that cannot be loaded or decoded leaves the plain tile (logged).

#include <memory>

#include "common/cible_definition.h"
#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "platform/render/sprite.h"
#include "platform/runtime/component.h"
#include "platform/runtime/routine.h"

namespace plat {
class Object;
class UiImage;
}  // namespace plat

class ThumbVideo : public plat::Component {
 public:
  // ---- authored fields ----
  plat::UiImage* _imgPhoto = nullptr;
  plat::Object* _iconeRejouerGO = nullptr;

  static constexpr float kNotFoundAlpha = 0.2f;

  // ---- tablet side ----
  // Shows the target's video still, found or not.
  void InitPhoto(CibleDefinitionRef cibleDefinition, bool isFound);
  // Shows the found state again (the tablet refreshes it at each showing).
  void SetFound(bool isFound);
  // The thumbnail's button.
  void BtClicked();

  // ---- state readers ----
  bool IsFound() const { return _isFound; }
  CibleDefinitionID CibleID() const { return _cibleDefinitionID; }
  const std::shared_ptr<plat::Sprite>& SpritePhoto() const { return _spritePhoto; }

  // ---- building ----
  // A thumbnail under `parent`: the picture with its button and the replay icon.
  static ThumbVideo* BuildThumb(plat::Object* parent);

 protected:
  void Awake() override;
  void Start() override;

 private:
  plat::Routine LoadPicture(int32_t videoID);

  bool _isInitEnded = false;
  GameWorldID _currentGameWorldID = GameWorldID::None;
  std::shared_ptr<plat::Sprite> _spritePhoto;
  bool _isFound = false;
  CibleDefinitionID _cibleDefinitionID = CibleDefinitionID::None;
  plat::RoutineHandle _pictureRoutine;
  std::shared_ptr<IntGameEvent> _OnToggleFullScreenVideoOnOff;
  std::shared_ptr<IntGameEvent> _OnBtVideoNotFound;
};
