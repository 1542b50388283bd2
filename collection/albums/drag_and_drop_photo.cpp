/*
 * Turns presses on an album tile into channel events and loads the picture the tile shows.
 * InitPhoto sets the entry and starts DisplayPhoto, which waits for Start before it builds any
 * name. During a press, OnSelected notes the time, Update decides when it becomes a drag and
 * watches the trash corner, and DropTo and OnDeselected report the outcome. The flags _isSelected,
 * _isDragging and _isBoulette carry the state between these calls, so that one release leads to
 * one report.
 */
#include "collection/albums/drag_and_drop_photo.h"

#include <utility>

#include "common/drag_and_drop_item.h"
#include "frame/audio/audio_manager.h"
#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/video_world.h"
#include "platform/assets/assets.h"
#include "platform/image/image_file.h"
#include "platform/input/draggable.h"
#include "platform/input/drop_target.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/time.h"
#include "platform/runtime/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "profiles/album_photo_utils.h"

namespace {

// A tile is the size of a slot frame; the page lays four of them out.
constexpr plat::Vector2 kTileSize{640, 412};

using scene_layout::Rect;

void SetActive(plat::Object* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

}  // namespace

// ---- hooks -------------------------------------------------------------------------------------

void DragAndDropPhoto::Awake() {
  _OnDragAndDropItem = SOManager::Channel<DragAndDropItemGameEvent>("OnDragAndDropItem");
  _OnDragAndDropItemToTrash = SOManager::Channel<GameObjectGameEvent>("OnDragAndDropItemToTrash");
  _OnToggleDisplayPhotoOnOff = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
  _OnToggleFullScreenVideoOnOff = SOManager::Channel<IntGameEvent>("OnToggleFullScreenVideoOnOff");
}

void DragAndDropPhoto::Start() {
  // The world is read before _isInitEnded is set, because that flag releases a waiting
  // DisplayPhoto, which builds asset names from the world.
  _currentGameWorldID = VideoWorld::CurrentOrFirst();
  SetActive(_bouletteGO, false);
  SetActive(_rejouerGO, false);
  _isInitEnded = true;
}

void DragAndDropPhoto::Update() {
  // The tile's own clock runs even when nobody touches it; press lengths are differences between
  // two of its readings.
  _currentTime += static_cast<float>(plat::Time::DeltaTime());
  if (!_isSelected) return;
  // With the default 0.2 s, a press begun at 5.0 is still a possible tap at 5.15 and becomes a
  // drag by 5.25. OnDeselected uses the same limit.
  if (_currentTime - _timeTapStarted <= _timeForTap) return;
  if (!_isDragging) {
    _isDragging = true;
    // The scale is set once, on the frame the drag begins.
    GetTransform().SetLocalScale(_scaleMove);
  }
  const plat::Vector3 p = WorldPosition();
  SetBoulette(IsInTrashCorner({p.x, p.y}));
}

void DragAndDropPhoto::OnSelected() {
  _timeTapStarted = _currentTime;
  // A tile with dragging off is never marked selected, so Update leaves it alone; the start time
  // is noted all the same, which keeps taps working.
  _isSelected = _isDragAndDropOn;
  _isDragging = false;
  // Drawn above the other tiles while held.
  GetObject().SetAsLastSibling();
}

// The cases are tried in order: a tap opens the entry, a release over the corner goes to the
// trash, and any other release of a tile still selected is reported with an empty target.
void DragAndDropPhoto::OnDeselected() {
  const bool isTap = _currentTime - _timeTapStarted <= _timeForTap;
  if (isTap && _currentPhoto) {
    _isTapped = true;
    if (_currentPhoto->type == SavePhotoType::Video) {
      if (_OnToggleFullScreenVideoOnOff) _OnToggleFullScreenVideoOnOff->Raise(static_cast<int>(_currentPhoto->mainCible));
    } else if (_OnToggleDisplayPhotoOnOff) {
      _OnToggleDisplayPhotoOnOff->Raise(_currentPhoto);
    }
  } else if (_isBoulette) {
    if (_OnDragAndDropItemToTrash) _OnDragAndDropItemToTrash->Raise(GetObject().GetRef());
  } else if (_isSelected) {
    if (_OnDragAndDropItem)
      _OnDragAndDropItem->Raise(std::make_shared<DragAndDropItem>(GetObject().GetRef(), plat::ObjectRef()));
  }
  // The flags are reset after the cases above, which depend on them.
  _isSelected = false;
  _isDragging = false;
  // A tile released elsewhere than the trash shows its picture again.
  SetBoulette(false);
}

// ---- operations --------------------------------------------------------------------------------

void DragAndDropPhoto::InitPhoto(SavePhotoPtr savePhoto, bool isDragAndDropOn) {
  _currentPhoto = std::move(savePhoto);
  _isDragAndDropOn = isDragAndDropOn;
  if (!isDragAndDropOn) SetDragAndDropBehaviours(false);
  // A load still running for the previous entry is stopped, so its picture cannot arrive later on
  // a tile that now shows another one.
  if (_displayRoutine.IsRunning()) StopRoutine(_displayRoutine);
  _displayRoutine = StartRoutine(DisplayPhoto());
}

void DragAndDropPhoto::DropTo(plat::Object* go) {
  // A press too short to have started a drag is a tap, even over a slot; over the trash the
  // release throws the tile away, whatever lies under it.
  if (!_isDragging || _isBoulette || go == nullptr) return;
  // Tells OnDeselected that this release has been dealt with.
  _isSelected = false;
  if (_OnDragAndDropItem) _OnDragAndDropItem->Raise(std::make_shared<DragAndDropItem>(GetObject().GetRef(), go->GetRef()));
}

void DragAndDropPhoto::UpdateOriginalPositionAndScale() {
  _originalPosition = WorldPosition();
  const bool isEnAttente = _currentPhoto && _currentPhoto->isEnAttente;
  auto* target = GetObject().GetComponent<plat::DropTarget>();
  if (isEnAttente) {
    GetTransform().SetLocalScale(_scaleAttente);
    if (target != nullptr) target->SetEnabled(false);
  } else {
    const plat::Vector3 s = GetTransform().LocalScale();
    // Back to full size, whether the tile was laid aside at 0.3 or was being dragged at 0.8.
    if (s.x != 1.0f || s.y != 1.0f || s.z != 1.0f) GetTransform().SetLocalScale({1, 1, 1});
    // A placed tile accepts drops just when dragging was allowed by InitPhoto.
    if (target != nullptr) target->SetEnabled(_isDragAndDropOn);
  }
}

plat::Vector3 DragAndDropPhoto::WorldPosition() const {
  // The canvas is brought up to date before the rect, and both before the position is read, so the
  // caller does not get a place from an older layout.
  if (plat::Canvas* canvas = plat::Canvas::Of(GetObject())) canvas->ApplyScreen();
  if (const auto* rect = GetObject().GetComponent<plat::RectTransform>()) rect->Sync();
  return GetTransform().Position();
}

// Screen y grows upwards from the bottom edge. On a screen 1920 pixels wide, x from 1720 and y
// below 200 are inside; y at exactly 200 is outside.
bool DragAndDropPhoto::IsInTrashCorner(plat::Vector2 screen) {
  return screen.x >= static_cast<float>(plat::Screen::Width()) - kTrashCornerPixels && screen.y < kTrashCornerPixels;
}

// ---- private -----------------------------------------------------------------------------------

void DragAndDropPhoto::SetDragAndDropBehaviours(bool isOn) {
  if (auto* drag = GetObject().GetComponent<plat::Draggable>()) drag->SetEnabled(isOn);
  if (auto* target = GetObject().GetComponent<plat::DropTarget>()) target->SetEnabled(isOn);
}

void DragAndDropPhoto::SetBoulette(bool isOn) {
  // Update calls this every frame of a drag; returning when nothing changed means the sound plays
  // once per entry into the corner.
  if (isOn == _isBoulette) return;
  _isBoulette = isOn;
  SetActive(_bouletteGO, isOn);
  // The picture stays the tile's touch area: it is only made see-through.
  if (_imgPhoto != nullptr) _imgPhoto->color.a = isOn ? 0.0f : 1.0f;
  if (isOn && _bouletteAudioClip) AudioManager::PlaySound(_bouletteAudioClip, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
}

// Loads by kind: a photo comes from the profile's files, a quiz or video picture from the assets.
// Any failure ends the routine before the sprite is replaced.
plat::Routine DragAndDropPhoto::DisplayPhoto() {
  if (!_isInitEnded) {
    plat::WaitUntil ready([this] { return _isInitEnded; });
    co_await ready;
  }
  if (!_currentPhoto) co_return;
  // Copied because _currentPhoto may be given another entry while the routine is suspended.
  const SavePhoto entry = *_currentPhoto;
  std::shared_ptr<plat::Texture> texture;
  std::string name;
  if (entry.type == SavePhotoType::Photo) {
    // Logs a missing file; the tile then shows no picture.
    if (AlbumPhotoUtils::GetPhotoUrl(entry.id, true).empty()) co_return;
    texture = AlbumPhotoUtils::LoadPhotoAsTexture(entry.id, false);
    name = "photo_" + std::to_string(entry.id);
  } else {
    const std::string world(ToString(_currentGameWorldID));
    const bool isVideo = entry.type == SavePhotoType::Video;
    // For a video with externalPhotoID 3, the name is the world's name followed by "_video3_jpg";
    // a quiz picture has "_photoQuiz" in that place.
    name = world + (isVideo ? "_video" : "_photoQuiz") + std::to_string(entry.externalPhotoID) + "_jpg";
    auto operation = plat::Assets::LoadBytesAsync(name);
    co_await operation;
    plat::Image picture;
    if (operation->Succeeded() && operation->Result()) picture = plat::ImageFile::Decode(operation->Result()->Bytes());
    // Released after decoding, since Decode reads the bytes the operation holds.
    plat::Assets::Release(operation);
    // The badge depends on the entry being a video, so it appears even if the picture turns out to
    // be unreadable.
    if (isVideo) SetActive(_rejouerGO, true);
    if (picture.Empty()) {
      plat::Log::Warning("Attention: image de l'album illisible : " + name);
      co_return;
    }
    texture = std::make_shared<plat::Texture>(picture, plat::FilterMode::Bilinear, name);
  }
  if (!texture) co_return;
  _spritePhoto = plat::Sprite::FromTexture(std::move(texture), {0, 0}, 100.0f, name);
  if (_imgPhoto != nullptr) _imgPhoto->sprite = _spritePhoto;
  UpdateOriginalPositionAndScale();
}

// ---- building ----------------------------------------------------------------------------------

DragAndDropPhoto* DragAndDropPhoto::MakeTile(plat::Object* parent) {
  plat::Object* tile = plat::Object::Create("photo", parent);
  Rect(tile)->SetSizeDelta(kTileSize);
  auto* image = tile->AddComponent<plat::UiImage>();
  tile->AddComponent<plat::Draggable>();
  tile->AddComponent<plat::DropTarget>();

  plat::Object* ball = plat::Object::Create("Boulette", tile);
  Rect(ball)->SetSizeDelta({220, 220});
  auto* ballImage = ball->AddComponent<plat::UiImage>();
  ballImage->sprite = scene_layout::Picture("bt_trash");
  // The ball lies over the tile; taking no touches itself, it leaves them to the tile's picture.
  // The replay badge is set up the same way.
  ballImage->raycastTarget = false;

  plat::Object* replay = plat::Object::Create("Rejouer", tile);
  Rect(replay)->SetSizeDelta({140, 140});
  auto* replayImage = replay->AddComponent<plat::UiImage>();
  replayImage->sprite = scene_layout::Picture("bt_replay");
  replayImage->raycastTarget = false;

  DragAndDropPhoto* photo = tile->AddComponentWith<DragAndDropPhoto>([&](DragAndDropPhoto& p) {
    p._imgPhoto = image;
    p._bouletteGO = ball;
    p._rejouerGO = replay;
  });
  plat::Ref<DragAndDropPhoto> ref = photo->RefAs<DragAndDropPhoto>();
  // Passes the object under a release on to DropTo, provided the tile still exists.
  tile->GetComponent<plat::Draggable>()->droppedOn.Add(photo, [ref](plat::Object* go) {
    if (DragAndDropPhoto* p = ref.Get()) p->DropTo(go);
  });
  return photo;
}
