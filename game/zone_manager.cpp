/*
 * Loads a world template into a horizontal scroll view, widens that view zone by zone, fills the
 * world with targets and cameramen, and switches the background music as the player scrolls. Init
 * has to succeed first: it stores the world, its controller and its two planes, which the later
 * calls read. DisplayNextZone then opens zones and keeps _currentZones sorted from left to right,
 * an order Update relies on to set the scroll edges and to find the zone at the centre. LoadCible
 * records a placed target in two lists, one of the targets placed and one of those shown.
 */
#include "game/zone_manager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>

#include "common/cible_definition_id.h"
#include "common/game_world_id.h"
#include "frame/audio/audio_manager.h"
#include "frame/core/extension_methods.h"
#include "frame/device/detect_diagonal_size_device.h"
#include "frame/core/so_manager.h"
#include "game/cameraman_controller.h"
#include "game/cible_controller.h"
#include "game/world_controller.h"
#include "platform/assets/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/device.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text_label.h"
#include "profiles/target_manager.h"

namespace {

constexpr float kHalfZone = ZoneManager::kZoneWidth / 2.0f;
constexpr float kMusicCheckSeconds = 1.0f;
// Lifts plane 1 above plane 2 in the sorting: a slot with z = 12 gets order 512 in plane 1 and 12
// in plane 2. The planes stay apart as long as the z values of their slots differ by less than
// 500.
constexpr int kPlan1SortingOffset = 500;

// Centre of a zone in the template, left to right.
float ZoneCentre(ZoneID zone) { return (static_cast<int>(zone) - 1) * ZoneManager::kZoneWidth; }

// Tells whether a slot's file already carries its variation number. The cast is needed because
// std::isdigit is undefined for a negative char, which a byte of an accented UTF-8 letter can be.
bool EndsInDigit(const std::string& text) {
  return !text.empty() && std::isdigit(static_cast<unsigned char>(text.back()));
}

// The shortest text that reads back as the same value ("1.2", not "1.200000").
std::string ShortFloat(float value) {
  // 32 characters are more than the shortest form of a float needs. std::to_chars writes no
  // terminating zero, so the string is built up to result.ptr.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
  return std::string(buffer, result.ptr);
}

// Adds a zone once and keeps the list from left to right whatever the opening order: {center} plus
// left gives {left, center}. UpdateScrollEdges reads the ends of this list and CheckZoneAuCentre
// indexes it by scroll position, so both depend on the sort.
void InsertInOrder(std::vector<ZoneID>& zones, ZoneID zone) {
  if (std::find(zones.begin(), zones.end(), zone) != zones.end()) return;
  zones.push_back(zone);
  std::sort(zones.begin(), zones.end(), [](ZoneID a, ZoneID b) { return static_cast<int>(a) < static_cast<int>(b); });
}

}  // namespace

// Counts one placement from its start to whichever way the routine leaves (placed, failed, or
// stopped with its owner), so nothing waiting for "no placement loading" hangs.
class ZoneLoadingCount {
 public:
  // Holds a Ref rather than a plain pointer, because the routine owning this object may be torn
  // down after the manager is gone. The destructor then gets null and leaves the count alone.
  explicit ZoneLoadingCount(ZoneManager& manager) : _manager(manager.RefAs<ZoneManager>()) {
    ++manager._nbCiblesLoading;
  }
  ~ZoneLoadingCount() {
    if (ZoneManager* manager = _manager.Get()) --manager->_nbCiblesLoading;
  }
  // A copy would lower the count twice for a single increment.
  ZoneLoadingCount(const ZoneLoadingCount&) = delete;
  ZoneLoadingCount& operator=(const ZoneLoadingCount&) = delete;

 private:
  plat::Ref<ZoneManager> _manager;
};

// ---- creation and hooks ------------------------------------------------------------------

void ZoneManager::Awake() {
  // The channels are fetched before OnEnable runs, since it subscribes only to those that are not
  // null.
  _OnDisplayNextZone = SOManager::Channel<IntGameEvent>("OnDisplayNextZone");
  _OnToggleAppPhotoOnOff = SOManager::Channel<BoolGameEvent>("OnToggleAppPhotoOnOff");
  const bool isDebug = plat::Device::Info().isDebugBuild;
  // Outside debug builds both switches are forced off, so a value left on in the authored scene
  // can neither place every slot nor override the order given to Init.
  if (!isDebug) {
    _isLoadAllForDebug = false;
    _isLoadZoneForDebug = false;
  }
  if (_debugText != nullptr) _debugText->GetObject().SetActive(isDebug);
}

void ZoneManager::OnEnable() {
  if (_OnDisplayNextZone) _OnDisplayNextZone->AddListener(this, &ZoneManager::OnDisplayNextZone);
  if (_OnToggleAppPhotoOnOff) _OnToggleAppPhotoOnOff->AddListener(this, &ZoneManager::OnToggleAppPhotoOnOff);
}

void ZoneManager::OnDisable() {
  if (_OnDisplayNextZone) _OnDisplayNextZone->RemoveListener(this, &ZoneManager::OnDisplayNextZone);
  if (_OnToggleAppPhotoOnOff) _OnToggleAppPhotoOnOff->RemoveListener(this, &ZoneManager::OnToggleAppPhotoOnOff);
}

void ZoneManager::OnDisplayNextZone(int) { DisplayNextZone(); }

void ZoneManager::OnToggleAppPhotoOnOff(bool isOn) {
  if (_scrollRect != nullptr) _scrollRect->SetEnabled(!isOn);
}

plat::RectTransform* ZoneManager::ContentRect() const {
  plat::Object* content = _contentViewport.Get();
  return content ? content->GetComponent<plat::RectTransform>() : nullptr;
}

WorldController* ZoneManager::GetWorldController() const { return _worldController.Get(); }

// ---- building ----------------------------------------------------------------------------

plat::Routine ZoneManager::Init(std::string scenario, std::vector<ZoneID> ordreApparition) {
  if (!_isLoadZoneForDebug) _zoneStartOrder = ordreApparition;
  _isInitFailed = false;
  plat::Object* content = _contentViewport.Get();
  if (content == nullptr) {
    plat::Log::Error("Attention: ZoneManager sans contenu de scroll, monde " + scenario + " non construit");
    _isInitFailed = true;
    co_return;
  }
  // The world is made a child of the scroll content, so it scrolls and scales with it. A load that
  // fails shows as a null result after the wait.
  auto load = plat::Assets::InstantiateAsync(scenario, content);
  co_await load;
  plat::Object* world = load->Result();
  if (world == nullptr) {
    plat::Log::Error("Attention: impossible d'instancier le monde " + scenario);
    _isInitFailed = true;
    co_return;
  }
  _worldGO = world->GetRef();
  world->GetTransform().SetLocalRotation(0);
  world->GetTransform().SetLocalPosition({0, kWorldHeightOffset, 0});
  WorldController* controller = world->GetComponent<WorldController>();
  if (controller == nullptr) {
    plat::Log::Error("Attention: le monde " + scenario + " n'a pas de WorldController");
    _isInitFailed = true;
    co_return;
  }
  _worldController = controller->RefAs<WorldController>();
  plat::Object* plan1 = world->FindChild("Plan1");
  plat::Object* plan2 = world->FindChild("Plan2");
  _ciblePlan1GO = plan1 ? plan1->GetRef() : plat::ObjectRef();
  _ciblePlan2GO = plan2 ? plan2->GetRef() : plat::ObjectRef();
  // A missing plane is only a warning and the build goes on. LoadCible later logs an error for a
  // slot whose plane is absent.
  if (plan1 == nullptr || plan2 == nullptr)
    plat::Log::Warning("Attention: le monde " + scenario + " n'a pas ses plans Plan1 et Plan2");

  const WorldControllerData& data = controller->Data();
  if (_backgroundRenderer != nullptr) _backgroundRenderer->SetColor(data.backgroundColor);

  // The template's own scale factor applies up to the 10 threshold; larger devices show the world
  // at 1. The scale is set on the content, so DisplayNextZone has to count it in when it moves
  // that content.
  const float scale = DetectDiagonalSizeDevice::IsDeviceSizeHigherThan(10.0f) ? 1.0f : data.scaleFactor;
  content->GetTransform().SetLocalScale({scale, scale, scale});

  if (plat::Device::Info().isDebugBuild && _debugText != nullptr)
    _debugText->text = scenario + " scale: " + ShortFloat(content->GetTransform().LocalScale().x);

  // These routines are started without being awaited, so the slots load side by side and Init ends
  // before they are placed. GetNbCiblesLoading tells when they are done.
  if (_isLoadAllForDebug) {
    for (ZoneID zone : {ZoneID::left, ZoneID::center, ZoneID::right})
      for (const CiblePosition& slot : data.CiblesOfZone(zone)) StartRoutine(LoadCible(slot, false));
    for (const CiblePosition& slot : data.cameramenZoneAll) StartRoutine(LoadCible(slot, true));
  }
  // Set last, once the controller, planes and scale are in place, because callers and the music
  // check in Update take it as the sign that the world can be used.
  _isInitOk = true;
}

// ---- zones -------------------------------------------------------------------------------

void ZoneManager::DisplayNextZone() {
  const int k = _currentZoneIndex;
  // Stops after three zones (k = 2), or sooner when the order is shorter: with two zones in the
  // order and k = 1, k + 1 = 2 equals the size and nothing opens.
  if (k >= 2 || k + 1 >= static_cast<int>(_zoneStartOrder.size())) {
    plat::Log::Warning("Remarque: ZoneManager n'a plus de zone à ouvrir");
    return;
  }
  plat::Object* content = _contentViewport.Get();
  plat::RectTransform* rect = ContentRect();
  plat::Object* world = _worldGO.Get();
  if (content == nullptr || rect == nullptr || world == nullptr) {
    plat::Log::Error("Attention: ZoneManager ne peut pas ouvrir de zone avant le monde");
    return;
  }
  const ZoneID zone = _zoneStartOrder[k + 1];
  if (std::find(_currentZones.begin(), _currentZones.end(), zone) != _currentZones.end()) {
    plat::Log::Warning("Remarque: zone déjà ouverte: " + std::string(ToString(zone)));
    return;
  }
  // Nothing has been changed before this point, so a call refused because the world was not there
  // yet can simply be made again later.
  _currentZoneIndex = k + 1;
  // The layout takes the transform's own moves from its first sync on: sync before moving.
  rect->Sync();
  plat::Transform& contentTransform = content->GetTransform();
  const float scale = contentTransform.LocalScale().x;

  // The first zone has no open neighbour to hold in place, so the content is just centred on x = 0
  // and keeps its height.
  if (k == -1) {
    const plat::Vector3 p = contentTransform.Position();
    contentTransform.SetPosition({0, p.y, 0});
  } else {
    // The content grows by one zone on the side of the new one; moving it by half a zone
    // keeps the zones already open where they were.
    float openCentre = 0;
    for (ZoneID open : _currentZones) openCentre += ZoneCentre(open);
    openCentre /= static_cast<float>(_currentZones.size());
    const float a = ZoneCentre(zone) < openCentre ? -1.0f : 1.0f;
    const plat::Vector3 p = contentTransform.LocalPosition();
    // The shift is in the units of the content's parent, hence the scale: at scale 0.5 half a zone
    // is 768 instead of 1536. The pivot is at the centre, so widening by one zone moves both edges
    // by half a zone, and this shift cancels the movement on the side already open.
    contentTransform.SetLocalPosition({p.x + a * kHalfZone * scale, p.y, 0});
  }
  InsertInOrder(_currentZones, zone);
  rect->SetSizeWithCurrentAnchors(0, kZoneWidth * static_cast<float>(_currentZones.size()));

  // The open zones' middle goes to the content's centre.
  float centre = 0;
  for (ZoneID open : _currentZones) centre += ZoneCentre(open);
  centre /= static_cast<float>(_currentZones.size());
  const plat::Vector3 w = world->GetTransform().LocalPosition();
  // With center open and left added, the middle of the two is (-3072 + 0) / 2 = -1536, so the
  // world moves to +1536 inside the content. The content itself went 1536 to the left at scale 1,
  // so the center zone stays where it was on screen. No scale here, since the world is a child of
  // the scaled content.
  world->GetTransform().SetLocalPosition({-centre, w.y, 0});

  // Applies the hard edges at once; UpdateScrollEdges comes to the same result on later frames,
  // when three zones are open.
  if (_currentZones.size() == 3 && _scrollRect != nullptr) _scrollRect->movementType = plat::MovementType::Clamped;
}

// Measures both edges of the content in the view's own space, so scale and parents are already
// counted in. With a view from -1000 to 1000 and content from -3072 to 3072, 4144 units are hidden
// and the result is 2072 / 4144 = 0.5. The value is not clamped: content pulled past its edge
// gives less than 0 or more than 1. Without content or view it is 0.
float ZoneManager::HorizontalNormalizedPosition() const {
  plat::RectTransform* content = ContentRect();
  if (content == nullptr || _scrollRect == nullptr) return 0.0f;
  plat::Object* viewObject = _scrollRect->viewport.Get();
  plat::RectTransform* view = viewObject ? viewObject->GetComponent<plat::RectTransform>()
                                         : _scrollRect->GetObject().GetComponent<plat::RectTransform>();
  if (view == nullptr) return 0.0f;
  const auto corners = content->WorldCorners();
  const plat::Vector3 lo = view->GetTransform().InverseTransformPoint(corners[0]);
  const plat::Vector3 hi = view->GetTransform().InverseTransformPoint(corners[2]);
  const plat::Rect viewRect = view->GetRect();
  const float hidden = (hi.x - lo.x) - viewRect.width;
  // Content as wide as the view would mean dividing by almost zero, so the answer becomes one end
  // or the other.
  if (std::fabs(hidden) < 0.01f) return viewRect.x > lo.x ? 1.0f : 0.0f;
  return (viewRect.x - lo.x) / hidden;
}

// Runs on each frame because the answer changes with the scroll position. With no zone or three
// zones open the edges stay hard; with center alone both sides give.
void ZoneManager::UpdateScrollEdges() {
  if (_scrollRect == nullptr) return;
  const int open = _currentZoneIndex + 1;
  plat::MovementType type = plat::MovementType::Clamped;
  if (open == 1 && _currentZones.size() == 1 && _currentZones[0] == ZoneID::center) {
    type = plat::MovementType::Elastic;
  } else if ((open == 1 || open == 2) && !_currentZones.empty()) {
    // The side zone among the open ones decides: the outer edge of the world stays hard, the
    // side where the next zone will appear gives.
    ZoneID side = _currentZones[0] == ZoneID::center ? _currentZones.back() : _currentZones.front();
    const float p = HorizontalNormalizedPosition();
    if (side == ZoneID::left)
      type = p < 0.5f ? plat::MovementType::Clamped : plat::MovementType::Elastic;
    else if (side == ZoneID::right)
      type = p > 0.5f ? plat::MovementType::Clamped : plat::MovementType::Elastic;
  }
  _scrollRect->movementType = type;
}

// Turns the scroll position into an index in the sorted zones: 0.4 is the first of two zones but
// the second of three. At least one zone must be open, which Update checks before calling, because
// the list is indexed without a test.
void ZoneManager::CheckZoneAuCentre() {
  const float p = HorizontalNormalizedPosition();
  size_t index = 0;
  if (_currentZones.size() == 2)
    index = p < 0.5f ? 0 : 1;
  else if (_currentZones.size() >= 3)
    index = p < 0.33f ? 0 : (p < 0.66f ? 1 : 2);
  timeElapsed = 0.0f;
  _backZoneAuCentreEcran = _currentZoneAuCentreEcran;
  _currentZoneAuCentreEcran = _currentZones[index];
  // Both zone fields start at center, so without the flag a first check that finds center would
  // see no change and start no music.
  if (!_hasCheckedZoneAuCentre || _currentZoneAuCentreEcran != _backZoneAuCentreEcran) {
    _hasCheckedZoneAuCentre = true;
    PlayBackgroundMusic(_currentZoneAuCentreEcran);
  }
}

void ZoneManager::Update() {
  timeElapsed += static_cast<float>(plat::Time::DeltaTime());
  UpdateScrollEdges();
  // timeElapsed starts above the limit and goes back to zero only in CheckZoneAuCentre. The first
  // check therefore comes as soon as the world is ready with a zone open, and later ones about a
  // second apart.
  if (timeElapsed > kMusicCheckSeconds && _isInitOk && !_currentZones.empty()) CheckZoneAuCentre();
}

// ---- music and voices --------------------------------------------------------------------

std::string ZoneManager::GetSoundForZoneID(ZoneID zoneID) const {
  const WorldController* controller = GetWorldController();
  if (controller == nullptr) return "nouvellezone";
  const std::string& voice = controller->Data().SonOfZone(zoneID);
  if (voice.empty()) return "nouvellezone";
  return std::string(ToString(controller->Data().gameWorldID)) + "_" + voice;
}

std::string ZoneManager::GetMusicForZoneID(ZoneID zoneID) const {
  const WorldController* controller = GetWorldController();
  if (controller == nullptr) return {};
  const std::string world(ToString(controller->Data().gameWorldID));
  const std::string& music = controller->Data().MusicOfZone(zoneID);
  if (music.empty()) return world + "_sound";
  return world + "_sound_" + music;
}

void ZoneManager::PlayBackgroundMusic(ZoneID zoneID) {
  const std::string key = GetMusicForZoneID(zoneID);
  // An empty key means there is no world yet. Zones without music of their own share the same
  // world key, so scrolling between them lets the music run on instead of restarting it.
  if (key.empty() || key == _currentMusic) return;
  if (!_currentMusic.empty()) AudioManager::StopAddressableSoundFromString(_currentMusic, true, 1.0f);
  AudioManager::PlayAddressableSoundFromString(key, nullptr, AudioProperties(), true, false,
                                               AudioManagerMixerGroup::Ambiance);
  _currentMusic = key;
}

// ---- placing -----------------------------------------------------------------------------

plat::Routine ZoneManager::LoadCible(CiblePosition ciblePosition, bool isCameraman) {
  std::string key = ciblePosition.file;
  if (!EndsInDigit(key)) {
    const std::optional<CibleDefinitionID> id = CibleDefinitionIDFromString(key);
    if (!id || *id == CibleDefinitionID::None) {
      plat::Log::Error("Impossible de convertir file " + key + " en enum CibleDefinitionID)");
      co_return;
    }
    int variations = 0;
    if (TargetManager* targets = TargetManager::Instance())
      variations = static_cast<int>(targets->GetAllVariationsByID(*id).size());
    if (variations < 1) {
      plat::Log::Warning("Remarque: aucune variation connue pour " + key + ", la variation 1 est placée");
      variations = 1;
    }
    // The end of the range is excluded: with 3 known variations the call is Range(1, 4) and gives
    // 1, 2 or 3. The fallback of one variation leaves just 1.
    key += std::to_string(plat::Random::Range(1, variations + 1));
  }

  // Counted from before the load until this routine's frame is destroyed, so the early returns
  // below need no bookkeeping.
  ZoneLoadingCount counting(*this);
  plat::Object* parent = ciblePosition.plan == 1 ? _ciblePlan1GO.Get() : _ciblePlan2GO.Get();
  if (parent == nullptr) {
    plat::Log::Error("Attention: pas de plan pour placer " + key);
    co_return;
  }
  auto load = plat::Assets::InstantiateAsync(key, parent);
  co_await load;
  plat::Object* instance = load->Result();
  if (instance == nullptr) {
    plat::Log::Error("Attention: impossible d'instancier " + key);
    co_return;
  }
  plat::Transform& t = instance->GetTransform();
  // The authored angle is turned the other way, 30 becoming -30. Zero is handled apart so that it
  // does not become a negative zero.
  t.SetLocalRotation(ciblePosition.rotation != 0.0f ? -ciblePosition.rotation : 0.0f);
  t.SetLocalPosition({ciblePosition.position.x, ciblePosition.position.y, 0});
  if (auto* renderer = instance->GetComponent<plat::SpriteRenderer>())
    renderer->SetSortingOrder(ciblePosition.z + (ciblePosition.plan == 1 ? kPlan1SortingOffset : 0));
  const float s = ciblePosition.scale;
  // A flip is a negative x scale: a slot of scale 0.8 becomes (-0.8, 0.8, 0.8).
  t.SetLocalScale({ciblePosition.isFlip ? -s : s, s, s});

  if (isCameraman) {
    auto* cameraman = instance->GetComponent<CameramanController>();
    if (cameraman == nullptr) {
      plat::Log::Error("Attention: " + key + " n'a pas de CameramanController");
      co_return;
    }
    // The check comes after the load, so when two cameramen are loading at once the one that
    // finishes last stays and the other is destroyed.
    if (CameramanController* previous = _cameramanController.Get(); previous && previous != cameraman) {
      plat::Log::Warning("Remarque: un seul cameraman à la fois, le précédent est retiré");
      plat::Object::Destroy(&previous->GetObject());
    }
    _cameramanController = cameraman->RefAs<CameramanController>();
    cameraman->id = ciblePosition.id;
    cameraman->EndOfInstancing();
  } else {
    auto* cible = instance->GetComponent<CibleController>();
    if (cible == nullptr) {
      plat::Log::Error("Attention: " + key + " n'a pas de CibleController");
      co_return;
    }
    // The identifiers are filled in before EndOfInstancing so that they are already there when it
    // runs.
    cible->groupID = ciblePosition.groupID;
    cible->camID = ciblePosition.camID;
    cible->EndOfInstancing();
    // A new target enters both lists, so it counts as visible until HideCible takes it out of the
    // second.
    _listeCibles.push_back(cible->RefAs<CibleController>());
    _listeCiblesVisibles.push_back(cible->RefAs<CibleController>());
  }
}

// Awaits the placement, so a caller waiting on this routine resumes once the cameraman is placed
// or has failed. When several slots share the id, the first is taken.
plat::Routine ZoneManager::LoadCameramanID(int32_t cameramanID) {
  const WorldController* controller = GetWorldController();
  if (controller == nullptr) co_return;
  const auto& slots = controller->Data().cameramenZoneAll;
  auto it = std::find_if(slots.begin(), slots.end(), [cameramanID](const CiblePosition& s) { return s.id == cameramanID; });
  if (it == slots.end()) co_return;
  CiblePosition slot = *it;
  plat::Routine placing = LoadCible(slot, true);
  co_await std::move(placing);
}

CameramanController* ZoneManager::GetCurrentCameraman() const { return _cameramanController.Get(); }

void ZoneManager::RemoveCameraman() {
  if (CameramanController* cameraman = _cameramanController.Get()) plat::Object::Destroy(&cameraman->GetObject());
  // Resetting the reference makes GetCurrentCameraman return null at once, without depending on
  // when the destruction takes effect.
  _cameramanController.Reset();
}

// ---- lists -------------------------------------------------------------------------------

std::vector<CibleController*> ZoneManager::Live(const std::vector<plat::Ref<CibleController>>& list) const {
  std::vector<CibleController*> out;
  out.reserve(list.size());
  for (const auto& ref : list)
    if (CibleController* cible = ref.Get()) out.push_back(cible);
  return out;
}

std::vector<CibleController*> ZoneManager::GetCurrentCibles() const { return Live(_listeCibles); }

std::vector<CibleController*> ZoneManager::GetCurrentCiblesVisibles() const { return Live(_listeCiblesVisibles); }

void ZoneManager::ShuffleCiblesVisibles() { ExtensionMethods::Shuffle(_listeCiblesVisibles); }

CibleController* ZoneManager::GetCibleVisibleByIndex(int index) const {
  const auto visibles = GetCurrentCiblesVisibles();
  if (index < 0 || index >= static_cast<int>(visibles.size())) return nullptr;
  return visibles[index];
}

int ZoneManager::GetNbCiblesVisibles() const { return static_cast<int>(GetCurrentCiblesVisibles().size()); }

// The caller gets the world's own list, so removing a slot here removes it for later calls too. A
// zone other than right or left falls back to the centre.
std::vector<CiblePosition>& ZoneManager::GetCiblesByZone(ZoneID zoneID) {
  WorldController* controller = _worldController.Get();
  if (controller == nullptr) {
    _noCibles.clear();
    return _noCibles;
  }
  WorldControllerData& data = controller->data;
  if (zoneID == ZoneID::right) return data.ciblesZoneDroite;
  if (zoneID == ZoneID::left) return data.ciblesZoneGauche;
  return data.ciblesZoneCentre;
}

const std::vector<CiblePosition>& ZoneManager::GetCiblesByZone(ZoneID zoneID) const {
  // Static, so the reference returned without a world stays valid after the call.
  static const std::vector<CiblePosition> kNone;
  const WorldController* controller = _worldController.Get();
  if (controller == nullptr) return kNone;
  const WorldControllerData& data = controller->Data();
  if (zoneID == ZoneID::right) return data.ciblesZoneDroite;
  if (zoneID == ZoneID::left) return data.ciblesZoneGauche;
  return data.ciblesZoneCentre;
}

// ---- hiding and showing ------------------------------------------------------------------

void ZoneManager::HideCible(CibleController* cible) {
  if (cible == nullptr) return;
  std::erase_if(_listeCiblesVisibles, [cible](const plat::Ref<CibleController>& r) { return r.RawUnchecked() == cible; });
  cible->toggleYeuxOff();
  cible->GetObject().SetActive(false);
}

void ZoneManager::HideAllCibles() {
  // GetCurrentCibles returns a separate vector, so HideCible can erase from the visible list
  // during the loop.
  for (CibleController* cible : GetCurrentCibles()) HideCible(cible);
}

// A target already listed keeps its place; one shown again goes to the end. With A, B, C visible,
// hiding then showing A gives B, C, A. The fade is started in both cases.
void ZoneManager::ShowCible(CibleController* cible) {
  if (cible == nullptr) return;
  const bool listed = std::any_of(_listeCiblesVisibles.begin(), _listeCiblesVisibles.end(),
                                  [cible](const plat::Ref<CibleController>& r) { return r.RawUnchecked() == cible; });
  if (!listed) _listeCiblesVisibles.push_back(cible->RefAs<CibleController>());
  cible->GetObject().SetActive(true);
  cible->FadeSprite(0, 1, 1);
}

void ZoneManager::ShowAllCibles() {
  for (CibleController* cible : GetCurrentCibles()) ShowCible(cible);
}
