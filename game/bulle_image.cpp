/*
 * Shows one picture or a cycle of them in a bubble that is moved between its place on screen and a
 * parking place, rather than being deactivated. ShowBulle stops a running cycle, puts up the first
 * picture, places the bubble and starts a routine when more pictures follow. The night and lamp
 * channels write the same night flag and set the group's opacity, unless the current bubble
 * ignores night.
 */
#include "game/bulle_image.h"

#include "frame/core/so_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"

// An interface element's transform follows its layout: bring the layout in first: bring the layout in
// before reading or moving it.
static void SyncLayout(plat::Object& object) {
  if (auto* rect = object.GetComponent<plat::RectTransform>()) rect->Sync();
}


void BulleImage::Awake() {
  _OnToggleLightOnOff = SOManager::Channel<BoolGameEvent>("OnToggleLightOnOff");
  _OnToggleModeNuitOnOff = SOManager::Channel<BoolGameEvent>("OnToggleModeNuitOnOff");
}

void BulleImage::OnEnable() {
  if (_OnToggleLightOnOff) _OnToggleLightOnOff->AddListener(this, &BulleImage::OnToggleLightOnOff);
  if (_OnToggleModeNuitOnOff) _OnToggleModeNuitOnOff->AddListener(this, &BulleImage::OnToggleModeNuitOnOff);
}

void BulleImage::OnDisable() {
  if (_OnToggleLightOnOff) _OnToggleLightOnOff->RemoveListener(this, &BulleImage::OnToggleLightOnOff);
  if (_OnToggleModeNuitOnOff) _OnToggleModeNuitOnOff->RemoveListener(this, &BulleImage::OnToggleModeNuitOnOff);
}

void BulleImage::Start() {
  SyncLayout(BubbleObject());
  // Read before HideBulle moves the bubble; afterwards the parking place would be taken for the
  // place to show it at.
  _backupPosition = BubbleObject().GetTransform().LocalPosition();
  HideBulle();
}

void BulleImage::MoveBackupPosition(plat::Vector3 position) {
  plat::Transform& bubble = BubbleObject().GetTransform();
  const plat::Vector3 at = bubble.LocalPosition();
  // Shown means standing exactly at the old place, the value ShowBulle assigns, so this test has
  // to come before _backupPosition changes. A bubble parked at (1000, 1000) with its place at (0,
  // 0) stays parked and only the stored place moves.
  const bool isShown = at.x == _backupPosition.x && at.y == _backupPosition.y;
  _backupPosition = position;
  if (isShown) bubble.SetLocalPosition(position);
}

plat::Object& BulleImage::BubbleObject() const {
  return _bulleImage != nullptr ? _bulleImage->GetObject() : GetObject();
}

void BulleImage::ShowBulle(const BulleSprites& sprites, float /*speedAnim*/, float scale, bool isLoop,
                           bool isIgnoreNight) {
  // An empty list leaves the current bubble and its cycle as they are, and keeps sprites[0] below
  // in range.
  if (sprites.empty()) {
    plat::Log::Warning("BulleImage: ShowBulle sans image, rien a montrer");
    return;
  }
  StopCycle();
  ShowPicture(sprites[0]);
  if (_imageInBulleImage != nullptr) _imageInBulleImage->GetTransform().SetLocalScale({scale, scale, scale});

  plat::Object& bubble = BubbleObject();
  bubble.SetActive(true);
  SyncLayout(bubble);
  bubble.GetTransform().SetLocalPosition(_backupPosition);
  // Set before the routine starts, as Cycle reads it after each pass.
  _isLoop = isLoop;
  if (_canvasGroup != nullptr) {
    _canvasGroup->SetAlpha(isIgnoreNight || !_isNight ? 1.0f : _alphaLightOff);
    _isIgnoreNight = isIgnoreNight;
  }
  if (sprites.size() >= 2) _coroutineAnim = StartRoutine(Cycle(sprites));
}

void BulleImage::HideBulle() {
  _isLoop = false;
  SyncLayout(BubbleObject());
  BubbleObject().GetTransform().SetLocalPosition(_hidePosition);
  StopCycle();
}

void BulleImage::StopCycle() {
  if (_coroutineAnim.IsRunning()) StopRoutine(_coroutineAnim);
  _coroutineAnim = {};
}

void BulleImage::ShowPicture(const std::shared_ptr<const plat::Sprite>& sprite) {
  if (_imageInBulleImage == nullptr) return;
  _imageInBulleImage->sprite = sprite;
  if (sprite != nullptr) {
    // Native size: one canvas unit per picture pixel.
    plat::RectTransform& rect = _imageInBulleImage->Rect();
    rect.SetSizeWithCurrentAnchors(0, static_cast<float>(sprite->TextureRect().width));
    rect.SetSizeWithCurrentAnchors(1, static_cast<float>(sprite->TextureRect().height));
  }
}

// The list is taken by value, so the pictures outlive the caller's vector during the waits. Two
// pictures at 0.5 s make a one-second pass; without _isLoop the routine ends there and the last
// picture stays up.
plat::Routine BulleImage::Cycle(BulleSprites sprites) {
  bool isFirstPass = true;
  while (isFirstPass || _isLoop) {
    isFirstPass = false;
    for (const auto& sprite : sprites) {
      ShowPicture(sprite);
      co_await plat::WaitForSeconds(kPictureTime);
    }
  }
  _coroutineAnim = {};
}

void BulleImage::OnToggleModeNuitOnOff(bool isOn) {
  // Recorded even when the current bubble ignores night, so the next ShowBulle picks the right
  // opacity.
  _isNight = isOn;
  if (_canvasGroup == nullptr || _isIgnoreNight) return;
  _canvasGroup->SetAlpha(isOn ? _alphaLightOff : 1.0f);
}

void BulleImage::OnToggleLightOnOff(bool isOn) {
  // The lamp works the other way round: lamp on clears the night flag, lamp off sets it.
  _isNight = !isOn;
  if (_canvasGroup == nullptr || _isIgnoreNight) return;
  _canvasGroup->SetAlpha(isOn ? 1.0f : _alphaLightOff);
}
