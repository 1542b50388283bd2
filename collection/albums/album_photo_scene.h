#pragma once
// AlbumPhotoScene: the photo album: the current world's album entries of the active profile
// four to a page (photos, quiz pictures, videos), the entries laid aside on the desk, the gift
// page with the photo book, and, once the album has held twelve entries, editing by drag and
// drop (onto a slot, onto another tile, onto the desk, into the trash). A short tap on a tile
// opens the photo viewer or the full-screen video player. Depends on the tiles
// (DragAndDropPhoto), the preference store (album lists, camera and editing flags), the run
// state, the guide, the audio manager, the event channels and the UI (the shared paging,
// help and buttons in AlbumScene); the viewer and the player are overlays the composition root hands to the builder.
//
// Sections: authored fields; channel handlers; state readers; building;
// hooks; private (pages, moves, help).
//
// The scene works on the profile's own lists: entry p·4 + k of the album list is slot k of
// page p; a gap is this visit's placeholder entry (any entry with isVide read back from a
// save is a gap too). Every move keeps each real entry in exactly one of the two lists, and
// is written at once.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "collection/albums/album_scene.h"
#include "common/drag_and_drop_item.h"
#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "game/bulle_image.h"
#include "platform/audio/audio_clip.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"
#include "profiles/save_photo.h"

class DragAndDropPhoto;

namespace plat {
class Object;
}  // namespace plat

class AlbumPhotoScene : public AlbumScene {
 public:
  // ---- authored fields ----
  // Decorations shown when the album opens.
  plat::Object* _photoGO = nullptr;
  plat::Object* _videoGO = nullptr;
  // The four slot frames of a page, in slot order; they are drop targets too.
  std::vector<plat::Object*> _listePhotoVidesGO;
  // The tile template: makes one tile under the given parent.
  std::function<DragAndDropPhoto*(plat::Object* parent)> _templatePhoto;
  // The trash picture, named "Poubelle".
  plat::Object* _poubelleGO = nullptr;
  plat::Object* _parentPhotos = nullptr;
  BulleSprites _arrSpritesForAide1;
  BulleSprites _arrSpritesForAide4;
  BulleSprites _arrSpritesForAide7;
  plat::AudioClipPtr _dropAudioClip;
  int32_t _nbPhotosParPage = 4;

  // ---- channel handlers ----
  void OnDragAndDropItem(std::shared_ptr<DragAndDropItem> item);
  void OnDragAndDropItemToTrash(plat::ObjectRef tile);
  void OnToggleDisplayPhotoOnOff(std::shared_ptr<SavePhoto> savePhoto);
  void OnToggleAppVideoOnOff(int cibleID);
  void OnBtSunnyClicked(plat::ObjectRef go);

  // ---- state readers ----
  // max(ceil(entries / perPage), 1) + 1: the card pages and the gift page.
  static int32_t PageCount(size_t albumCount, size_t enAttenteCount, int32_t perPage);
  bool IsAtLeast12Unlocked() const { return _isAtLeast12Unlocked; }
  bool IsDragAndDrop() const { return _isDragAndDrop; }
  bool IsPhotoOrVideoDisplayed() const { return _isPhotoOrVideoDisplayed; }
  const SavePhotoListPtr& ListeSavePhotos() const { return _listeSavePhotos; }
  const SavePhotoListPtr& ListeSavePhotosEnAttente() const { return _listeSavePhotosEnAttente; }
  const SavePhotoPtr& SavePhotoVide() const { return savePhotoVide; }
  // The tiles on screen (page tiles and laid-aside tiles).
  std::vector<DragAndDropPhoto*> Tiles() const;

  // ---- building ----
  // The overlays over the album, filled in inactive objects that the scene activates.
  using OverlayBuilder = std::function<void(plat::Object* overlay)>;
  struct Overlays {
    OverlayBuilder photo;
    OverlayBuilder fullScreenVideo;
  };
  // Lays the scene out in the scene being built and returns its driver.
  static AlbumPhotoScene* BuildScene(const Overlays& overlays);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  CurrentGameState AlbumState() const override { return CurrentGameState::AlbumPhoto; }
  void ChangePage(int32_t page) override;

 private:
  plat::Routine Opening();
  // ---- pages ----
  DragAndDropPhoto* MakeTile(const SavePhotoPtr& entry, plat::Vector3 position, plat::Vector3 scale,
                             const std::string& name);
  bool IsGap(const SavePhotoPtr& entry) const;
  // ---- moves ----
  DragAndDropPhoto* TileOf(const plat::Object* o) const;
  DragAndDropPhoto* TileOfEntry(const SavePhotoPtr& entry) const;
  int SlotIndexOf(const plat::Object* o) const;
  void DropOnDesk(DragAndDropPhoto& tile);
  void DropOnSlot(DragAndDropPhoto& tile, int slot);
  void DropOnTile(DragAndDropPhoto& tile, DragAndDropPhoto* target, const SavePhotoPtr& targetEntry);
  // Takes the entry out of where it is: out of the laid-aside list, or out of the album by
  // leaving a gap; returns its album index before (or -1).
  int TakeOut(const SavePhotoPtr& entry);
  void SaveChange();
  // ---- help ----
  plat::Routine Tuto1(double delay);
  plat::Routine Tuto2();

  std::vector<plat::Ref<DragAndDropPhoto>> _listePhotosGO;
  SavePhotoListPtr _listeSavePhotos;
  SavePhotoListPtr _listeSavePhotosEnAttente;
  SavePhotoPtr savePhotoVide;
  bool _isAtLeast12Unlocked = false;
  bool _isDragAndDrop = false;
  bool _isPhotoOrVideoDisplayed = false;
  bool _isFirstPageLoad = true;
  std::vector<plat::Object*> _overlays;

  std::shared_ptr<DragAndDropItemGameEvent> _OnDragAndDropItem;
  std::shared_ptr<GameObjectGameEvent> _OnDragAndDropItemToTrash;
  std::shared_ptr<SavePhotoGameEvent> _OnToggleDisplayPhotoOnOff;
  std::shared_ptr<IntGameEvent> _OnToggleFullScreenVideoOnOff;
  std::shared_ptr<GameObjectGameEvent> _OnBtSunnyClicked;
};
