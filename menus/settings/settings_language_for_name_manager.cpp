/*
 * Draws a grid of language flags for the edited profile and writes the choice made on it to the
 * preference store. _isForName picks one of two behaviours: a name grid in the profile's own
 * language order, rearranged by drops and taps, or an instruction grid of the whole collection
 * from which one language is chosen. The first drawing is done by a routine that waits until the
 * profiles are loaded; later ones run directly. Each drawing replaces the tiles and records its
 * profile in _drawnUserId, which tells a grid shown again whether it is out of date.
 */
#include "menus/settings/settings_language_for_name_manager.h"

#include <algorithm>

#include "common/drag_and_drop_item.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "menus/settings/flag_drag_and_drop.h"
#include "platform/assets/assets.h"
#include "platform/runtime/log.h"
#include "profiles/preferences_manager.h"

// ---- hooks -----------------------------------------------------------------------------------

void SettingsLanguageForNameManager::Awake() {
  _OnDragAndDropSettingsFlagForName =
      SOManager::Channel<DragAndDropItemGameEvent>("OnDragAndDropSettingsFlagForName");
  _OnClickSettingsFlagForInstruction = SOManager::Channel<GameObjectGameEvent>("OnClickSettingsFlagForInstruction");
  _OnSelectUserForEditing = SOManager::Channel<IntGameEvent>("OnSelectUserForEditing");
  // With no authored collection an empty one takes its place, so the drawing code can use the
  // pointer unchecked and simply draws no flags.
  if (!_languageFlags) _languageFlags = std::make_shared<LanguageFlagCollection>();
}

void SettingsLanguageForNameManager::OnEnable() {
  if (_OnSelectUserForEditing)
    _OnSelectUserForEditing->AddListener(this, &SettingsLanguageForNameManager::OnSelectUserForEditing);
  if (_isForName && _OnDragAndDropSettingsFlagForName)
    _OnDragAndDropSettingsFlagForName->AddListener(this,
                                                   &SettingsLanguageForNameManager::OnDragAndDropSettingsFlagForName);
  if (!_isForName && _OnClickSettingsFlagForInstruction)
    _OnClickSettingsFlagForInstruction->AddListener(
        this, &SettingsLanguageForNameManager::OnClickSettingsFlagForInstruction);
  // _isInitOk stays false until a first drawing has finished, while _isDrawing keeps a second
  // routine from starting beside one that still waits.
  if (!_isInitOk) {
    if (!_isDrawing) {
      _isDrawing = true;
      if (_isForName)
        StartRoutine(UpdateFlagsForNameDelayed());
      else
        StartRoutine(CheckDownloadLanguages());
    }
  } else if (_drawnUserId != EditedUserId()) {
    // A hidden grid does not hear the profile channel, so a change of profile made meanwhile is
    // caught up here.
    Redraw(EditedUserId());
  }
}

void SettingsLanguageForNameManager::OnDisable() {
  if (_OnSelectUserForEditing)
    _OnSelectUserForEditing->RemoveListener(this, &SettingsLanguageForNameManager::OnSelectUserForEditing);
  if (_OnDragAndDropSettingsFlagForName)
    _OnDragAndDropSettingsFlagForName->RemoveListener(
        this, &SettingsLanguageForNameManager::OnDragAndDropSettingsFlagForName);
  if (_OnClickSettingsFlagForInstruction)
    _OnClickSettingsFlagForInstruction->RemoveListener(
        this, &SettingsLanguageForNameManager::OnClickSettingsFlagForInstruction);
  _isDrawing = false;  // a hidden object's routines stop; the next showing starts again
}

int32_t SettingsLanguageForNameManager::EditedUserId() {
  GameStateManager* state = GameStateManager::Instance();
  return state != nullptr ? state->settingsCurrentEditedUserId : 0;
}

// ---- first drawing ---------------------------------------------------------------------------

plat::Routine SettingsLanguageForNameManager::UpdateFlagsForNameDelayed() {
  auto isLoaded = [] {
    GameStateManager* state = GameStateManager::Instance();
    // A missing run state counts as loaded; otherwise the wait could go on without end.
    return state == nullptr || state->isSettingsUsersLoaded;
  };
  if (!isLoaded()) {
    plat::WaitUntil wait(isLoaded);
    co_await wait;
  }
  _isDrawing = false;
  UpdateFlagsForName();
}

plat::Routine SettingsLanguageForNameManager::CheckDownloadLanguages() {
  auto isLoaded = [] {
    GameStateManager* state = GameStateManager::Instance();
    return state == nullptr || state->isSettingsUsersLoaded;
  };
  if (!isLoaded()) {
    plat::WaitUntil wait(isLoaded);
    co_await wait;
  }
  // The addressable-content system is ready from the start: only the sizes are asked for.
  const std::vector<std::string> codes = _languageFlags->Codes();
  // Sizes are asked for one at a time, and the grid is drawn only after the last answer, so every
  // tile gets its right border at once.
  for (const std::string& code : codes) {
    std::shared_ptr<plat::DownloadSizeOperation> size = plat::Assets::GetDownloadSizeAsync(code);
    std::shared_ptr<plat::AsyncOperation> operation = size;
    co_await operation;
    // A size above 0 means something is left to download. A failed query counts as nothing to
    // download, so the flag keeps its normal border. The result is read before the operation is
    // released.
    const bool isNeeded = size->Succeeded() && size->Result() > 0;
    plat::Assets::Release(size);
    // The list outlives the routine: if hiding the grid stops the loop halfway, the next showing
    // starts from the first code again, and this search keeps codes already noted from being added
    // twice.
    if (isNeeded && std::find(_languagesNotDownloaded.begin(), _languagesNotDownloaded.end(), code) ==
                        _languagesNotDownloaded.end())
      _languagesNotDownloaded.push_back(code);
  }
  _isDrawing = false;
  UpdateFlagsForInstruction();
}

// ---- drawing ---------------------------------------------------------------------------------

plat::Vector3 SettingsLanguageForNameManager::TilePosition(int index) {
  // Tiles fill rows from left to right, and y falls with each row. Index kFlagsPerRow, for
  // example, gives column 0 and row 1, placed at x = kFirstOffset and y = -kRowStep -
  // kFirstOffset.
  const int column = index % kFlagsPerRow;
  const int row = index / kFlagsPerRow;
  return {static_cast<float>(column) * kColumnStep + kFirstOffset, -(static_cast<float>(row) * kRowStep) - kFirstOffset,
          0};
}

std::vector<FlagDragAndDrop*> SettingsLanguageForNameManager::Tiles() const {
  std::vector<FlagDragAndDrop*> tiles;
  for (plat::Object* child : GetObject().Children())
    if (!child->IsPendingDestroy())
      if (auto* tile = child->GetComponent<FlagDragAndDrop>()) tiles.push_back(tile);
  // Child order is no use here, since a tile makes itself last sibling when selected and first
  // when released; ids do not change with touch.
  std::sort(tiles.begin(), tiles.end(), [](const FlagDragAndDrop* a, const FlagDragAndDrop* b) {
    return a->GetObject().Id() < b->GetObject().Id();
  });
  return tiles;
}

void SettingsLanguageForNameManager::ClearTiles() {
  // The loop runs over a copy, so it does not depend on what Destroy does to the parent's own
  // list. Children already waiting for destruction are skipped, which matters when two redraws
  // fall in the same frame.
  const std::vector<plat::Object*> children = GetObject().Children();
  for (plat::Object* child : children) {
    if (child->IsPendingDestroy()) continue;
    child->SetName("");  // found by name no more while it waits for the end of the frame
    plat::Object::Destroy(child);
  }
}

FlagDragAndDrop* SettingsLanguageForNameManager::AddTile(int index) {
  // Null means no tile could be made; the drawing loops check for it and still move on to the next
  // index.
  if (!_templateDragAndDropFlag) return nullptr;
  FlagDragAndDrop* tile = _templateDragAndDropFlag(&GetObject());
  if (tile == nullptr) return nullptr;
  tile->GetTransform().SetLocalPosition(TilePosition(index));
  return tile;
}

void SettingsLanguageForNameManager::Redraw(int32_t userId) {
  if (_isForName)
    DrawName(userId);
  else
    DrawInstruction(userId);
}

void SettingsLanguageForNameManager::UpdateFlagsForName() { DrawName(EditedUserId()); }

void SettingsLanguageForNameManager::UpdateFlagsForInstruction() { DrawInstruction(EditedUserId()); }

void SettingsLanguageForNameManager::DrawName(int32_t userId) {
  ClearTiles();
  PreferencesManager* prefs = PreferencesManager::Instance();
  int drawn = 0;
  if (prefs != nullptr) {
    const StringListPtr order = prefs->GetLanguageOrderForName(userId);
    if (order)
      for (const std::string& code : *order)
        for (const LanguageFlag& entry : _languageFlags->languageFlags) {
          if (entry.code != code) continue;
          if (FlagDragAndDrop* tile = AddTile(drawn)) tile->InitFlag(entry.code, entry.flag, drawn == 0, true, false);
          // Counts only codes found in the collection, so an unknown one leaves no gap: for the
          // order A, X, B with no flag for X, A lands at index 0 with the marked border and B at
          // index 1.
          ++drawn;
        }
  }
  _drawnUserId = userId;
  // Set even when nothing could be drawn, so an empty grid also counts as initialised and later
  // goes through Redraw instead of the waiting routine.
  _isInitOk = true;
}

void SettingsLanguageForNameManager::DrawInstruction(int32_t userId) {
  ClearTiles();
  PreferencesManager* prefs = PreferencesManager::Instance();
  const std::string current = prefs != nullptr ? prefs->GetLanguageForInstruction(userId) : std::string();
  int drawn = 0;
  for (const LanguageFlag& entry : _languageFlags->languageFlags) {
    const bool isNotDownloaded = std::find(_languagesNotDownloaded.begin(), _languagesNotDownloaded.end(),
                                           entry.code) != _languagesNotDownloaded.end();
    // Tiles follow the collection's order here, and the mark goes to the profile's current
    // language wherever it stands, not to the first tile.
    if (FlagDragAndDrop* tile = AddTile(drawn)) tile->InitFlag(entry.code, entry.flag, entry.code == current, false,
                                                               isNotDownloaded);
    ++drawn;
  }
  _drawnUserId = userId;
  _isInitOk = true;
}

// ---- what the flags say ----------------------------------------------------------------------

void SettingsLanguageForNameManager::OnSelectUserForEditing(int index) {
  // A grid still waiting for its first drawing draws once it is ready. The profile is taken
  // from the list by index, as the editor takes it: whichever of the two hears the channel
  // first, the grid draws the profile the editor edits.
  if (!_isInitOk) return;
  int32_t userId = EditedUserId();
  if (PreferencesManager* prefs = PreferencesManager::Instance()) {
    const std::vector<int32_t>& users = prefs->GetUsersList();
    // An index outside the list keeps the profile already being edited: with profiles 4 and 9,
    // index 1 draws 9 and index 2 changes nothing.
    if (index >= 0 && index < static_cast<int>(users.size())) userId = users[static_cast<size_t>(index)];
  }
  Redraw(userId);
}

void SettingsLanguageForNameManager::OnDragAndDropSettingsFlagForName(const std::shared_ptr<DragAndDropItem>& item) {
  if (!_isForName || !item) return;
  plat::Object* dragged = item->dragGO.Get();
  FlagDragAndDrop* flag = dragged != nullptr ? dragged->GetComponent<FlagDragAndDrop>() : nullptr;
  // The channel is shared, so a grid acts only on tiles that are its own direct children.
  if (flag == nullptr || dragged->Parent() != &GetObject()) return;
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (prefs == nullptr) return;
  const int32_t userId = EditedUserId();
  const StringListPtr current = prefs->GetLanguageOrderForName(userId);
  // The order is edited in a copy; the store's list changes only through the setter below.
  StringList order = current ? *current : StringList();
  const std::string code = flag->GetLanguageCode();

  size_t from = 0;
  size_t to = 0;
  plat::Object* target = item->dropGO.Get();
  if (target != nullptr) {
    FlagDragAndDrop* targetFlag = target->GetComponent<FlagDragAndDrop>();
    if (targetFlag == nullptr || target->Parent() != &GetObject()) return;  // another grid's tile
    const std::string targetCode = targetFlag->GetLanguageCode();
    // Both positions are taken from the order before anything is removed, so the dragged language
    // ends up at the index its target had.
    for (size_t k = 0; k < order.size(); ++k) {
      if (order[k] == code) from = k;
      if (order[k] == targetCode) to = k;
    }
  } else {
    // No target means a tap: to stays 0, and the language moves to the front.
    const auto first = std::find(order.begin(), order.end(), code);
    from = first == order.end() ? 0 : static_cast<size_t>(first - order.begin());
  }
  if (from < order.size()) order.erase(order.begin() + static_cast<std::ptrdiff_t>(from));
  // With A, B, C, D, dropping A on C gives from 0 and to 2: removal leaves B, C, D and insertion
  // at 2 gives B, C, A, D. Dropping D on B gives A, D, B, C. The clamp keeps the insertion point
  // inside the shortened list.
  order.insert(order.begin() + static_cast<std::ptrdiff_t>(std::min(to, order.size())), code);
  prefs->SetLanguageOrderForNameForUserId(userId, order);
  if (GameStateManager* state = GameStateManager::Instance()) state->isMainSceneNeedReload = true;
  // The redraw also destroys the tile whose message is being handled. That works because
  // destruction waits for the end of the frame, so the tile still exists when the call returns to
  // it.
  UpdateFlagsForName();
}

void SettingsLanguageForNameManager::OnClickSettingsFlagForInstruction(const plat::ObjectRef& flagObject) {
  if (_isForName) return;
  plat::Object* object = flagObject.Get();
  FlagDragAndDrop* flag = object != nullptr ? object->GetComponent<FlagDragAndDrop>() : nullptr;
  if (flag == nullptr || object->Parent() != &GetObject()) return;
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (prefs == nullptr) return;
  const int32_t userId = EditedUserId();
  // EditedUserId gives 0 when there is no run state, so 0 and below are treated as no profile and
  // nothing is written.
  if (userId <= 0) {
    plat::Log::Warning("Attention: aucun profil édité, la langue reste la même");
    return;
  }
  const std::string code = flag->GetLanguageCode();
  plat::Log::Info("Langue des consignes du profil " + std::to_string(userId) + " : " + code);
  // The language is stored before the profile is made current and the settings are closed, so
  // whatever those two steps set off already finds the new choice. The grid is not redrawn here,
  // because the settings are being hidden.
  prefs->SetLanguageForInstructionForUserId(userId, code);
  prefs->ChangeCurrentUser(userId);
  if (GameStateManager* state = GameStateManager::Instance()) state->isUserWasSelected = false;
  if (SceneTransition* transition = SceneTransition::Instance()) transition->HideSettings(true, "");
}
