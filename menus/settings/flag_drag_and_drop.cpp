/*
 * Keeps one flag tile's look in step with its state and turns touches into channel messages. Awake
 * fetches the channels and hooks the drag, then InitFlag gives the tile its language and settles
 * whether it can be dragged. Selecting stores the position, and deselecting compares against it to
 * tell a tap from a move. The tile changes no language setting itself: its messages carry the
 * tile, and the listeners do the rest.
 */
#include "menus/settings/flag_drag_and_drop.h"

#include "common/drag_and_drop_item.h"
#include "frame/core/so_manager.h"
#include "platform/input/draggable.h"
#include "platform/input/drop_target.h"
#include "platform/runtime/object.h"
#include "platform/ui/ui_image.h"

void FlagDragAndDrop::Awake() {
  _OnDragAndDropSettingsFlagForName = SOManager::Channel<DragAndDropItemGameEvent>("OnDragAndDropSettingsFlagForName");
  _OnClickSettingsFlagForInstruction = SOManager::Channel<GameObjectGameEvent>("OnClickSettingsFlagForInstruction");
  if (auto* drag = GetObject().GetComponent<plat::Draggable>())
    drag->droppedOn.Add(this, [this](plat::Object* target) { DropTo(target); });
}

void FlagDragAndDrop::InitFlag(std::string languageCode, std::shared_ptr<const plat::Sprite> languageSprite,
                               bool isFirstFlag, bool isDragAndDrop, bool isNotDownloaded) {
  _languageCode = std::move(languageCode);
  GetObject().SetName("Flag_" + _languageCode);  // how a finger finds it in its grid
  if (_imageFlag != nullptr) _imageFlag->sprite = std::move(languageSprite);
  _isMarked = isFirstFlag;
  _isNotDownloaded = isNotDownloaded;
  _isDragAndDrop = isDragAndDrop;
  ShowBorder();
  if (!_isDragAndDrop) {
    if (auto* drag = GetObject().GetComponent<plat::Draggable>()) drag->SetEnabled(false);
    if (auto* drop = GetObject().GetComponent<plat::DropTarget>()) drop->SetEnabled(false);
  }
}

void FlagDragAndDrop::UpdateFlag(bool isFirstFlag) {
  _isMarked = isFirstFlag;
  ShowBorder();
}

void FlagDragAndDrop::ShowBorder() {
  if (_borderFlag == nullptr) return;
  // Not downloaded wins over marked: a tile with both set keeps the not-downloaded border,
  // whatever UpdateFlag says.
  _borderFlag->sprite =
      _isNotDownloaded ? _spriteBorderNotDownloaded : (_isMarked ? _spriteBorderOn : _spriteBorderOff);
}

void FlagDragAndDrop::OnSelected() {
  GetObject().SetAsLastSibling();  // drawn over its neighbours while held
  _backupPos = GetTransform().Position();
  // A tile without dragging reports here, on selection; a draggable one waits for OnDeselected,
  // when it is known whether it moved.
  if (!_isDragAndDrop && _OnClickSettingsFlagForInstruction)
    _OnClickSettingsFlagForInstruction->Raise(GetObject().GetRef());
}

void FlagDragAndDrop::OnDeselected() {
  GetObject().SetAsFirstSibling();
  const plat::Vector3 offset = GetTransform().Position() - _backupPos;
  const float squared = offset.x * offset.x + offset.y * offset.y + offset.z * offset.z;
  // The limit is on the squared distance, so it stands for 0.00001 units: an offset of 0.001 on
  // one axis gives 1e-6 and already counts as a move.
  if (squared < 1e-10f) {
    if (_isDragAndDrop && _OnDragAndDropSettingsFlagForName)
      _OnDragAndDropSettingsFlagForName->Raise(
          std::make_shared<DragAndDropItem>(GetObject().GetRef(), plat::ObjectRef()));
  } else {
    // A moved tile goes back to its old place; a new order shows only when the grid is redrawn.
    GetTransform().SetPosition(_backupPos);
  }
}

void FlagDragAndDrop::DropTo(plat::Object* target) {
  if (!_isDragAndDrop || target == nullptr || !_OnDragAndDropSettingsFlagForName) return;
  _OnDragAndDropSettingsFlagForName->Raise(std::make_shared<DragAndDropItem>(GetObject().GetRef(), target->GetRef()));
}
