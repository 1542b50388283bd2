/*
 * Runs the photo album of the current world, from loading the profile's lists to paging, editing
 * by drag and drop, and spoken help. Opening waits for the preferences, takes the two entry lists,
 * settles whether editing is unlocked and lays out page 0; only then do the drop, trash and guide
 * handlers react. ChangePage turns list entries into tiles, and the Drop methods change the lists
 * and the tiles together, so that the screen and the profile agree. Each accepted drop ends in
 * SaveChange. BuildScene, at the end, creates the objects and hands them to the driver.
 */
#include "collection/albums/album_photo_scene.h"

// Sections: hooks; opening; pages; moves; trash; viewer and player; help; layout.

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "collection/albums/album_world.h"
#include "collection/albums/drag_and_drop_photo.h"
#include "collection/cadeau_pdf_photos.h"
#include "frame/audio/audio_manager.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "frame/screen/scene_layout.h"
#include "game/blink_on_event.h"
#include "game/game_scene_builder.h"
#include "game/sunny_controller.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/input/drop_target.h"
#include "platform/render/camera_component.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"
#include "profiles/preferences_wait.h"

namespace {

// Canvases with a higher order draw over lower ones: the guide stands over the album, and the
// transition cover lies over both.
constexpr int kAlbumCanvasOrder = 1;
constexpr int kGuideCanvasOrder = 2;
constexpr int kCoverCanvasOrder = 30;
// The test is "more than", so 11 entries leave editing locked and the 12th unlocks it.
constexpr int kEditionThreshold = 11;  // more entries than this unlock editing
constexpr const char* kSoundTurnPage = "sfx_page";
constexpr const char* kSoundDrop = "sfx_drop";

// Entries are compared by pointer, not by content: two photos with equal fields are still two
// entries. A null list contains nothing.
bool Contains(const SavePhotoListPtr& list, const SavePhotoPtr& entry) {
  return list && std::find(list->begin(), list->end(), entry) != list->end();
}

// Returns the first match or -1. It is meant for real entries: the gap placeholder can stand at
// several indices, and only its first would be found.
int IndexOf(const SavePhotoListPtr& list, const SavePhotoPtr& entry) {
  if (!list) return -1;
  auto found = std::find(list->begin(), list->end(), entry);
  return found == list->end() ? -1 : static_cast<int>(found - list->begin());
}

void SetActive(plat::Object* o, bool on) {
  if (o != nullptr) o->SetActive(on);
}

// The world position of an interface element with its layout brought up to date.
plat::Vector3 WorldPositionOf(plat::Object* o) {
  // The canvas is brought up to date before the element inside it, and the position is read last;
  // a stale position would put tiles beside their frames.
  if (plat::Canvas* canvas = plat::Canvas::Of(*o)) canvas->ApplyScreen();
  if (const auto* rect = o->GetComponent<plat::RectTransform>()) rect->Sync();
  return o->GetTransform().Position();
}

void MoveTo(DragAndDropPhoto& tile, plat::Vector3 position) { tile.GetTransform().SetPosition(position); }

}  // namespace

// ---- hooks -------------------------------------------------------------------------------------

void AlbumPhotoScene::Awake() {
  // Each channel is kept in a field, so that OnDisable removes the listener from the same object
  // that OnEnable added it to.
  _OnDragAndDropItem = SOManager::Channel<DragAndDropItemGameEvent>("OnDragAndDropItem");
  _OnDragAndDropItemToTrash = SOManager::Channel<GameObjectGameEvent>("OnDragAndDropItemToTrash");
  _OnToggleDisplayPhotoOnOff = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
  _OnToggleFullScreenVideoOnOff = SOManager::Channel<IntGameEvent>("OnToggleFullScreenVideoOnOff");
  _OnBtSunnyClicked = SOManager::Channel<GameObjectGameEvent>("OnBtSunnyClicked");
  AlbumScene::Awake();
}

// Every listener added here has its removal in OnDisable. The two lists must stay in step, or a
// channel would go on calling a scene that is no longer there.
void AlbumPhotoScene::OnEnable() {
  if (_OnDragAndDropItem) _OnDragAndDropItem->AddListener(this, &AlbumPhotoScene::OnDragAndDropItem);
  if (_OnDragAndDropItemToTrash)
    _OnDragAndDropItemToTrash->AddListener(this, &AlbumPhotoScene::OnDragAndDropItemToTrash);
  if (_OnToggleDisplayPhotoOnOff)
    _OnToggleDisplayPhotoOnOff->AddListener(this, &AlbumPhotoScene::OnToggleDisplayPhotoOnOff);
  if (_OnToggleFullScreenVideoOnOff)
    _OnToggleFullScreenVideoOnOff->AddListener(this, &AlbumPhotoScene::OnToggleAppVideoOnOff);
  if (_OnBtSunnyClicked) _OnBtSunnyClicked->AddListener(this, &AlbumPhotoScene::OnBtSunnyClicked);
}

// Besides unhooking the channels, this shortens the profile's own list in place: [a, gap, b, gap,
// gap] becomes [a, gap, b]. The gap between a and b stays, because it keeps b in its slot.
void AlbumPhotoScene::OnDisable() {
  if (_OnDragAndDropItem) _OnDragAndDropItem->RemoveListener(this, &AlbumPhotoScene::OnDragAndDropItem);
  if (_OnDragAndDropItemToTrash)
    _OnDragAndDropItemToTrash->RemoveListener(this, &AlbumPhotoScene::OnDragAndDropItemToTrash);
  if (_OnToggleDisplayPhotoOnOff)
    _OnToggleDisplayPhotoOnOff->RemoveListener(this, &AlbumPhotoScene::OnToggleDisplayPhotoOnOff);
  if (_OnToggleFullScreenVideoOnOff)
    _OnToggleFullScreenVideoOnOff->RemoveListener(this, &AlbumPhotoScene::OnToggleAppVideoOnOff);
  if (_OnBtSunnyClicked) _OnBtSunnyClicked->RemoveListener(this, &AlbumPhotoScene::OnBtSunnyClicked);
  // Gaps at the end of the album are no entries: they go (the next save writes the list).
  if (_listeSavePhotos)
    while (!_listeSavePhotos->empty() && IsGap(_listeSavePhotos->back())) _listeSavePhotos->pop_back();
}

void AlbumPhotoScene::Start() {
  for (plat::Object* overlay : _overlays) SetActive(overlay, true);
  StartRoutine(Opening());
}

// ---- opening -----------------------------------------------------------------------------------

plat::Routine AlbumPhotoScene::Opening() {
  // The lists and flags read further down belong to the profile, so nothing may touch them before
  // the preferences are loaded.
  plat::Routine preferences = PreferencesWait::UntilLoaded();
  co_await std::move(preferences);
  PreferencesManager* prefs = PreferencesManager::Instance();
  GameStateManager* state = GameStateManager::Instance();
  // Returning here leaves _isOpened unset, and the drop, trash and guide handlers do nothing until
  // it is set.
  if (prefs == nullptr || state == nullptr) {
    plat::Log::Error("Erreur: album photo sans préférences ni état de jeu");
    co_return;
  }
  state->currentState = CurrentGameState::AlbumPhoto;
  // Without a chosen world the album falls back on the first definition of the catalogue and gives
  // the change a second to settle.
  if (!state->currentWorldMenuDefinition()) {
    state->SetCurrentWorldMenuDefinition(AlbumWorld::FirstDefinition());
    co_await plat::WaitForSeconds(1.0);
  }
  // The routine may have been suspended for a second, during which either instance can have gone,
  // so both are fetched and tested again.
  state = GameStateManager::Instance();
  prefs = PreferencesManager::Instance();
  if (prefs == nullptr || state == nullptr) co_return;
  if (state->currentWorldMenuDefinition()) _currentGameWorldID = state->currentWorldMenuDefinition()->gameWorldID;
  else plat::Log::Warning("Attention: album photo sans monde courant ni catalogue");
  SetActive(_canvasCadeauOK, false);
  SetActive(_canvasCadeauKO, false);
  SetActive(_photoGO, true);
  SetActive(_videoGO, true);
  // One shared object marks every gap made during this visit. It must exist before any move, since
  // TakeOut and DropOnSlot store it in the list, and no position may be written into it because
  // all gaps would share it.
  savePhotoVide = std::make_shared<SavePhoto>();
  savePhotoVide->isVide = true;

  _listeSavePhotos = prefs->GetPhotoListForWorld(_currentGameWorldID);
  _listeSavePhotosEnAttente = prefs->GetPhotoListEnAttenteForWorld(_currentGameWorldID);
  _isCameraUnlocked = prefs->GetIsCameraUnlockedForWorld(_currentGameWorldID);
  SetActive(_btPartieLibreGO, _isCameraUnlocked);

  // The unlock is kept as a flag in the preferences and is not recomputed from the count. An album
  // that reached 12 entries and then lost 7 to the trash can still be edited. Entries laid aside
  // do not count towards the threshold.
  if (!prefs->GetIsAlbumEditionUnlockedForWorld(_currentGameWorldID) &&
      _listeSavePhotos->size() > static_cast<size_t>(kEditionThreshold)) {
    prefs->SetIsAlbumEditionUnlockedForWorld(_currentGameWorldID, true);
  }
  _isAtLeast12Unlocked = prefs->GetIsAlbumEditionUnlockedForWorld(_currentGameWorldID);
  // This has to be settled before the first ChangePage, because MakeTile passes it to each tile
  // and the trash is shown according to it.
  _isDragAndDrop = _isAtLeast12Unlocked;
  bool isHelpDue = false;
  // A reference to the run state's own list, so the push below is remembered there. Each world
  // enters it once, and the editing help therefore starts by itself only the first time the world
  // is opened with editing unlocked.
  std::vector<GameWorldID>& done = state->isTutoAlbumPhotoEditionForWorld;
  if (_isAtLeast12Unlocked && std::find(done.begin(), done.end(), _currentGameWorldID) == done.end()) {
    done.push_back(_currentGameWorldID);
    isHelpDue = true;
  }
  // Entries laid aside are counted too, so that there are pages to put them back on. ChangePage
  // recognises the gift page by this number, so it is set first.
  _nbPages = PageCount(_listeSavePhotos->size(), _listeSavePhotosEnAttente->size(), _nbPhotosParPage);

  // The page is complete before input is accepted and before the cover fades, so the tiles are not
  // seen being placed.
  ChangePage(0);
  _isOpened = true;
  state->isNextSceneReady = true;
  FadeIn();
  plat::Log::Info("Album photo prêt : " + std::string(ToString(_currentGameWorldID)) + ", " +
                  std::to_string(_listeSavePhotos->size()) + " entrées, " +
                  std::to_string(_listeSavePhotosEnAttente->size()) + " de côté");
  // The first album visit of the session and a newly unlocked editing share one help routine;
  // Tuto1 picks the right text from _isAtLeast12Unlocked.
  if (state->isFirstSessionPhotoAlbumLaunch || isHelpDue) {
    state->isFirstSessionPhotoAlbumLaunch = false;
    _helpRoutine = StartRoutine(Tuto1(1.0));
  }
}

// With 4 to a page, 9 album entries and 2 laid aside give (11 + 3) / 4 = 3 photo pages, and 4 with
// the gift page. An empty album still has one photo page, so the result is at least 2. A perPage
// of 0 or less counts as 1, which avoids a division by zero.
int32_t AlbumPhotoScene::PageCount(size_t albumCount, size_t enAttenteCount, int32_t perPage) {
  const size_t per = static_cast<size_t>(std::max(perPage, 1));
  const size_t entries = albumCount + enAttenteCount;
  const size_t pages = std::max<size_t>((entries + per - 1) / per, 1);
  return static_cast<int32_t>(pages) + 1;
}

// ---- pages ---------------------------------------------------------------------------------------

bool AlbumPhotoScene::IsGap(const SavePhotoPtr& entry) const { return !entry || entry->isVide; }

// The refs do not keep tiles alive; one whose tile is gone yields null and is skipped.
std::vector<DragAndDropPhoto*> AlbumPhotoScene::Tiles() const {
  std::vector<DragAndDropPhoto*> tiles;
  for (const plat::Ref<DragAndDropPhoto>& ref : _listePhotosGO)
    if (DragAndDropPhoto* tile = ref.Get()) tiles.push_back(tile);
  return tiles;
}

// Makes a tile and registers it in _listePhotosGO, the list by which TileOf later knows the
// album's own tiles. Returns null, with nothing registered, when the template or the parent is
// missing or the template makes nothing.
DragAndDropPhoto* AlbumPhotoScene::MakeTile(const SavePhotoPtr& entry, plat::Vector3 position, plat::Vector3 scale,
                                            const std::string& name) {
  if (!_templatePhoto || _parentPhotos == nullptr) return nullptr;
  DragAndDropPhoto* tile = _templatePhoto(_parentPhotos);
  if (tile == nullptr) return nullptr;
  tile->GetObject().SetName(name);
  // The layout first places the new tile, so that the move below is the one that stays.
  tile->WorldPosition();
  tile->GetTransform().SetLocalRotation(0.0f);
  tile->GetTransform().SetLocalScale(scale);
  tile->GetTransform().SetPosition(position);
  tile->InitPhoto(entry, _isDragAndDrop);
  _listePhotosGO.push_back(tile->RefAs<DragAndDropPhoto>());
  return tile;
}

// Clears the tiles of the page being left, then shows either the gift page or the four slots.
// Tiles laid aside live through page changes, so an entry can be taken from the desk to another
// page.
void AlbumPhotoScene::ChangePage(int32_t page) {
  _currentPage = page;
  for (auto it = _listePhotosGO.rbegin(); it != _listePhotosGO.rend(); ++it) {
    DragAndDropPhoto* tile = it->Get();
    // The entry's isEnAttente flag decides whether its tile survives. A tile just dropped from the
    // desk into a slot has the flag cleared, so it goes with its page and is made again from the
    // list when the page comes back.
    if (tile == nullptr || !tile->GetCurrentSavePhoto() || !tile->GetCurrentSavePhoto()->isEnAttente) {
      if (tile != nullptr) {
        // Hidden first, so that the old tile leaves the screen at once, whenever the destruction
        // itself takes effect.
        tile->GetObject().SetActive(false);
        plat::Object::Destroy(&tile->GetObject());
      }
      *it = plat::Ref<DragAndDropPhoto>();
    }
  }
  // The loop above only blanks the refs, since erasing there would upset its iterators; the blanks
  // are swept out here in one pass.
  std::erase_if(_listePhotosGO, [](const plat::Ref<DragAndDropPhoto>& ref) { return ref.Get() == nullptr; });

  // The last page is the gift page: with _nbPages at 4, pages 0 to 2 hold photos and page 3 the
  // gift. Hiding the common parent also hides the tiles laid aside without destroying them.
  if (page == _nbPages - 1) {
    SetActive(_parentPhotos, false);
    for (plat::Object* frame : _listePhotoVidesGO) SetActive(frame, false);
    SetActive(_canvasCadeauOK, _isAtLeast12Unlocked);
    SetActive(_canvasCadeauKO, !_isAtLeast12Unlocked);
    SetActive(_poubelleGO, false);
    if (_isAtLeast12Unlocked) {
      // Help started on another page is stopped first, so that two explanations do not run at
      // once.
      StopHelp();
      _helpRoutine = StartRoutine(Tuto2());
    }
  } else {
    SetActive(_canvasCadeauOK, false);
    SetActive(_canvasCadeauKO, false);
    SetActive(_poubelleGO, _isDragAndDrop);
    SetActive(_parentPhotos, true);
    for (plat::Object* frame : _listePhotoVidesGO) SetActive(frame, true);
    // Slot 1 of page 2 shows entry 2 * 4 + 1 = 9. Past the end of the list no later slot can be
    // filled, so the loop breaks; a gap only skips its own slot, because entries may follow it.
    for (int k = 0; k < _nbPhotosParPage && k < static_cast<int>(_listePhotoVidesGO.size()); ++k) {
      const size_t i = static_cast<size_t>(page * _nbPhotosParPage + k);
      if (!_listeSavePhotos || i >= _listeSavePhotos->size()) break;
      const SavePhotoPtr& entry = (*_listeSavePhotos)[i];
      if (IsGap(entry)) continue;
      plat::Object* frame = _listePhotoVidesGO[static_cast<size_t>(k)];
      MakeTile(entry, WorldPositionOf(frame), frame->GetTransform().LocalScale(), "photo" + std::to_string(k));
    }
  }
  // Runs once per visit: these tiles survive page changes, and making them again would show each
  // entry twice. Their x and y are the world positions that a drop on the desk or a swap stored.
  if (_isFirstPageLoad) {
    if (_listeSavePhotosEnAttente) {
      for (size_t j = 0; j < _listeSavePhotosEnAttente->size(); ++j) {
        const SavePhotoPtr& entry = (*_listeSavePhotosEnAttente)[j];
        if (!entry) continue;
        MakeTile(entry, {entry->x, entry->y, 0.0f}, {1, 1, 1}, "photo" + std::to_string(j));
      }
    }
    _isFirstPageLoad = false;
  }
  SetActive(_btPreviousGO, page > 0);
  SetActive(_btNextGO, page < _nbPages - 1);
}

// ---- moves ---------------------------------------------------------------------------------------

DragAndDropPhoto* AlbumPhotoScene::TileOf(const plat::Object* o) const {
  // Null means the object is no tile of this album: a slot frame, the bare desk or something
  // dragged from elsewhere. The callers rely on this to tell the cases apart.
  if (o == nullptr) return nullptr;
  for (const plat::Ref<DragAndDropPhoto>& ref : _listePhotosGO)
    if (DragAndDropPhoto* tile = ref.Get(); tile != nullptr && &tile->GetObject() == o) return tile;
  return nullptr;
}

// Null when the entry has no tile at the moment, as for an entry of another page.
DragAndDropPhoto* AlbumPhotoScene::TileOfEntry(const SavePhotoPtr& entry) const {
  for (const plat::Ref<DragAndDropPhoto>& ref : _listePhotosGO)
    if (DragAndDropPhoto* tile = ref.Get(); tile != nullptr && tile->GetCurrentSavePhoto() == entry) return tile;
  return nullptr;
}

// Gives the slot within the page, not the index in the album; DropOnSlot adds the offset of the
// current page.
int AlbumPhotoScene::SlotIndexOf(const plat::Object* o) const {
  for (size_t n = 0; n < _listePhotoVidesGO.size(); ++n)
    if (_listePhotoVidesGO[n] == o) return static_cast<int>(n);
  return -1;
}

// Sorts a drop by what lies under it: a slot frame, another tile, or else the desk. Drops are
// ignored while a photo or video is displayed and before the album is open.
void AlbumPhotoScene::OnDragAndDropItem(std::shared_ptr<DragAndDropItem> item) {
  if (_isPhotoOrVideoDisplayed || !_isOpened || !item) return;
  // Only this album's tiles move entries: a payload without one (a jigsaw piece's) is not ours.
  DragAndDropPhoto* tile = TileOf(item->dragGO.Get());
  if (tile == nullptr || !tile->GetCurrentSavePhoto()) return;
  plat::Object* target = item->dropGO.Get();
  const int slot = SlotIndexOf(target);
  DragAndDropPhoto* other = TileOf(target);
  if (slot >= 0) {
    DropOnSlot(*tile, slot);
  } else if (other != nullptr && other != tile && other->GetCurrentSavePhoto()) {
    DropOnTile(*tile, other, other->GetCurrentSavePhoto());
  } else {
    // Also reached when there is no target at all or when the target is the dragged tile itself.
    DropOnDesk(*tile);
  }
  if (_dropAudioClip) AudioManager::PlaySound(_dropAudioClip, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
  SaveChange();
}

// The album list never shrinks here: taking b out of [a, b, c] leaves [a, gap, c] and returns 1,
// so c keeps its slot. The laid-aside list has no slots and simply closes up. -1 stands both for
// an entry that was laid aside and for one found in neither list.
int AlbumPhotoScene::TakeOut(const SavePhotoPtr& entry) {
  const int aside = IndexOf(_listeSavePhotosEnAttente, entry);
  if (aside >= 0) {
    _listeSavePhotosEnAttente->erase(_listeSavePhotosEnAttente->begin() + aside);
    entry->isEnAttente = false;
    return -1;
  }
  const int index = IndexOf(_listeSavePhotos, entry);
  if (index >= 0) (*_listeSavePhotos)[static_cast<size_t>(index)] = savePhotoVide;
  return index;
}

// An entry from the album changes lists and leaves a gap; one already laid aside only gets its new
// position.
void AlbumPhotoScene::DropOnDesk(DragAndDropPhoto& tile) {
  // A copy of the pointer, so the entry stays held while its place in the list is overwritten.
  const SavePhotoPtr entry = tile.GetCurrentSavePhoto();
  if (Contains(_listeSavePhotos, entry)) {
    TakeOut(entry);
    entry->isEnAttente = true;
    _listeSavePhotosEnAttente->push_back(entry);
  }
  // The drop point is stored in the entry, from which the tile is placed on the next visit. It
  // also becomes the tile's home, the spot DropOnTile hands to the other tile in a swap.
  const plat::Vector3 p = tile.WorldPosition();
  entry->x = p.x;
  entry->y = p.y;
  tile.UpdateOriginalPositionAndScale();
}

// Slot 2 of page 1 is album index 1 * 4 + 2 = 6. A free slot, or the entry's own slot, takes the
// entry directly.
void AlbumPhotoScene::DropOnSlot(DragAndDropPhoto& tile, int slot) {
  const SavePhotoPtr entry = tile.GetCurrentSavePhoto();
  const size_t t = static_cast<size_t>(_currentPage * _nbPhotosParPage + slot);
  // A slot that holds another real entry swaps the two, as a drop on its tile does: the
  // entry there is never overwritten (it would leave both lists with its files behind).
  if (t < _listeSavePhotos->size()) {
    const SavePhotoPtr there = (*_listeSavePhotos)[t];
    if (!IsGap(there) && there != entry) {
      DropOnTile(tile, TileOfEntry(there), there);
      return;
    }
  }
  MoveTo(tile, WorldPositionOf(_listePhotoVidesGO[static_cast<size_t>(slot)]));
  // The entry is taken out before it is written. For a drop back on its own slot the other order
  // would find the entry just written and blank it. An album entry leaves a gap, so the list keeps
  // its length and t stays valid.
  TakeOut(entry);
  // A slot beyond the end is reached by padding: with 5 entries and t = 7, indices 5 and 6 become
  // gaps and the entry lands on 7.
  if (t < _listeSavePhotos->size()) {
    (*_listeSavePhotos)[t] = entry;
  } else {
    while (_listeSavePhotos->size() < t) _listeSavePhotos->push_back(savePhotoVide);
    _listeSavePhotos->push_back(entry);
  }
  tile.UpdateOriginalPositionAndScale();
}

// Exchanges the dragged entry with one placed in the album. The target entry is passed apart from
// its tile because DropOnSlot may find an entry that has no tile.
void AlbumPhotoScene::DropOnTile(DragAndDropPhoto& tile, DragAndDropPhoto* target, const SavePhotoPtr& targetEntry) {
  const SavePhotoPtr entry = tile.GetCurrentSavePhoto();
  const int targetIndex = IndexOf(_listeSavePhotos, targetEntry);
  if (targetIndex < 0) {
    // Only placed tiles take drops; anything else counts as the desk.
    DropOnDesk(tile);
    return;
  }
  // Both homes are read before anything moves, because UpdateOriginalPositionAndScale below
  // replaces them.
  const plat::Vector3 home = tile.GetOriginalPosition();
  const plat::Vector3 targetHome = target != nullptr ? target->GetOriginalPosition() : home;
  // The two entries trade lists. If the dragged one lay aside at (3, 1) and the target sat at
  // index 5, the dragged one takes index 5 and the target is laid aside at (3, 1). Both lists keep
  // their length.
  if (Contains(_listeSavePhotosEnAttente, entry)) {
    TakeOut(entry);
    targetEntry->isEnAttente = true;
    targetEntry->x = home.x;
    targetEntry->y = home.y;
    _listeSavePhotosEnAttente->push_back(targetEntry);
    (*_listeSavePhotos)[static_cast<size_t>(targetIndex)] = entry;
  } else {
    // Both entries are in the album, so they swap indices and the gaps around them stay put. An
    // entry found in neither list ends the move before anything has changed.
    const int index = IndexOf(_listeSavePhotos, entry);
    if (index < 0) return;
    std::swap((*_listeSavePhotos)[static_cast<size_t>(index)], (*_listeSavePhotos)[static_cast<size_t>(targetIndex)]);
  }
  // The tiles now follow the lists, and their new places are recorded as homes so that the next
  // swap starts from them.
  if (target != nullptr) MoveTo(*target, home);
  MoveTo(tile, targetHome);
  tile.UpdateOriginalPositionAndScale();
  if (target != nullptr) target->UpdateOriginalPositionAndScale();
}

// The modified flag is set before saving, so that it is written together with the move it reports.
void AlbumPhotoScene::SaveChange() {
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (prefs == nullptr) return;
  prefs->SetIsAlbumPhotoModifiedForWorld(_currentGameWorldID, true);
  prefs->SavePreferences();
}

// ---- trash ---------------------------------------------------------------------------------------

void AlbumPhotoScene::OnDragAndDropItemToTrash(plat::ObjectRef go) {
  if (_isPhotoOrVideoDisplayed || !_isOpened) return;
  DragAndDropPhoto* tile = TileOf(go.Get());
  if (tile == nullptr) return;
  // This copy keeps the entry alive after both lists have let go of it; DeletePhoto and the log
  // line still need it.
  const SavePhotoPtr entry = tile->GetCurrentSavePhoto();
  if (!entry) return;
  const int aside = IndexOf(_listeSavePhotosEnAttente, entry);
  if (aside >= 0) {
    // No gap is needed here: entries laid aside are placed by their coordinates, not by their
    // index.
    _listeSavePhotosEnAttente->erase(_listeSavePhotosEnAttente->begin() + aside);
  } else {
    const int index = IndexOf(_listeSavePhotos, entry);
    if (index >= 0) (*_listeSavePhotos)[static_cast<size_t>(index)] = savePhotoVide;  // the page keeps its gap
  }
  // The tile leaves the scene's list before it is destroyed, so later look-ups no longer meet it.
  std::erase_if(_listePhotosGO, [tile](const plat::Ref<DragAndDropPhoto>& ref) { return ref.Get() == tile; });
  // By now the entry is out of the lists, so the save that follows no longer contains it.
  if (PreferencesManager* prefs = PreferencesManager::Instance()) prefs->DeletePhoto(entry);
  plat::Log::Info("Album photo : entrée " + std::to_string(entry->id) + " jetée");
  SaveChange();
  tile->GetObject().SetActive(false);
  plat::Object::Destroy(&tile->GetObject());
}

// ---- viewer and player ---------------------------------------------------------------------------

void AlbumPhotoScene::OnToggleDisplayPhotoOnOff(std::shared_ptr<SavePhoto> savePhoto) {
  // An entry means the viewer opens, null that it closes. Only opening stops the help; while the
  // flag is set, drops and trash are ignored.
  if (savePhoto) StopHelp();
  _isPhotoOrVideoDisplayed = savePhoto != nullptr;
}

// The video counterpart, sharing the same flag: an id above 0 means the player opens, 0 or less
// that it closes.
void AlbumPhotoScene::OnToggleAppVideoOnOff(int cibleID) {
  if (cibleID > 0) StopHelp();
  _isPhotoOrVideoDisplayed = cibleID > 0;
}

// ---- help ----------------------------------------------------------------------------------------

void AlbumPhotoScene::OnBtSunnyClicked(plat::ObjectRef go) {
  // The channel carries the object that was tapped, so only a tap on this scene's own guide
  // counts. A tap during the help starts it again from the beginning.
  if (_sunnyController == nullptr || go.Get() != &_sunnyController->GetObject() || !_isOpened) return;
  StopHelp();
  // The gift help is for the unlocked gift page; on the locked one the guide explains paging, as
  // on the photo pages.
  if (_currentPage == _nbPages - 1 && _isAtLeast12Unlocked) {
    _helpRoutine = StartRoutine(Tuto2());
  } else {
    _helpRoutine = StartRoutine(Tuto1(0.0));
  }
}

// The delay gives an opening album a moment before the voice; a tap on the guide passes 0 and is
// answered without a wait.
plat::Routine AlbumPhotoScene::Tuto1(double delay) {
  if (delay > 0.0) co_await plat::WaitForSeconds(delay);
  if (_isAtLeast12Unlocked) {
    plat::Routine s4 = Say("aidealbumphoto4", {}, false);
    co_await std::move(s4);
    plat::Routine s5 = Say("aidealbumphoto5", _arrSpritesForAide7, true);
    co_await std::move(s5);
    // The name must stay the one BuildScene gives the trash picture, which carries the
    // BlinkOnEvent. It is called before the sentence, so the voice does not hold back the
    // blinking.
    Blink("Poubelle");
    plat::Routine s6 = Say("aidealbumphoto6", {}, false);
    co_await std::move(s6);
  } else {
    plat::Routine paging =
        PagingHelp("aidealbumphoto1", _arrSpritesForAide1, "aidealbumphoto3", "aidealbumphoto2", _arrSpritesForAide4);
    co_await std::move(paging);
  }
  // Clears the handle at the end, so that it no longer stands for a running help.
  _helpRoutine = {};
}

plat::Routine AlbumPhotoScene::Tuto2() { return SayGiftHelp("aidealbumphoto7"); }

// ---- layout --------------------------------------------------------------------------------------

namespace {

using scene_layout::Place;
using scene_layout::Rect;
using scene_layout::PictureObject;

// The object is switched off before it is filled, so its content is complete when Start activates
// it. An empty builder gives null, and BuildScene then leaves that overlay out.
plat::Object* MakeOverlay(const std::string& name, const AlbumPhotoScene::OverlayBuilder& fill) {
  if (!fill) return nullptr;
  plat::Object* overlay = plat::Object::Create(name);
  overlay->SetActive(false);
  fill(overlay);
  return overlay;
}

// The slot frames of a page, two by two around the centre.
constexpr plat::Vector2 kSlotPositions[4] = {{-360, 250}, {360, 250}, {-360, -230}, {360, -230}};
// Column centres are 720 apart, which leaves 80 between frames 640 wide; row centres are 480
// apart, which leaves 68 between frames 412 high.
constexpr plat::Vector2 kSlotSize{640, 412};

}  // namespace

// Creates every object first and the driver last, because the driver's fields point at them. What
// depends on the profile stays hidden until Opening has read it.
AlbumPhotoScene* AlbumPhotoScene::BuildScene(const Overlays& overlays) {
  plat::Object* canvas = MakeCameraCanvasAndDesk(kAlbumCanvasOrder, {0.55f, 0.4f, 0.3f, 1});
  plat::Object* photoDecor = PictureObject(canvas, "PhotoDecor", "bt_camera", {0.5f, 1}, {-200, -110}, {140, 140});
  plat::Object* videoDecor = PictureObject(canvas, "VideoDecor", "bt_play", {0.5f, 1}, {200, -110}, {140, 140});
  photoDecor->SetActive(false);
  videoDecor->SetActive(false);

  // The order here is the slot order: frames[k] shows entry k of the page, and SlotIndexOf turns a
  // drop on it back into k.
  std::vector<plat::Object*> frames;
  for (int k = 0; k < 4; ++k) {
    // An empty place on the page: a dashed frame with a faint camera (a pale square without it).
    plat::Object* frame = PictureObject(canvas, "PhotoVide" + std::to_string(k + 1), "photo_slot", {0.5f, 0.5f},
                                  kSlotPositions[k], kSlotSize);
    if (auto* slotImage = frame->GetComponent<plat::UiImage>(); slotImage->sprite == nullptr)
      slotImage->color = {1, 1, 1, 0.35f};
    // The frame must be hit by the pointer for a drop on it to be noticed, even where no photo
    // lies.
    frame->GetComponent<plat::UiImage>()->raycastTarget = true;
    frame->AddComponent<plat::DropTarget>();
    frames.push_back(frame);
  }
  plat::Object* gifts = plat::Object::Create("Cadeau", canvas);
  Place(gifts, {0.5f, 0.5f}, {0, 0}, {900, 700});
  plat::Object* giftOK = PictureObject(gifts, "CadeauOK", "bt_gift", {0.5f, 0.5f}, {0, 0}, {600, 600});
  plat::Object* giftKO = PictureObject(gifts, "CadeauKO", "bt_lock", {0.5f, 0.5f}, {0, 0}, {600, 600});
  // The photo book: made when the gift page shows, shared from there. Both gifts start hidden,
  // so that the book is not composed while the album opens on its first page.
  giftOK->SetActive(false);
  giftKO->SetActive(false);
  // The book is itself active but sits under the hidden gift, so it appears when ChangePage shows
  // that gift.
  CadeauPdfPhotos::BuildGiftPage(giftOK)->GetObject().SetActive(true);

  plat::Object* trash = PictureObject(canvas, "Poubelle", "bt_trash", {1, 0}, {-110, 110}, {180, 180});
  trash->AddComponent<BlinkOnEvent>();
  // A common parent without size at the centre, so that all tiles can be shown or hidden in one
  // step.
  plat::Object* parent = plat::Object::Create("Photos", canvas);
  Place(parent, {0.5f, 0.5f}, {0, 0}, {0, 0});

  const Buttons buttons = MakeButtons(canvas);
  SunnyController* guide = MakeGuide(kGuideCanvasOrder);

  plat::Object* coverCanvas = plat::Object::Create("AlbumTransition");
  scene_layout::MakeCanvas(coverCanvas, kCoverCanvasOrder);
  plat::Object* cover = PictureObject(coverCanvas, "Transition", "", {0.5f, 0.5f}, {0, 0}, {0, 0}, {1, 1, 1, 1});
  // Anchors in opposite corners and no extra size stretch the cover over the whole canvas at any
  // screen size.
  Rect(cover)->SetAnchors({0, 0}, {1, 1});
  Rect(cover)->SetSizeDelta({0, 0});
  auto* coverGroup = cover->AddComponent<plat::CanvasGroup>();

  std::vector<plat::Object*> overlayObjects;
  if (plat::Object* o = MakeOverlay("Photo", overlays.photo)) overlayObjects.push_back(o);
  if (plat::Object* o = MakeOverlay("FullScreenVideo", overlays.fullScreenVideo)) overlayObjects.push_back(o);

  plat::AudioClipProvider& sounds = plat::Assets::Sounds();
  AlbumPhotoScene* scene = plat::Object::Create("AlbumPhotoScene")->AddComponentWith<AlbumPhotoScene>([&](AlbumPhotoScene& s) {
    s._photoGO = photoDecor;
    s._videoGO = videoDecor;
    s._sunnyController = guide;
    s._listePhotoVidesGO = frames;
    s._templatePhoto = &DragAndDropPhoto::MakeTile;
    s._poubelleGO = trash;
    s._canvasGroupTransition = coverGroup;
    s._parentPhotos = parent;
    s._canvasCadeauOK = giftOK;
    s._canvasCadeauKO = giftKO;
    s._arrSpritesForAide1 = HelpPictures({"bt_camera", "bt_next"});
    s._arrSpritesForAide4 = HelpPictures({"bt_replay"});
    s._arrSpritesForAide7 = HelpPictures({"bt_trash"});
    s._turnPageAudioClip = sounds.Get(kSoundTurnPage);
    s._dropAudioClip = sounds.Get(kSoundDrop);
    s._overlays = overlayObjects;
  });
  // The buttons were made before the driver existed, so they are connected to it only now.
  scene->BindButtons(buttons);
  return scene;
}
