/*
 * Shows the current world's videos as a grid of thumbnails marked found or not, and speaks a
 * two-part message for one that is not found. A bool channel opens and closes the tablet, and the
 * quit button only raises false on it. The first opening builds the thumbnails and later ones just
 * refresh their found state; either way the tablet then slides in. The world and the instruction
 * language are read in Awake, and the grid and the voices go on using those values.
 */
#include "collection/tablet_controller.h"

#include <cmath>

#include "collection/thumb_video.h"
#include "common/voice_type.h"
#include "frame/audio/audio_manager.h"
#include "frame/audio/game_utils.h"
#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/video_world.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/tween/tweener.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_manager.h"
#include "profiles/target_manager.h"

namespace {

// Above the game's interface, under the full-screen player.
constexpr int kTabletSortingOrder = 24;

using scene_layout::Place;
using scene_layout::Rect;

}  // namespace

// ---- hooks ---------------------------------------------------------------------------------

void TabletController::Awake() {
  _currentGameWorldID = VideoWorld::CurrentOrFirst();
  _languageForInstruction = PreferencesManager::GetLanguageForInstruction(0);
  _OnToggleTabletOnOff = SOManager::Channel<BoolGameEvent>("OnToggleTabletOnOff");
  _OnBtVideoNotFound = SOManager::Channel<IntGameEvent>("OnBtVideoNotFound");
}

void TabletController::OnEnable() {
  if (_OnToggleTabletOnOff) _OnToggleTabletOnOff->AddListener(this, &TabletController::OnToggleTabletOnOff);
  if (_OnBtVideoNotFound) _OnBtVideoNotFound->AddListener(this, &TabletController::OnBtVideoNotFound);
}

void TabletController::OnDisable() {
  if (_OnToggleTabletOnOff) _OnToggleTabletOnOff->RemoveListener(this, &TabletController::OnToggleTabletOnOff);
  if (_OnBtVideoNotFound) _OnBtVideoNotFound->RemoveListener(this, &TabletController::OnBtVideoNotFound);
}

void TabletController::Start() {
  // Only the canvas is switched off. The object stays active, so its listeners remain registered
  // and can hear the true that opens the tablet.
  if (_canvas != nullptr) _canvas->SetEnabled(false);
}

// The canvas itself holds the open state, with no separate flag to keep in step; without a canvas
// the tablet counts as closed.
bool TabletController::IsOpen() const { return _canvas != nullptr && _canvas->Enabled(); }

// ---- channels and button -------------------------------------------------------------------

void TabletController::OnToggleTabletOnOff(bool isOn) {
  if (_canvas != nullptr) _canvas->SetEnabled(isOn);
  if (isOn) Show();
}

void TabletController::BtQuitClicked() {
  if (_OnToggleTabletOnOff) _OnToggleTabletOnOff->Raise(false);
}

void TabletController::Show() {
  if (!_isInit) BuildGrid();
  else RefreshFound();
  plat::Tweener::Stop(&GetObject());
  const plat::Vector3 place = GetTransform().LocalPosition();
  // The tween is given its start, kSlideDistance below the position just read, and ends at that
  // position. The ease makes it arrive fast and slow down.
  plat::Tweener::MoveFrom(&GetObject(), plat::TweenArgs{{"y", place.y - kSlideDistance},
                                                        {"islocal", true},
                                                        {"easetype", "easeOutQuad"},
                                                        {"time", kSlideSeconds}});
}

void TabletController::BuildGrid() {
  _isInit = true;
  TargetManager* targets = TargetManager::Instance();
  if (targets == nullptr) return;
  int count = 0;
  for (const CibleDefinitionRef& target : targets->GetAllByWorldID(_currentGameWorldID, true)) {
    // Targets without a video are passed over before count moves on, so they leave no hole in the
    // grid.
    if (!target || target->videoID <= 0) continue;
    ThumbVideo* thumb = _templateThumb && _gridTransform != nullptr ? _templateThumb(&_gridTransform->GetObject()) : nullptr;
    if (thumb == nullptr) {
      plat::Log::Error("Erreur: TabletController sans modèle de vignette ni grille");
      return;
    }
    // Five to a row, from the top left of the grid.
    plat::RectTransform* cell = thumb->GetObject().GetComponent<plat::RectTransform>();
    // The column is the remainder of count by the row length and the row is the quotient; 0.5 aims
    // at the middle of the cell, and y is negative because it runs down from the top anchor. The
    // seventh thumbnail has count 6, so column 1 and row 1: x is 1.5 column widths and y is -1.5
    // row heights.
    if (cell != nullptr) {
      cell->SetAnchors({0, 1}, {0, 1});
      cell->SetAnchoredPosition({kColumnWidth * (0.5f + static_cast<float>(count % kThumbsPerRow)),
                                 -kRowHeight * (0.5f + static_cast<float>(count / kThumbsPerRow))});
    }
    thumb->InitPhoto(target, VideoWorld::IsVideoFound(_currentGameWorldID, target->videoID));
    _thumbs.push_back(thumb);
    ++count;
  }
  // A started row takes its full height: 11 thumbnails give 11 / 5 = 2.2, rounded up to 3 rows.
  // The cast keeps the division from dropping the fraction before ceil sees it. No thumbnails give
  // height 0.
  const float height = std::ceil(static_cast<float>(count) / kThumbsPerRow) * kRowHeight;
  if (_gridTransform != nullptr) {
    // Axis 1 is the vertical one. The height goes to the grid's parent, the scrolled content, and
    // the grid follows because it is stretched over it.
    if (plat::RectTransform* content = _gridTransform->ParentRect()) content->SetSizeWithCurrentAnchors(1, height);
  }
}

// A video may have been found since the last opening, so each thumbnail's target is looked up
// again by its id. When the lookup gives nothing, the thumbnail keeps its present state.
void TabletController::RefreshFound() {
  TargetManager* targets = TargetManager::Instance();
  for (ThumbVideo* thumb : _thumbs) {
    CibleDefinitionRef target = targets != nullptr ? targets->GetByID(thumb->CibleID()) : nullptr;
    if (target) thumb->SetFound(VideoWorld::IsVideoFound(_currentGameWorldID, target->videoID));
  }
}

// ---- not found -----------------------------------------------------------------------------

void TabletController::OnBtVideoNotFound(int32_t cibleID) {
  // The routine is stopped before the voices are. In the other order, the end of the first voice
  // could let the old routine go on to its second one over the new message.
  if (_notFoundRoutine.IsRunning()) StopRoutine(_notFoundRoutine);
  _notFoundRoutine = {};
  AudioManager::StopAllSoundsByMixer(AudioManagerMixerGroup::Voice, false);
  // Id 0 only silences a message in progress.
  if (cibleID == 0) return;
  _notFoundRoutine = StartRoutine(SayNotFound(static_cast<CibleDefinitionID>(cibleID)));
}

// Speaks the kNotFoundVoice phrase and the target's name one after the other, awaiting the first
// voice before starting the second. The instruction language decides the order and the name
// language decides the form of the name.
plat::Routine TabletController::SayNotFound(CibleDefinitionID target) {
  std::string nameLanguage;
  if (PreferencesManager* store = PreferencesManager::Instance()) nameLanguage = store->GetLanguageForName(0);
  const std::string& instruction = _languageForInstruction;
  // The name is in the name language, so that language says whether it takes its article (as
  // the card album says it).
  const VoiceType type = (nameLanguage == "ko" || nameLanguage == "ru") ? VoiceType::NameNoArt : VoiceType::Name;
  const std::string name = GameUtils::GetFileNameForVoice(ToString(target), nameLanguage, type, 1);
  // With instructions in Japanese or Korean the name comes before the phrase; otherwise it
  // follows. With instruction "fr" and name language "ko", the phrase plays first, then the Korean
  // name in its NameNoArt form.
  const bool isNameFirst = instruction == "ja" || instruction == "ko";
  const std::string first = isNameFirst ? name : kNotFoundVoice;
  const std::string second = isNameFirst ? kNotFoundVoice : name;
  // The second argument is true for the phrase and false for the name in both orders, so it must
  // change together with the choice of first and second.
  plat::RoutineHandle firstVoice = AudioManager::PlayAddressableVoiceFromString(first, !isNameFirst);
  co_await firstVoice;
  plat::RoutineHandle secondVoice = AudioManager::PlayAddressableVoiceFromString(second, isNameFirst);
  co_await secondVoice;
  // Reached only when both voices have run through; the handle is emptied so that it no longer
  // refers to a finished routine.
  _notFoundRoutine = {};
}

// ---- building ------------------------------------------------------------------------------

TabletController* TabletController::BuildGameTablet(plat::Object* overlay) {
  scene_layout::MakeCanvas(overlay, kTabletSortingOrder);
  plat::Canvas* canvas = overlay->GetComponent<plat::Canvas>();
  plat::Object* tablet = plat::Object::Create("Tablet", overlay);
  Place(tablet, {0.5f, 0.5f}, {0, 0}, {1700, 1100});
  tablet->AddComponent<plat::UiImage>()->color = {0.12f, 0.12f, 0.14f, 1.0f};
  // The scrolled content, and the grid in it (its width fits five thumbnails).
  plat::Object* content = plat::Object::Create("Content", tablet);
  plat::RectTransform* contentRect = Rect(content);
  // Anchor and pivot are both at the top centre, so the height that BuildGrid sets later extends
  // the content downwards while its top edge stays in place. Until then the height is 0.
  contentRect->SetAnchors({0.5f, 1}, {0.5f, 1});
  contentRect->SetPivot({0.5f, 1});
  contentRect->SetSizeDelta({kThumbsPerRow * kColumnWidth, 0});
  contentRect->SetAnchoredPosition({0, -120});
  plat::Object* grid = plat::Object::Create("Grid", content);
  plat::RectTransform* gridRect = Rect(grid);
  // Full stretch with no extra size makes the grid exactly as large as the content, so its top
  // left corner, where the thumbnails are anchored, is the content's own.
  gridRect->SetAnchors({0, 0}, {1, 1});
  gridRect->SetSizeDelta({0, 0});
  plat::Button* quit = scene_layout::MakeButton(tablet, "BtQuit", "bt_close", {1, 1}, {-90, -90}, {140, 140});

  // The controller sits on the tablet object and not on the overlay, so the slide in Show moves
  // the panel while the canvas stays where it is.
  TabletController* controller = tablet->AddComponentWith<TabletController>([&](TabletController& t) {
    t._canvas = canvas;
    t._templateThumb = &ThumbVideo::BuildThumb;
    t._gridTransform = gridRect;
  });
  plat::Ref<TabletController> ref = controller->RefAs<TabletController>();
  // The button reaches the controller through a tested Ref, so a click does nothing once the
  // controller no longer exists.
  quit->onClick.Add(controller, [ref] {
    if (TabletController* t = ref.Get()) t->BtQuitClicked();
  });
  return controller;
}
