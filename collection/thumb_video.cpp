/*
 * Fills one tile of the video grid and turns a tap on it into an event. InitPhoto records the
 * target and starts LoadPicture, which waits for Start to fix the game world, then loads and
 * decodes the still and hands it to the image. The found flag decides both the look of the tile
 * and which channel BtClicked raises, so SetFound can change them at any time without reloading
 * the picture.
 */
#include "collection/thumb_video.h"

#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/video_world.h"
#include "platform/assets/assets.h"
#include "platform/image/image_file.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

namespace {

constexpr plat::Vector2 kThumbSize{280, 158};

using scene_layout::Rect;

}  // namespace

void ThumbVideo::Awake() {
  _OnToggleFullScreenVideoOnOff = SOManager::Channel<IntGameEvent>("OnToggleFullScreenVideoOnOff");
  _OnBtVideoNotFound = SOManager::Channel<IntGameEvent>("OnBtVideoNotFound");
}

void ThumbVideo::Start() {
  _currentGameWorldID = VideoWorld::CurrentOrFirst();
  _isInitEnded = true;
}

void ThumbVideo::InitPhoto(CibleDefinitionRef cibleDefinition, bool isFound) {
  // A null definition leaves the tile as it was, with its former id, state and picture.
  if (!cibleDefinition) return;
  _cibleDefinitionID = cibleDefinition->id;
  SetFound(isFound);
  // A load still running for an earlier target is stopped, or it could finish late and put the
  // wrong still on this tile.
  if (_pictureRoutine.IsRunning()) StopRoutine(_pictureRoutine);
  _pictureRoutine = StartRoutine(LoadPicture(cibleDefinition->videoID));
}

void ThumbVideo::SetFound(bool isFound) {
  _isFound = isFound;
  if (_iconeRejouerGO != nullptr) _iconeRejouerGO->SetActive(isFound);
  if (_imgPhoto != nullptr) _imgPhoto->color = {1, 1, 1, isFound ? 1.0f : kNotFoundAlpha};
}

void ThumbVideo::BtClicked() {
  const int32_t id = static_cast<int32_t>(_cibleDefinitionID);
  if (_isFound) {
    if (_OnToggleFullScreenVideoOnOff) _OnToggleFullScreenVideoOnOff->Raise(id);
  } else if (_OnBtVideoNotFound) {
    _OnBtVideoNotFound->Raise(id);
  }
}

plat::Routine ThumbVideo::LoadPicture(int32_t videoID) {
  // The still's key is built from the world that Start sets, and InitPhoto may run before Start;
  // without this wait the key would be made with GameWorldID::None.
  if (!_isInitEnded) {
    plat::WaitUntil ready([this] { return _isInitEnded; });
    co_await ready;
  }
  const std::string key = VideoWorld::StillAssetKey(_currentGameWorldID, videoID);
  auto operation = plat::Assets::LoadBytesAsync(key);
  co_await operation;
  plat::Image picture;
  // A failed load leaves the picture empty, so it takes the same exit below as bytes that do not
  // decode.
  if (operation->Succeeded() && operation->Result()) picture = plat::ImageFile::Decode(operation->Result()->Bytes());
  plat::Assets::Release(operation);
  if (picture.Empty()) {
    plat::Log::Warning("Attention: image de la vidéo illisible : " + key);
    co_return;
  }
  auto texture = std::make_shared<plat::Texture>(picture, plat::FilterMode::Bilinear, key);
  _spritePhoto = plat::Sprite::FromTexture(std::move(texture), {0, 0}, 100.0f, key);
  if (_imgPhoto != nullptr) _imgPhoto->sprite = _spritePhoto;
}

ThumbVideo* ThumbVideo::BuildThumb(plat::Object* parent) {
  plat::Object* tile = plat::Object::Create("ThumbVideo", parent);
  Rect(tile)->SetSizeDelta(kThumbSize);
  auto* image = tile->AddComponent<plat::UiImage>();
  auto* button = tile->AddComponent<plat::Button>();
  plat::Object* icon = plat::Object::Create("IconeRejouer", tile);
  plat::RectTransform* iconRect = Rect(icon);
  iconRect->SetSizeDelta({80, 80});
  auto* iconImage = icon->AddComponent<plat::UiImage>();
  iconImage->sprite = scene_layout::Picture("bt_replay");
  iconImage->raycastTarget = false;
  ThumbVideo* thumb = tile->AddComponentWith<ThumbVideo>([&](ThumbVideo& t) {
    t._imgPhoto = image;
    t._iconeRejouerGO = icon;
  });
  plat::Ref<ThumbVideo> ref = thumb->RefAs<ThumbVideo>();
  // The handler holds a weak reference and looks it up at each tap, so a tap after the thumbnail
  // is gone does nothing.
  button->onClick.Add(thumb, [ref] {
    if (ThumbVideo* t = ref.Get()) t->BtClicked();
  });
  return thumb;
}
