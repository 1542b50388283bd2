#pragma once
// ZoneManager: builds the world of the scenario being played inside the game scene's
// horizontal scroll view, opens its three zones one by one, keeps the scroll edges, plays the
// music of the zone at the centre of the screen and places the targets and cameramen.
// Depends on the world template (WorldController), the sprites it places (CibleController,
// CameramanController), the addressable templates, the target database (variations), the
// audio manager, the event channels, the interface scroll view and the device size.
//
// Sections: authored fields; building and zones; placing; lists; hiding and showing; music;
// state readers; hooks.
//
// Geometry: a zone is 3072 units wide; the template spans the three zones (9216 units) centred
// on its origin (zone centres at -3072, 0 and +3072). The scroll content is sized to the open
// zones and the template shifted in it so that exactly the open zones fill it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/zone_id.h"
#include "frame/core/game_event.h"
#include "game/cible_position.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/ref.h"
#include "platform/runtime/routine.h"

class CameramanController;
class CibleController;
class WorldController;

namespace plat {
class RectTransform;
class ScrollRect;
class SpriteRenderer;
class TextLabel;
}  // namespace plat

class ZoneManager : public plat::Component {
 public:
  static constexpr float kZoneWidth = 3072.0f;
  static constexpr float kWorldHeightOffset = 320.0f;

  // ---- authored fields ----
  // The scroll view's content (a RectTransform with its pivot at the centre) and the view.
  plat::ObjectRef _contentViewport;
  plat::ScrollRect* _scrollRect = nullptr;
  // The scene's background sprite, tinted with the world's colour.
  plat::SpriteRenderer* _backgroundRenderer = nullptr;
  // Debug builds only (cleared at creation otherwise): place every slot at once; keep the
  // authored zone order below.
  bool _isLoadAllForDebug = false;
  bool _isLoadZoneForDebug = false;
  std::vector<ZoneID> _zoneStartOrder;
  plat::TextLabel* _debugText = nullptr;

  // ---- building and zones ----
  // Builds the world of the scenario (a template key) with the zone order; callers wait until
  // isInitOk() or isInitFailed() (no template, no WorldController or no scroll content).
  plat::Routine Init(std::string scenario, std::vector<ZoneID> ordreApparition);
  // Opens the next zone of the order (at most three per game).
  void DisplayNextZone();

  // ---- placing ----
  // Places one slot: a target, or a cameraman. Several may run at once.
  plat::Routine LoadCible(CiblePosition ciblePosition, bool isCameraman);
  // Places the first cameraman slot with that id; ends at once without one.
  plat::Routine LoadCameramanID(int32_t cameramanID);
  CameramanController* GetCurrentCameraman() const;
  void RemoveCameraman();

  // ---- lists ----
  // Every target placed in this game, in placement order.
  std::vector<CibleController*> GetCurrentCibles() const;
  // The placed targets shown now, in the order they were placed or shown again.
  std::vector<CibleController*> GetCurrentCiblesVisibles() const;
  // Puts the visible list itself in a random order (what follows it, such as the cameramen,
  // then comes in that order).
  void ShuffleCiblesVisibles();
  // None when index is not below the count.
  CibleController* GetCibleVisibleByIndex(int index) const;
  int GetNbCiblesVisibles() const;
  int GetNbCiblesLoading() const { return _nbCiblesLoading; }
  // The slots of a zone of the placed template, the template's own list: the game's target
  // choice shuffles it and takes slots out of it. Empty before the world is built.
  std::vector<CiblePosition>& GetCiblesByZone(ZoneID zoneID);
  const std::vector<CiblePosition>& GetCiblesByZone(ZoneID zoneID) const;

  // ---- hiding and showing ----
  void HideCible(CibleController* cible);
  void HideAllCibles();
  void ShowCible(CibleController* cible);
  void ShowAllCibles();

  // ---- music and voices ----
  // "nouvellezone" for a zone without a voice of its own, else world name + "_" + the voice.
  std::string GetSoundForZoneID(ZoneID zoneID) const;
  // World name + "_sound", or + "_sound_" + the zone's music name.
  std::string GetMusicForZoneID(ZoneID zoneID) const;
  // Switches to the zone's music unless it is the one playing.
  void PlayBackgroundMusic(ZoneID zoneID);

  // ---- state readers ----
  bool isInitOk() const { return _isInitOk; }
  // The world could not be built; nothing more will happen for this Init.
  bool isInitFailed() const { return _isInitFailed; }
  int CurrentZoneIndex() const { return _currentZoneIndex; }
  const std::vector<ZoneID>& CurrentZones() const { return _currentZones; }
  const std::string& CurrentMusic() const { return _currentMusic; }
  ZoneID ZoneAuCentreEcran() const { return _currentZoneAuCentreEcran; }
  plat::Object* GetWorldGO() const { return _worldGO.Get(); }
  WorldController* GetWorldController() const;
  // The scroll view's horizontal position: 0 with the content's left edge at the view's left,
  // 1 with its right edge at the view's right.
  float HorizontalNormalizedPosition() const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  friend class ZoneLoadingCount;
  void OnDisplayNextZone(int ignored);
  void OnToggleAppPhotoOnOff(bool isOn);
  void UpdateScrollEdges();
  void CheckZoneAuCentre();
  plat::RectTransform* ContentRect() const;
  std::vector<CibleController*> Live(const std::vector<plat::Ref<CibleController>>& list) const;

  plat::ObjectRef _worldGO;
  plat::Ref<WorldController> _worldController;
  plat::ObjectRef _ciblePlan1GO;
  plat::ObjectRef _ciblePlan2GO;
  int _currentZoneIndex = -1;
  std::vector<plat::Ref<CibleController>> _listeCibles;
  std::vector<plat::Ref<CibleController>> _listeCiblesVisibles;
  plat::Ref<CameramanController> _cameramanController;
  bool _isInitOk = false;
  bool _isInitFailed = false;
  // Handed out for a zone before the world is built (emptied each time).
  std::vector<CiblePosition> _noCibles;
  std::shared_ptr<IntGameEvent> _OnDisplayNextZone;
  std::shared_ptr<BoolGameEvent> _OnToggleAppPhotoOnOff;
  ZoneID _currentZoneAuCentreEcran = ZoneID::center;
  ZoneID _backZoneAuCentreEcran = ZoneID::center;
  bool _hasCheckedZoneAuCentre = false;
  std::vector<ZoneID> _currentZones;
  float timeElapsed = 2.0f;
  int32_t _nbCiblesLoading = 0;
  std::string _currentMusic;
};
