#pragma once
// SettingsLanguageForNameManager: one language grid of the settings overlay, for the profile
// being edited. The name grid (_isForName) shows the profile's name languages in order; a flag
// dragged onto another moves to that place, a tapped flag moves to the front. The instruction
// grid shows every offered language, marks the profile's instruction language and the ones
// whose content pack is still to download; a tap switches the instruction language, makes the
// edited profile the active one and closes the settings with a reload (the loading screen then
// downloads the language's pack). Depends on the flag tiles, the offered-language collection,
// the preference store, the run state, the event channels, the scene transitions and the
// addressable content's download sizes.
//
// Tiles lie five a row, 60 units apart across and 55 down, from (25, -25) in the grid.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/game_event.h"
#include "frame/core/language_flag_collection.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/routine.h"

class FlagDragAndDrop;

class SettingsLanguageForNameManager : public plat::Component {
 public:
  static constexpr int kFlagsPerRow = 5;
  static constexpr float kColumnStep = 60.0f;
  static constexpr float kRowStep = 55.0f;
  static constexpr float kFirstOffset = 25.0f;

  // ---- authored fields ----
  // Makes one flag tile under the grid (the tile template).
  std::function<FlagDragAndDrop*(plat::Object* grid)> _templateDragAndDropFlag;
  std::shared_ptr<LanguageFlagCollection> _languageFlags;
  bool _isForName = true;

  // ---- channel handlers ----
  void OnSelectUserForEditing(int index);
  void OnDragAndDropSettingsFlagForName(const std::shared_ptr<DragAndDropItem>& item);
  void OnClickSettingsFlagForInstruction(const plat::ObjectRef& flag);

  // ---- drawing ----
  plat::Routine UpdateFlagsForNameDelayed();
  plat::Routine CheckDownloadLanguages();
  void UpdateFlagsForName();
  void UpdateFlagsForInstruction();

  // ---- state readers ----
  bool IsInitOk() const { return _isInitOk; }
  const std::vector<std::string>& LanguagesNotDownloaded() const { return _languagesNotDownloaded; }
  // The tiles drawn now, in drawing order (tiles on their way out left aside).
  std::vector<FlagDragAndDrop*> Tiles() const;
  // The local position of the tile drawn at `index`.
  static plat::Vector3 TilePosition(int index);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Redraw(int32_t userId);
  void DrawName(int32_t userId);
  void DrawInstruction(int32_t userId);
  void ClearTiles();
  FlagDragAndDrop* AddTile(int index);
  static int32_t EditedUserId();

  std::vector<std::string> _languagesNotDownloaded;
  bool _isInitOk = false;
  bool _isDrawing = false;
  // The profile the grid was drawn for: a grid shown again after the edited profile changed
  // while it was hidden (and deaf) draws itself again.
  int32_t _drawnUserId = -1;
  std::shared_ptr<DragAndDropItemGameEvent> _OnDragAndDropSettingsFlagForName;
  std::shared_ptr<GameObjectGameEvent> _OnClickSettingsFlagForInstruction;
  std::shared_ptr<IntGameEvent> _OnSelectUserForEditing;
};
