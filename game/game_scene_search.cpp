// GameScene target choice and zone search: the order the zones open in, the choice of the
// day's targets and their companions, one search turn, opening the next zone with its arrow,
// and the progress gauge on the camera button.
//
// Sections: zone order; target choice; search turn; opening a zone; gauge.
#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/cible_definition.h"
#include "frame/core/extension_methods.h"
#include "frame/core/game_state_manager.h"
#include "game/cible_controller.h"
#include "game/game_scene.h"
#include "game/sunny_controller.h"
#include "game/sunny_placement.h"
#include "game/zone_manager.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/random.h"
#include "platform/tween/tweener.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"
#include "profiles/target_manager.h"

namespace {

// The arrow travels from one side of the screen to the other.
constexpr float kFlecheTravel = 378.0f;
// Started games of a world after which a game whose targets are all known gets an unknown one.
constexpr int32_t kStartedGamesForNewAnimal = 10;

void SetActive(plat::Object* object, bool isActive) {
  if (object != nullptr) object->SetActive(isActive);
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Removes the first slot equal to `slot` from the list, if any.
void RemoveSlot(std::vector<CiblePosition>& list, const CiblePosition& slot) {
  auto it = std::find(list.begin(), list.end(), slot);
  if (it != list.end()) list.erase(it);
}

// The target a slot names, or none for a reference that is no target (no log: used to test).
std::optional<CibleDefinitionID> TargetOf(const CiblePosition& slot) {
  return CibleDefinitionIDFromString(slot.GetReference());
}

}  // namespace

// ---- zone order ----------------------------------------------------------------------------

void GameScene::SetOrdreApparitionZonesAuHasard(bool isPartieLibre) {
  // The world always opens contiguously: the second zone touches the first.
  const int k = isPartieLibre ? 0 : plat::Random::Range(0, 4);
  switch (k) {
    case 1:
      _ordreApparition = {ZoneID::center, ZoneID::right, ZoneID::left};
      break;
    case 2:
      _ordreApparition = {ZoneID::left, ZoneID::center, ZoneID::right};
      break;
    case 3:
      _ordreApparition = {ZoneID::right, ZoneID::center, ZoneID::left};
      break;
    default:
      _ordreApparition = {ZoneID::center, ZoneID::left, ZoneID::right};
      break;
  }
}

// ---- target choice -------------------------------------------------------------------------

void GameScene::PrepareListeCibles() {
  _arrItemsPart1.clear();
  _arrItemsPart2.clear();
  _arrItemsPart3.clear();
  _arrItemsGroupe.clear();
  if (_zoneManager == nullptr || _ordreApparition.size() < 3) {
    plat::Log::Error("GameScene: pas de monde ou pas d'ordre des zones pour choisir les cibles");
    return;
  }
  // The placed template's own lists: what is chosen leaves them, the rest stays for later.
  std::vector<CiblePosition>& a = _zoneManager->GetCiblesByZone(_ordreApparition[0]);
  std::vector<CiblePosition>& b = _zoneManager->GetCiblesByZone(_ordreApparition[1]);
  std::vector<CiblePosition>& c = _zoneManager->GetCiblesByZone(_ordreApparition[2]);
  ExtensionMethods::Shuffle(a);
  ExtensionMethods::Shuffle(b);
  ExtensionMethods::Shuffle(c);

  std::vector<std::string> taken;  // references already chosen: no animal is asked twice
  std::vector<int32_t> groups;     // groups of the chosen targets (repeats allowed)
  auto take = [&](const CiblePosition& slot, std::vector<CiblePosition>& part) {
    part.push_back(slot);
    taken.push_back(slot.GetReference());
    if (slot.groupID != 0) groups.push_back(slot.groupID);
  };
  // The first slot of `list`, from its end, whose animal is not chosen yet; taken out of it.
  auto takeFirstNew = [&](std::vector<CiblePosition>& list, std::vector<CiblePosition>& part) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 0; --i) {
      if (Contains(taken, list[i].GetReference())) continue;
      const CiblePosition slot = list[i];
      list.erase(list.begin() + i);
      take(slot, part);
      return;
    }
  };
  // Up to `count` new animals from the shuffled union of the lists; each leaves every list.
  auto takeMixed = [&](std::vector<std::vector<CiblePosition>*> lists, int32_t count, std::vector<CiblePosition>& part) {
    std::vector<CiblePosition> mixed;
    for (const auto* list : lists) mixed.insert(mixed.end(), list->begin(), list->end());
    ExtensionMethods::Shuffle(mixed);
    int32_t n = 0;
    for (int i = static_cast<int>(mixed.size()) - 1; i >= 0 && n < count; --i) {
      if (Contains(taken, mixed[i].GetReference())) continue;
      const CiblePosition slot = mixed[i];
      for (auto* list : lists) RemoveSlot(*list, slot);
      mixed.erase(mixed.begin() + i);
      take(slot, part);
      ++n;
    }
  };

  // First part: the first zone only.
  for (int i = static_cast<int>(a.size()) - 1; i >= 0 && static_cast<int32_t>(_arrItemsPart1.size()) < _nbCiblesZone1;
       --i) {
    if (Contains(taken, a[i].GetReference())) continue;
    const CiblePosition slot = a[i];
    a.erase(a.begin() + i);
    take(slot, _arrItemsPart1);
  }
  // Second part: one of the second zone first, then a mix of the first two.
  takeFirstNew(b, _arrItemsPart2);
  takeMixed({&a, &b}, _nbCiblesZone12 - 1, _arrItemsPart2);
  // Third part: one of the third zone first, then a mix of all three.
  takeFirstNew(c, _arrItemsPart3);
  takeMixed({&a, &b, &c}, _nbCiblesZone123 - 1, _arrItemsPart3);

  // Companions: every slot left of a chosen group, even of an animal already chosen.
  for (const auto* list : {&b, &a, &c}) {
    for (const CiblePosition& slot : *list) {
      if (slot.groupID == 0 || std::find(groups.begin(), groups.end(), slot.groupID) == groups.end()) continue;
      _arrItemsGroupe.push_back(slot);
      taken.push_back(slot.GetReference());
    }
  }

  // A child who knows every animal of the game is shown one not found yet.
  PreferencesManager* preferences = PreferencesManager::Instance();
  if (preferences != nullptr && !preferences->IsAllTargetUnlockedForWorld(_currentGameWorldID)) {
    const std::optional<StatsWorld> stats = preferences->GetStatsWorldsForWorld(_currentGameWorldID);
    if (stats && stats->numberOfStartedGames > kStartedGamesForNewAnimal) {
      const CibleListPtr unlocked = preferences->GetUnlockedTargetsList();
      auto isFound = [&](CibleDefinitionID id) {
        return unlocked && std::find(unlocked->begin(), unlocked->end(), id) != unlocked->end();
      };
      bool isAllKnown = true;
      for (const std::string& reference : taken) {
        const std::optional<CibleDefinitionID> id = CibleDefinitionIDFromString(reference);
        if (id && !isFound(*id)) isAllKnown = false;
      }
      if (isAllKnown) {
        for (auto* list : {&a, &b, &c}) {
          auto it = std::find_if(list->begin(), list->end(), [&](const CiblePosition& slot) {
            const std::optional<CibleDefinitionID> id = TargetOf(slot);
            return id && !isFound(*id);
          });
          if (it == list->end()) continue;
          const CiblePosition slot = *it;
          list->erase(it);
          _arrItemsGroupe.push_back(slot);
          taken.push_back(slot.GetReference());
          break;
        }
      }
    }
  }

  if (!_isModePartieLibre && (static_cast<int32_t>(_arrItemsPart1.size()) < _nbCiblesZone1 ||
                              static_cast<int32_t>(_arrItemsPart2.size()) < _nbCiblesZone12 ||
                              static_cast<int32_t>(_arrItemsPart3.size()) < _nbCiblesZone123)) {
    plat::Log::Warning("ATTENTION: Pas assez de cibles sélectionnées");
    _isModePartieLibre = true;
  }
}

// ---- search turn ---------------------------------------------------------------------------

plat::Routine GameScene::SearchNextCible() {
  const int32_t i = ++_indexCurrentCible;
  const CiblePosition* slotPtr = nullptr;
  if (i >= 0 && i < _nbCiblesZone1) {
    if (i < static_cast<int32_t>(_arrItemsPart1.size())) slotPtr = &_arrItemsPart1[i];
  } else if (i >= 0 && i < _nbCiblesZone1 + _nbCiblesZone12) {
    const int32_t k = i - _nbCiblesZone1;
    if (k < static_cast<int32_t>(_arrItemsPart2.size())) slotPtr = &_arrItemsPart2[k];
  } else if (i >= 0) {
    const int32_t k = i - _nbCiblesZone1 - _nbCiblesZone12;
    if (k < static_cast<int32_t>(_arrItemsPart3.size())) slotPtr = &_arrItemsPart3[k];
  }
  if (slotPtr == nullptr) {
    plat::Log::Error("GameScene: pas de cible à la position " + std::to_string(i) + " de la journée");
    co_return;
  }
  const CiblePosition slot = *slotPtr;

  if (i == _nbCiblesZone1 || i == _nbCiblesZone1 + _nbCiblesZone12) {
    plat::Routine unlock = UnlockNextZone(i == _nbCiblesZone1 ? 1 : 2);
    co_await std::move(unlock);
    SetActive(_flecheZoneGO, false);
  }

  // A target asked again after a recording of its name is the one already placed: shown again.
  CibleController* again = i <= _indexLastPlaced ? _currentCible.Get() : nullptr;
  if (again != nullptr && _zoneManager != nullptr) {
    _zoneManager->ShowCible(again);
  } else if (_zoneManager != nullptr) {
    ZoneManager* zones = _zoneManager;
    const size_t before = zones->GetCurrentCibles().size();
    plat::RoutineHandle placing = zones->StartRoutine(zones->LoadCible(slot, false));
    co_await placing;
    const std::vector<CibleController*> placed = zones->GetCurrentCibles();
    if (placed.size() > before) {
      _currentCible = placed.back()->RefAs<CibleController>();
      _indexLastPlaced = i;
    }
  }

  const CibleDefinitionID id = slot.GetCibleDefinitionID();
  if (_sunnyPlacement != nullptr) _sunnyPlacement->KeepClearOf(_currentCible);
  if (_sunnyController != nullptr) {
    plat::RoutineHandle speech = _sunnyController->AddSpeechCherche(id, PreferencesDifficultyLevel::Medium);
    co_await speech;
  }
  PreLoadBobbleHead(id);
  TargetManager* targets = TargetManager::Instance();
  const CibleDefinitionRef definition = targets != nullptr ? targets->GetByID(id) : nullptr;
  // Tapped while the guide was asking, it is found already: no hint for it.
  _isRepeatSound = !_isBobbleHeadEncours && definition && definition->hasSound;
  _timeElapsed = 0;
  _isSunnyCanRepeat = true;
}

// ---- opening a zone ------------------------------------------------------------------------

plat::Routine GameScene::UnlockNextZone(int32_t indiceZone) {
  // A target asked again (after a recording) must not open a zone a second time.
  if (indiceZone <= _indexZoneUnlocked) co_return;
  if (indiceZone < 1 || indiceZone >= static_cast<int32_t>(_ordreApparition.size())) {
    plat::Log::Error("GameScene: pas de zone " + std::to_string(indiceZone) + " dans l'ordre d'apparition");
    co_return;
  }
  _indexZoneUnlocked = indiceZone;
  if (_OnDisplayNextZone) _OnDisplayNextZone->Raise(indiceZone);

  const ZoneID prev = _ordreApparition[indiceZone - 1];
  const ZoneID next = _ordreApparition[indiceZone];
  // +1: the new zone lies to the right of the open ones.
  const float d = (prev == ZoneID::left || (prev == ZoneID::center && next == ZoneID::right)) ? 1.0f : -1.0f;

  if (plat::Object* arrow = _flecheZoneGO) {
    arrow->SetActive(true);
    // The authored arrow points left; negated it points right.
    const plat::Vector3 s = _scaleFlecheBackup;
    arrow->GetTransform().SetLocalScale(d > 0 ? plat::Vector3{-s.x, -s.y, -s.z} : s);
    // An interface arrow hidden since the scene was built may never have been laid out: lay it
    // out now, or its first layout would put back the authored place over the one set here.
    if (const plat::RectTransform* rect = arrow->GetComponent<plat::RectTransform>()) rect->AnchoredPosition();
    const plat::Vector3 p = arrow->GetTransform().LocalPosition();
    arrow->GetTransform().SetLocalPosition({-kFlecheTravel * d, p.y, 0});
    if (plat::UiImage* image = arrow->GetComponent<plat::UiImage>()) image->color.a = 1.0f;
    if (plat::SpriteRenderer* renderer = arrow->GetComponent<plat::SpriteRenderer>()) {
      plat::Color colour = renderer->GetColor();
      colour.a = 1.0f;
      renderer->SetColor(colour);
    }
    plat::Tweener::MoveTo(arrow, plat::TweenArgs{{"x", kFlecheTravel * d},
                                                 {"islocal", true},
                                                 {"easetype", "easeOutQuad"},
                                                 {"time", 2.0f}});
    plat::Tweener::FadeTo(arrow, plat::TweenArgs{{"alpha", 0.0f},
                                                 {"easetype", "easeOutQuad"},
                                                 {"time", 1.5f},
                                                 {"delay", 0.5f}});
  }

  if (_sunnyController != nullptr && _zoneManager != nullptr) {
    plat::RoutineHandle speech = _sunnyController->AddSpeechNextZone(_zoneManager->GetSoundForZoneID(next));
    co_await speech;
  }
}

// ---- gauge ---------------------------------------------------------------------------------

void GameScene::UpdateCameraProgressBar(float value) {
  if (value != 0.0f) {
    if (_btAppPhotoProgressGO != nullptr)
      plat::Tweener::ValueTo(_btAppPhotoProgressGO, plat::TweenArgs{{"from", _currentProgressBarVisibility},
                                                                    {"to", value},
                                                                    {"easetype", "easeOutQuad"},
                                                                    {"time", 0.5f},
                                                                    {"onupdate", "UpdateCameraProgressBarValue"},
                                                                    {"onupdatetarget", &GetObject()}});
  } else {
    UpdateCameraProgressBarValue(0.0f);
  }
  _currentProgressBarVisibility = value;
}

void GameScene::UpdateCameraProgressBarValue(float value) {
  if (_btAppPhotoProgressImage != nullptr) _btAppPhotoProgressImage->fillAmount = value;
}
