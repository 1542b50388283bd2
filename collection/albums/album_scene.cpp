/*
 * Runs what an album scene does around its pages, leaving the page change itself and the run state
 * to the derived album through ChangePage and AlbumState. Awake puts the cover up and FadeIn later
 * takes it away through a tween that calls back by name. Taps reach the scene through the handlers
 * BindButtons attaches, and a page turn or free play first ends the guide's help. That help is a
 * chain of nested routines: SayGiftHelp and PagingHelp await Say line by line, while _helpRoutine
 * is the one handle StopHelp uses to cut it short. The static builders make the camera, canvas,
 * buttons and guide that the instance methods then work with.
 */
#include "collection/albums/album_scene.h"

// Sections: hooks; opening; pages; buttons; help; building.

#include <utility>

#include "collection/albums/album_world.h"
#include "frame/audio/audio_manager.h"
#include "frame/core/so_manager.h"
#include "frame/scenes/scene_transition.h"
#include "frame/screen/scene_layout.h"
#include "game/blink_on_event.h"
#include "game/game_scene_builder.h"
#include "game/sunny_controller.h"
#include "platform/render/camera_component.h"
#include "platform/runtime/object.h"
#include "platform/tween/tweener.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "profiles/preferences_wait.h"

namespace {

// Shared by the handler registered in Awake and the tween started in FadeIn, since the two find
// each other by this string.
constexpr const char* kFadeCallback = "ChangeTransitionCanvasGroupAlpha";

}  // namespace

// ---- hooks -------------------------------------------------------------------------------------

void AlbumScene::Awake() {
  // Blink does nothing until this channel has been found.
  _OnBtBlink = SOManager::Channel<StringGameEvent>("OnBtBlink");
  On(kFadeCallback, ValueHandler([this](float value) { ChangeTransitionCanvasGroupAlpha(value); }));
  if (_canvasGroupTransition != nullptr) {
    // The cover's object is switched on here as well as made opaque, because the end of a fade
    // switches it off and FadeIn does not switch it back on.
    _canvasGroupTransition->GetObject().SetActive(true);
    _canvasGroupTransition->alpha = 1.0f;
  }
}

// ---- opening -----------------------------------------------------------------------------------

void AlbumScene::FadeIn() {
  // The cover stays opaque for 0.25 s, then clears over 0.5 s, so it is gone about 0.75 s after
  // the call. Each step lands in ChangeTransitionCanvasGroupAlpha, which needs the handler from
  // Awake to be in place.
  plat::Tweener::ValueTo(&GetObject(), plat::TweenArgs{{"from", 1.0f},
                                                       {"to", 0.0f},
                                                       {"delay", 0.25f},
                                                       {"time", 0.5f},
                                                       {"easetype", "easeOutQuad"},
                                                       {"onupdate", kFadeCallback},
                                                       {"onupdatetarget", &GetObject()}});
}

void AlbumScene::ChangeTransitionCanvasGroupAlpha(float value) {
  if (_canvasGroupTransition == nullptr) return;
  _canvasGroupTransition->alpha = value;
  // The cover never holds a touch once it has faded out.
  if (value <= 0.0f) _canvasGroupTransition->GetObject().SetActive(false);
}

// ---- pages ---------------------------------------------------------------------------------------

void AlbumScene::TurnPage(int32_t page) {
  // The order matters: the help and all sounds are stopped before the page changes, and the
  // page-turn sound starts last, or StopAllSounds would cut it off too.
  StopHelp();
  AudioManager::StopAllSounds(false, false);
  ChangePage(page);
  if (_turnPageAudioClip) AudioManager::PlaySound(_turnPageAudioClip, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
}

// ---- buttons -------------------------------------------------------------------------------------

void AlbumScene::OnBtNextPageClicked() {
  // Pages count from 0. With _nbPages at 3, a tap turns from page 0 or 1 and is ignored on page 2;
  // with no pages it is ignored altogether.
  if (_isOpened && _currentPage < _nbPages - 1) TurnPage(_currentPage + 1);
}

void AlbumScene::OnBtPreviousClicked() {
  if (_isOpened && _currentPage > 0) TurnPage(_currentPage - 1);
}

// Unlike the page buttons, this one does not wait for _isOpened, so the way home also works before
// the album is open.
void AlbumScene::OnBtQuitClicked() {
  if (SceneTransition* transition = SceneTransition::Instance())
    transition->Transition(SceneTransition::MainScenePath, false, false, true, true);
}

void AlbumScene::OnBtPartieLibreClicked() {
  if (!_isCameraUnlocked) return;
  // The guide is silenced before free play is tried. StartFreePlay may refuse, in which case the
  // album stays on screen with its help ended.
  StopHelp();
  AlbumWorld::StartFreePlay(AlbumState());
}

// ---- help ----------------------------------------------------------------------------------------

void AlbumScene::StopHelp() {
  // Stopping the routine prevents further lines; the line being spoken has its own handle from
  // AddSpeech, so the guide is told to stop as well. Clearing the handle makes this harmless to
  // call when no help is running.
  if (_helpRoutine.IsRunning()) StopRoutine(_helpRoutine);
  _helpRoutine = {};
  if (_sunnyController != nullptr) _sunnyController->StopSpeech();
}

void AlbumScene::Blink(const std::string& name) {
  if (_OnBtBlink) _OnBtBlink->Raise(name);
}

// The key and pictures are taken by value because the routine outlives the call that starts it.
// Without a guide it ends at once, skipping the pause too; without isPicture the sprites are
// ignored.
plat::Routine AlbumScene::Say(std::string key, BulleSprites sprites, bool isPicture) {
  if (_sunnyController == nullptr) co_return;
  plat::RoutineHandle speech =
      isPicture ? _sunnyController->AddSpeech(std::move(key), std::move(sprites), SunnyBullePosition::Right, true, true,
                                              true, 1.0f, false)
                : _sunnyController->AddSpeech(std::move(key), std::string(), SunnyBullePosition::Right, true, true, true);
  co_await speech;
  // Leaves a second of quiet after the speech, so that chained lines do not run into each other.
  co_await plat::WaitForSeconds(1.0);
}

// ---- building ------------------------------------------------------------------------------------

AlbumScene::Buttons AlbumScene::MakeButtons(plat::Object* canvas) {
  Buttons buttons;
  buttons.next = scene_layout::MakeButton(canvas, "BtNext", "bt_next", {1, 0.5f}, {-130, 0}, {200, 200});
  // The next and free play buttons get a BlinkOnEvent, matching the two names that PagingHelp
  // passes to Blink.
  buttons.next->GetObject().AddComponent<BlinkOnEvent>();
  buttons.previous = scene_layout::MakeButton(canvas, "BtPrevious", "bt_previous", {0, 0.5f}, {130, 0}, {200, 200});
  buttons.quit = scene_layout::MakeButton(canvas, "BtQuitter", "bt_home", {0, 1}, {140, -140}, {200, 200});
  buttons.freePlay = scene_layout::MakeButton(canvas, "BtPartieLibre", "bt_replay", {1, 1}, {-140, -140}, {200, 200});
  buttons.freePlay->GetObject().AddComponent<BlinkOnEvent>();
  return buttons;
}

// The guide is given the order just above its canvas: a canvas order of 10 passes 11 to
// GameSceneBuilder.
SunnyController* AlbumScene::MakeGuide(int canvasOrder) {
  plat::Object* guideCanvas = plat::Object::Create("AlbumGuideCanvas");
  scene_layout::MakeCanvas(guideCanvas, canvasOrder);
  return GameSceneBuilder::MakeGuide(guideCanvas, "Sunny", {0, 0}, {330, 260}, canvasOrder + 1);
}

// All four buttons must exist, as they are dereferenced unchecked. The quit button gets a handler
// but no field. Handlers go through a Ref and test it, so a tap arriving after the scene is gone
// does nothing.
void AlbumScene::BindButtons(const Buttons& buttons) {
  _btNextGO = &buttons.next->GetObject();
  _btPreviousGO = &buttons.previous->GetObject();
  _btPartieLibreGO = &buttons.freePlay->GetObject();
  plat::Ref<AlbumScene> ref = RefAs<AlbumScene>();
  buttons.next->onClick.Add(this, [ref] {
    if (AlbumScene* s = ref.Get()) s->OnBtNextPageClicked();
  });
  buttons.previous->onClick.Add(this, [ref] {
    if (AlbumScene* s = ref.Get()) s->OnBtPreviousClicked();
  });
  buttons.quit->onClick.Add(this, [ref] {
    if (AlbumScene* s = ref.Get()) s->OnBtQuitClicked();
  });
  buttons.freePlay->onClick.Add(this, [ref] {
    if (AlbumScene* s = ref.Get()) s->OnBtPartieLibreClicked();
  });
}

plat::Object* AlbumScene::MakeCameraCanvasAndDesk(int canvasOrder, plat::Color deskColour) {
  plat::Object* cameraObject = plat::Object::Create("Main Camera");
  cameraObject->SetTag(plat::CameraComponent::kMainCameraTag);
  cameraObject->AddComponentWith<plat::CameraComponent>([&](plat::CameraComponent& c) {
    // Half the screen's height, for example 540 on a screen 1080 pixels high, read once when the
    // camera is made.
    c.SetOrthographicSize(static_cast<float>(plat::Screen::Height()) * 0.5f);
  });
  cameraObject->GetTransform().SetPosition({0, 0, -10});

  plat::Object* canvas = plat::Object::Create("AlbumCanvas");
  scene_layout::MakeCanvas(canvas, canvasOrder);
  plat::Object* desk = scene_layout::PictureObject(canvas, "Bureau", "album_page", {0.5f, 0.5f}, {0, 0}, {0, 0});
  // The tint is applied just when the picture is missing; a desk with its picture keeps its own
  // colours.
  if (auto* deskImage = desk->GetComponent<plat::UiImage>(); deskImage->sprite == nullptr) deskImage->color = deskColour;
  scene_layout::Stretch(desk);
  return canvas;
}

// Keys without a picture are skipped, so the list keeps the order of the keys but may be shorter
// than them, or empty.
BulleSprites AlbumScene::HelpPictures(std::initializer_list<const char*> keys) {
  BulleSprites list;
  for (const char* key : keys)
    if (auto sprite = scene_layout::Picture(key)) list.push_back(sprite);
  return list;
}

plat::Routine AlbumScene::SayGiftHelp(std::string key) {
  plat::Routine line = Say(std::move(key), {}, false);
  co_await std::move(line);
  // Reached once the line and its pause are over; a help cut short by StopHelp has its handle
  // cleared there instead.
  _helpRoutine = {};
}

// Each line is awaited before the next begins, and each blink is raised just before the line that
// goes with it, so the button draws the eye as the guide starts to speak.
plat::Routine AlbumScene::PagingHelp(std::string firstKey, BulleSprites first, std::string freePlayKey,
                                     std::string lastKey, BulleSprites last) {
  plat::Routine holds = Say(std::move(firstKey), std::move(first), true);
  co_await std::move(holds);
  Blink("BtNext");
  plat::Routine next = Say("aidealbumcarte2", {}, false);
  co_await std::move(next);
  // Tested when the help gets here, not when it starts. While the camera is locked, freePlayKey
  // goes unused and the help passes straight to the last line.
  if (_isCameraUnlocked) {
    Blink("BtPartieLibre");
    plat::Routine freePlay = Say(std::move(freePlayKey), {}, false);
    co_await std::move(freePlay);
  }
  plat::Routine look = Say(std::move(lastKey), std::move(last), true);
  co_await std::move(look);
}
