#pragma once
// DragAndDropPhoto: one tile of the photo album: an album entry's picture that a short press
// opens (a photo or quiz picture in the photo viewer, a video in the full-screen player) and,
// once the album's editing is unlocked, a finger drags onto a slot, onto another tile, onto the
// desk (laid aside, shrunken) or into the trash corner. Depends on the touch-input selectable
// (with the Draggable and DropTarget beside it), the event channels, the profile's photo files
// (AlbumPhotoUtils), the addressable quiz and video pictures, the audio manager and the UI.
//
// Sections: authored fields; tuning; operations; state readers; building; hooks; private.
//
// The tile only reports: the scene hears "OnDragAndDropItem" (tile, target or none) and
// "OnDragAndDropItemToTrash" (tile) and moves the entries. A tile is on an overlay canvas, so
// its world position is its screen position in pixels.

#include <memory>
#include <string>

#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "platform/audio/audio_clip.h"
#include "platform/input/selectable.h"
#include "platform/render/sprite.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"
#include "profiles/save_photo.h"

namespace plat {
class Object;
class UiImage;
}  // namespace plat

class DragAndDropPhoto : public plat::Selectable {
 public:
  // ---- authored fields ----
  plat::UiImage* _imgPhoto = nullptr;
  // The crumpled-paper ball shown over the trash corner, and a video tile's replay badge.
  plat::Object* _bouletteGO = nullptr;
  plat::Object* _rejouerGO = nullptr;
  plat::AudioClipPtr _bouletteAudioClip;
  plat::Vector3 _scaleMove{0.8f, 0.8f, 0.8f};
  plat::Vector3 _scaleAttente{0.3f, 0.3f, 0.3f};
  // Longest press, in seconds, that counts as a tap.
  float _timeForTap = 0.2f;

  // ---- tuning ----
  // The trash corner: the bottom-right square of this many pixels.
  static constexpr float kTrashCornerPixels = 200.0f;

  // ---- operations ----
  // Shows the entry; with isDragAndDropOn off the tile can only be tapped.
  void InitPhoto(SavePhotoPtr savePhoto, bool isDragAndDropOn);
  // The tile was released over the drop target `go` (a slot frame or another tile).
  void DropTo(plat::Object* go);
  // Home = the current world position; a laid-aside tile shrinks and takes no drops, a placed
  // one grows back and takes drops again.
  void UpdateOriginalPositionAndScale();

  // ---- state readers ----
  const SavePhotoPtr& GetCurrentSavePhoto() const { return _currentPhoto; }
  plat::Vector3 GetOriginalPosition() const { return _originalPosition; }
  bool IsDragging() const { return _isDragging; }
  bool IsBoulette() const { return _isBoulette; }
  bool IsInitEnded() const { return _isInitEnded; }
  // The picture shown (none before it is loaded, or when it could not be).
  const std::shared_ptr<const plat::Sprite>& SpritePhoto() const { return _spritePhoto; }
  // The tile's world position with the layout brought up to date.
  plat::Vector3 WorldPosition() const;
  // Whether a screen point lies in the trash corner of the current screen.
  static bool IsInTrashCorner(plat::Vector2 screen);

  // ---- building ----
  // The tile template: a picture of the slot's size, its ball and its replay badge.
  static DragAndDropPhoto* MakeTile(plat::Object* parent);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnSelected() override;
  void OnDeselected() override;

 private:
  plat::Routine DisplayPhoto();
  void SetDragAndDropBehaviours(bool isOn);
  void SetBoulette(bool isOn);

  SavePhotoPtr _currentPhoto;
  GameWorldID _currentGameWorldID = GameWorldID::None;
  plat::Vector3 _originalPosition;
  bool _isDragAndDropOn = false;
  std::shared_ptr<const plat::Sprite> _spritePhoto;
  bool _isInitEnded = false;
  bool _isSelected = false;
  bool _isDragging = false;
  bool _isBoulette = false;
  bool _isTapped = false;
  float _timeTapStarted = 0.0f;
  float _currentTime = 0.0f;
  int _sortingBackup = 0;
  plat::RoutineHandle _displayRoutine;

  std::shared_ptr<DragAndDropItemGameEvent> _OnDragAndDropItem;
  std::shared_ptr<GameObjectGameEvent> _OnDragAndDropItemToTrash;
  std::shared_ptr<SavePhotoGameEvent> _OnToggleDisplayPhotoOnOff;
  std::shared_ptr<IntGameEvent> _OnToggleFullScreenVideoOnOff;
};
