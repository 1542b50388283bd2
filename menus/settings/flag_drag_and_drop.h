#pragma once
// FlagDragAndDrop: one flag tile of the settings' language grids: its flag and border, and
// what a finger does with it. A name-grid tile can be dragged onto another tile (reorder) or
// tapped (to the front); an instruction-grid tile acts as soon as it is selected. Depends on
// the touch input's selectable, draggable and drop-target items, the interface image, the
// event channels and the drag-and-drop record.
//
// Raised: "OnDragAndDropSettingsFlagForName" with (tile, none) when a draggable tile is let go
// where it was picked up, (tile, target) when dropped on another tile;
// "OnClickSettingsFlagForInstruction" with the tile when a tile without dragging is selected.

#include <memory>
#include <string>

#include "frame/core/game_event.h"
#include "platform/input/selectable.h"
#include "platform/render/sprite.h"
#include "platform/runtime/math.h"

namespace plat {
class UiImage;
}

class FlagDragAndDrop : public plat::Selectable {
 public:
  // ---- authored fields ----
  plat::UiImage* _borderFlag = nullptr;
  plat::UiImage* _imageFlag = nullptr;
  std::shared_ptr<const plat::Sprite> _spriteBorderOff;
  std::shared_ptr<const plat::Sprite> _spriteBorderOn;
  std::shared_ptr<const plat::Sprite> _spriteBorderNotDownloaded;
  bool _isDragAndDrop = true;

  void InitFlag(std::string languageCode, std::shared_ptr<const plat::Sprite> languageSprite, bool isFirstFlag,
                bool isDragAndDrop, bool isNotDownloaded);
  const std::string& GetLanguageCode() const { return _languageCode; }
  // Switches the border between marked (first flag) and plain.
  void UpdateFlag(bool isFirstFlag);
  // The dragged tile was released over another tile.
  void DropTo(plat::Object* target);

  // ---- state readers ----
  bool IsNotDownloaded() const { return _isNotDownloaded; }
  bool IsMarked() const { return _isMarked; }

 protected:
  void Awake() override;
  void OnSelected() override;
  void OnDeselected() override;

 private:
  void ShowBorder();

  plat::Vector3 _backupPos;
  std::string _languageCode;
  bool _isMarked = false;
  bool _isNotDownloaded = false;
  std::shared_ptr<DragAndDropItemGameEvent> _OnDragAndDropSettingsFlagForName;
  std::shared_ptr<GameObjectGameEvent> _OnClickSettingsFlagForInstruction;
};
