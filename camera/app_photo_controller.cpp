/*
 * Runs the in-game camera: an overlay that opens over the world, pans and zooms it by touch, plays
 * a tutorial and takes photos. The OnToggleAppPhotoOnOff channel opens and closes it; opening
 * measures the world's content, while a layout routine sizes the pad and the black bars once the
 * canvas is enabled. Finger events set flags and pan, and Update zooms while a zoom flag holds. A
 * press of the shutter runs the flash, then a capture whose end is signalled through
 * _isPhotoReady, and the result is raised before the camera closes. The static functions render,
 * scale and write the picture.
 */
#include "camera/app_photo_controller.h"

#include <algorithm>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <span>

#include "camera/photo_target.h"
#include "camera/photo_target_manager.h"
#include "frame/audio/audio_manager.h"
#include "common/world_menu_definition.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "frame/screen/scene_layout.h"
#include "game/blink_on_event.h"
#include "game/cible_controller.h"
#include "game/game_scene_builder.h"
#include "game/sunny_controller.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/image/image_resize.h"
#include "platform/image/jpeg_codec.h"
#include "platform/image/jpeg_encoder.h"
#include "platform/input/touch_input.h"
#include "platform/render/camera_component.h"
#include "platform/render/render_system.h"
#include "platform/render/render_target.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/time.h"
#include "platform/tween/tweener.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"
#include "platform/ui/ui_image.h"
#include "profiles/album_photo_utils.h"
#include "profiles/preferences_manager.h"

namespace {

constexpr double kFlashSeconds = 0.2;
// Counted from the end of the flash, not from the end of the capture: a capture that takes 0.3 s
// adds no further wait.
constexpr double kAfterCaptureSeconds = 0.2;
// Taken off both sides of the area handed to target detection: a frame of 840 x 540 pixels is
// searched as 820 x 520, so the detection area is a little smaller than the picture.
constexpr int kDetectionMargin = 20;
constexpr float kArrowTravel = 378.0f;
constexpr int kCameraCanvasOrder = 3;

// Sets `_isPhotoReady` however the capture leaves (done, failed, or stopped with its owner),
// so the shutter never waits for a capture that will not come.
class PhotoReadyOnExit {
 public:
  explicit PhotoReadyOnExit(bool& flag, plat::Ref<AppPhotoController> owner) : _flag(flag), _owner(std::move(owner)) {}
  ~PhotoReadyOnExit() {
    // The flag is a member of the owner, so it may be written only while the owner is alive; when
    // the routine is destroyed after its owner there is nothing left to signal.
    if (_owner.IsAlive()) _flag = true;
  }
  PhotoReadyOnExit(const PhotoReadyOnExit&) = delete;
  PhotoReadyOnExit& operator=(const PhotoReadyOnExit&) = delete;

 private:
  bool& _flag;
  plat::Ref<AppPhotoController> _owner;
};

// Returns the object's RectTransform, adding one when it has none; the result is null only for a
// null object.
plat::RectTransform* RectOf(plat::Object* o) {
  if (o == nullptr) return nullptr;
  plat::RectTransform* r = o->GetComponent<plat::RectTransform>();
  return r ? r : o->AddComponent<plat::RectTransform>();
}

}  // namespace

// ---- creation and hooks ------------------------------------------------------------------

void AppPhotoController::Awake() {
  // Without a current world the identifier stays as it is, and the opening handler fills it in
  // later while it is still None.
  if (GameStateManager* state = GameStateManager::Instance()) {
    if (!state->currentWorldMenuDefinition())
      plat::Log::Warning("Remarque: AppPhotoController sans monde courant, le monde est relu à l'ouverture");
    else
      _currentGameWorldID = state->currentWorldMenuDefinition()->gameWorldID;
  }
  _OnToggleAppPhotoOnOff = SOManager::Channel<BoolGameEvent>("OnToggleAppPhotoOnOff");
  _OnToggleDisplayPhotoOnOff = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
  _OnBtBlink = SOManager::Channel<StringGameEvent>("OnBtBlink");
  FindGameObjects();
  if (_padGO != nullptr) _padImage = _padGO->GetComponent<plat::UiImage>();
  if (_sunnyController != nullptr) _sunnyController->GetObject().SetActive(false);
  if (_flecheAideGO != nullptr) _flecheAideGO->SetActive(false);
}

// Resolves the world objects by name and keeps the references that are still alive. It runs again
// at each toggle, so a world created after this overlay, or replaced since, is found then. "World"
// serves both as the zoomed view and as the source of the canvas scale; its child "Content" is
// what panning moves.
void AppPhotoController::FindGameObjects() {
  if (_contentViewport.IsAlive() && _scrollRect.IsAlive()) return;
  plat::Object* world = plat::Object::Find("World");
  if (world == nullptr) return;
  plat::Object* content = world->FindChild("Content");
  if (!_contentViewport.IsAlive() && content != nullptr) _contentViewport = content->GetRef();
  if (!_scrollRect.IsAlive()) _scrollRect = world->GetRef();
  if (!_canvasContent.IsAlive()) _canvasContent = world->GetRef();
}

void AppPhotoController::OnEnable() {
  // Started again at each enabling until the layout has run to its end once. After that it must
  // not run: it multiplies the buttons' scales and positions, and a second pass would apply the
  // factor twice.
  if (!_isBackgroundInit) StartRoutine(updateBlackBackground());
  if (_OnToggleAppPhotoOnOff) _OnToggleAppPhotoOnOff->AddListener(this, &AppPhotoController::OnToggleAppPhotoOnOff);
  if (plat::TouchInput* touch = plat::TouchInput::Current()) {
    _downHandler = touch->fingerDown.Add(this, [this](const plat::Finger& f) { OnFingerDown(f); });
    _updateHandler = touch->fingerUpdate.Add(this, [this](const plat::Finger& f) { OnFingerUpdate(f); });
    _upHandler = touch->fingerUp.Add(this, [this](const plat::Finger& f) { OnFingerUp(f); });
    _isSubscribed = true;
  }
}

void AppPhotoController::OnDisable() {
  if (_OnToggleAppPhotoOnOff) _OnToggleAppPhotoOnOff->RemoveListener(this, &AppPhotoController::OnToggleAppPhotoOnOff);
  // The flag tells whether the handlers were really added: with no touch input at enabling there
  // is nothing to remove. The input may also be gone by now, and the flag is cleared in that case
  // too.
  if (_isSubscribed) {
    if (plat::TouchInput* touch = plat::TouchInput::Current()) {
      touch->fingerDown.Remove(_downHandler);
      touch->fingerUpdate.Remove(_updateHandler);
      touch->fingerUp.Remove(_upHandler);
    }
    _isSubscribed = false;
  }
}

void AppPhotoController::Start() { Hide(); }

// Disables the canvas and leaves the object active: the listener on the toggle channel is what
// opens the camera again, and OnDisable would remove it.
void AppPhotoController::Hide() {
  if (_canvas != nullptr) _canvas->SetEnabled(false);
  if (_objectif != nullptr) _objectif->raycastTarget = false;
}

bool AppPhotoController::IsShown() const { return _canvas != nullptr && _canvas->Enabled(); }

plat::RectTransform* AppPhotoController::ContentRect() const {
  plat::Object* content = _contentViewport.Get();
  return content ? content->GetComponent<plat::RectTransform>() : nullptr;
}

// ---- layout ------------------------------------------------------------------------------

plat::Routine AppPhotoController::updateBlackBackground() {
  // Fits the framed picture to the screen, covers the rest with black bars and scales the pad and
  // buttons to match. Sizes named w and h are in screen pixels; they are divided by k, the canvas
  // scale factor, to come back to canvas units.
  if (_canvas == nullptr) co_return;
  plat::WaitWhile shown([this] { return _canvas == nullptr || !_canvas->Enabled(); });
  co_await shown;
  _canvas->ApplyScreen();
  const float k = _canvas->ScaleFactor();
  const float screenWidth = static_cast<float>(plat::Screen::Width());
  const float screenHeight = static_cast<float>(plat::Screen::Height());
  const plat::Vector2 canvasSize = _canvas->Rect().Size();
  plat::RectTransform* frameRect = _objectif ? RectOf(&_objectif->GetObject()) : nullptr;
  const plat::Vector2 frameSize = frameRect ? frameRect->Size() : canvasSize;
  float w = frameSize.x * k, h = frameSize.y * k;
  float a = frameSize.y > 0 ? frameSize.x / frameSize.y : 1.0f;
  // A sprite's own proportions take precedence over the frame's. The frame made by BuildGameCamera
  // has no sprite, so there the frame's ratio is used and w and h come out unchanged.
  if (_objectif != nullptr && _objectif->sprite && _objectif->sprite->TextureRect().height > 0)
    a = static_cast<float>(_objectif->sprite->TextureRect().width) / static_cast<float>(_objectif->sprite->TextureRect().height);
  // Fits the ratio inside the frame. For a frame of 1200 x 800 pixels (ratio 1.5), a picture of
  // ratio 2 keeps the width and gets h = 600; a picture of ratio 1 keeps the height and gets w =
  // 800.
  if (h > 0 && a > w / h)
    h = w / a;
  else
    w = h * a;

  auto show = [](plat::RectTransform* bar, bool isShown, plat::Vector2 size) {
    if (bar == nullptr) return;
    bar->GetObject().SetActive(isShown);
    if (isShown) bar->SetSizeDelta(size);
  };
  // One pair of bars shows at a time: 0 and 1 at the sides when the picture is narrower than the
  // screen, otherwise 2 and 3 above and below. With a screen 1600 pixels wide, w = 1200 and k = 2,
  // each side bar is 400 / 2 / 2 = 100 units wide.
  if (w < screenWidth) {
    const plat::Vector2 side{(screenWidth - w) * 0.5f / k, canvasSize.y};
    show(_arrRectTransformForBackground[0], true, side);
    show(_arrRectTransformForBackground[1], true, side);
    show(_arrRectTransformForBackground[2], false, {});
    show(_arrRectTransformForBackground[3], false, {});
  } else {
    const plat::Vector2 band{canvasSize.x, (screenHeight - h) * 0.5f / k};
    show(_arrRectTransformForBackground[0], false, {});
    show(_arrRectTransformForBackground[1], false, {});
    show(_arrRectTransformForBackground[2], true, band);
    show(_arrRectTransformForBackground[3], true, band);
  }

  // The frame's height in canvas units over the height the pad was authored for. For a pad
  // authored for 577 units, a frame 1154 units high gives s = 2.
  const float s = h / kAuthoredFrameHeight / k;
  if (_padGO != nullptr) _padGO->GetTransform().SetLocalScale({s, s, s});
  for (plat::Object* button : _arrBtGO) {
    if (button == nullptr) continue;
    plat::RectTransform* rect = RectOf(button);
    const plat::Vector2 p = rect->AnchoredPosition();
    const plat::Vector3 scale = button->GetTransform().LocalScale();
    // Scale and position are both multiplied, so that the buttons keep their place relative to the
    // pad. The current values are the input, which is why this loop may run once only.
    button->GetTransform().SetLocalScale({scale.x * s, scale.y * s, scale.z * s});
    rect->SetAnchoredPosition({p.x * s, p.y * s});
  }

  // The touch tests read these cached rectangles. Until they are set, the tests get null and
  // answer false, so neither the pad nor the zoom buttons react before the layout is done.
  _padRect = RectOf(_padGO);
  _zoomPlusRect = RectOf(_btZoomPlusGO);
  _zoomMoinsRect = RectOf(_btZoomMoinsGO);
  if (_padRect != nullptr) {
    const float padScale = _padGO->GetTransform().LocalScale().x;
    _demiLargeurPad = _padRect->Size().x * padScale * 0.5f;
    _demiHauteurPad = _padRect->Size().y * padScale * 0.5f;
    // The zoom at which the world's height exactly fills the pad. With a pad 720 units high, a
    // zone of 1536 and a content scale of 1 it is 720 / 1536 = 0.46875, and the vertical bound is
    // then 768 - 360 / 0.46875 = 0: no vertical travel is left.
    _minScale = _padRect->Size().y * padScale / _hauteurZone * ContentCanvasScale();
  }
  _isBackgroundInit = true;
  // The bounds depend on the pad's half sizes just computed, so those worked out by the opening
  // handler before the layout have to be replaced.
  UpdateMinMaxScroll();
}

float AppPhotoController::ContentCanvasScale() const {
  const plat::Object* content = _canvasContent.Get();
  const float k = _canvas != nullptr ? _canvas->ScaleFactor() : 1.0f;
  // Written as a negated comparison so that a NaN scale factor also falls back to 1, as zero and
  // negative ones do, and the division below stays defined.
  if (content == nullptr || !(k > 0)) return 1.0f;
  return content->GetTransform().LocalScale().x / k;
}

// ---- zoom and pan ------------------------------------------------------------------------

float AppPhotoController::Zoom() const {
  const plat::Object* view = _scrollRect.Get();
  // The zoom is not stored: it is read back from the view's scale relative to the base scale.
  // Before a base is recorded, or with no view, it counts as 1.
  if (view == nullptr || !_hasBaseViewportScale || _baseViewportScale.x == 0) return 1.0f;
  return view->GetTransform().LocalScale().x / _baseViewportScale.x;
}

void AppPhotoController::SetZoom(float z) {
  plat::Object* view = _scrollRect.Get();
  if (view == nullptr) return;
  // The first call takes the scale the view has at that moment as zoom 1, and later calls keep
  // that base. With a base of 0.5, a zoom of 1.5 sets the scale to 0.75, which Zoom() reads back
  // as 1.5.
  if (!_hasBaseViewportScale) {
    _baseViewportScale = view->GetTransform().LocalScale();
    _hasBaseViewportScale = true;
  }
  view->GetTransform().SetLocalScale({_baseViewportScale.x * z, _baseViewportScale.y * z, _baseViewportScale.z * z});
}

// Computes how far the content may move from its centre before the pad shows something beyond its
// edge: half the content minus half the pad. The pad's half is divided by the zoom because it
// covers less content when zoomed in. With four zones of 1000 units at scale 1, a half pad of 560
// and zoom 2, the horizontal bound is 2000 - 280 = 1720.
void AppPhotoController::UpdateMinMaxScroll() {
  const float z = Zoom();
  _maxX = _largeurZone * static_cast<float>(_nbZonesEncours) * _scaleContent.x * 0.5f - _demiLargeurPad / z;
  _minX = -_maxX;
  _maxY = _hauteurZone / ContentCanvasScale() * 0.5f - _demiHauteurPad / z;
  _minY = -_maxY;
}

// Moves the content by half of the finger's travel since _bakPosition, then clamps it: a finger
// going 40 pixels right moves the content by 20. Passing _bakPosition itself gives no travel and
// just applies the clamp, which is how Update uses it after a zoom.
void AppPhotoController::UpdatePositionScroll(plat::Vector2 p) {
  plat::RectTransform* rect = ContentRect();
  if (rect == nullptr) return;
  plat::Transform& t = rect->GetTransform();
  // The scale is 1 while the position is read and written; the last line of the method puts back
  // the scale measured at opening.
  t.SetLocalScale({1, 1, 1});
  const plat::Vector2 at = rect->AnchoredPosition();
  plat::Vector2 next{(p.x - _bakPosition.x) * 0.5f + at.x, (p.y - _bakPosition.y) * 0.5f + at.y};
  // A bound pair the other way round (a pad wider than the panorama) keeps the content centred.
  next.x = _minX <= _maxX ? std::clamp(next.x, _minX, _maxX) : 0.0f;
  next.y = _minY <= _maxY ? std::clamp(next.y, _minY, _maxY) : 0.0f;
  _bakPosition = p;
  rect->SetAnchoredPosition(next);
  t.SetLocalScale(_scaleContent);
}

void AppPhotoController::Update() {
  if (!IsShown()) return;
  if (_isTouchZoomPlus || _isTouchZoomMoins) {
    float z = Zoom() + (_isTouchZoomPlus ? _speedScale : -_speedScale);
    // Before the layout routine has run, _minScale still has its initial value; the layout
    // replaces it with the scale at which the world fills the pad.
    z = std::clamp(z, _minScale, _maxScale);
    SetZoom(z);
    // Bounds first, then the clamp: zooming out narrows the range, and a position that was valid
    // may now lie outside it. With a half height of 768 and a half pad of 360, the bound goes from
    // 408 at zoom 1 to 168 at zoom 0.6, so a content at y = 300 is pulled back to 168.
    UpdateMinMaxScroll();
    UpdatePositionScroll(_bakPosition);
    // The sound plays once per press, not at every frame; the flag is cleared as soon as neither
    // zoom button is held.
    if (!_isSoundZoomEncours) {
      AudioManager::PlaySound(_sonZoom, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
      _isSoundZoomEncours = true;
    }
  } else {
    _isSoundZoomEncours = false;
  }
}

// ---- touch -------------------------------------------------------------------------------

bool AppPhotoController::IsTouchWithinImageBounds(plat::RectTransform* rect, plat::Vector2 screen) {
  // An inactive rectangle takes no touch, so a hidden button cannot be pressed.
  if (rect == nullptr || !rect->GetObject().ActiveInHierarchy()) return false;
  rect->Sync();
  const plat::Vector3 local = rect->GetTransform().InverseTransformPoint({screen.x, screen.y, 0});
  const plat::Rect r = rect->GetRect();
  // The left and lower edges belong to the rectangle, the right and upper ones do not, so a point
  // on the border shared by two adjoining rectangles falls in one of them.
  return local.x >= r.x && local.x < r.XMax() && local.y >= r.y && local.y < r.YMax();
}

void AppPhotoController::OnFingerDown(const plat::Finger& finger) {
  if (!IsShown()) return;
  _isTouchPad = IsTouchWithinImageBounds(_padRect, finger.screenPosition);
  _isTouchZoomPlus = IsTouchWithinImageBounds(_zoomPlusRect, finger.screenPosition);
  _isTouchZoomMoins = IsTouchWithinImageBounds(_zoomMoinsRect, finger.screenPosition);
  // The press is the origin of the first movement: without this, the first update would pan by the
  // distance from the previous touch.
  _bakPosition = finger.screenPosition;
}

void AppPhotoController::OnFingerUpdate(const plat::Finger& finger) {
  if (!IsShown()) return;
  const plat::Vector2 d = finger.screenPosition - _bakPosition;
  // A squared distance under 1e-10 counts as no movement. A finger that slides off the pad clears
  // the flag, so panning resumes with a new press and not when the finger comes back.
  if (_isTouchPad && d.x * d.x + d.y * d.y >= 1e-10f) {
    _isTouchPad = IsTouchWithinImageBounds(_padRect, finger.screenPosition);
    if (_isTouchPad) UpdatePositionScroll(finger.screenPosition);
  }
  // A zoom button works like a held key: sliding off it stops the zoom, and sliding onto it
  // without a new press starts nothing.
  if (_isTouchZoomPlus)
    _isTouchZoomPlus = IsTouchWithinImageBounds(_zoomPlusRect, finger.screenPosition);
  else if (_isTouchZoomMoins)
    _isTouchZoomMoins = IsTouchWithinImageBounds(_zoomMoinsRect, finger.screenPosition);
}

void AppPhotoController::OnFingerUp(const plat::Finger&) {
  if (!IsShown()) return;
  _isTouchPad = _isTouchZoomPlus = _isTouchZoomMoins = false;
}

// ---- opening and closing -----------------------------------------------------------------

void AppPhotoController::OnToggleAppPhotoOnOff(bool isOpen) {
  FindGameObjects();
  GameStateManager* state = GameStateManager::Instance();
  if (isOpen) {
    if (_currentGameWorldID == GameWorldID::None && state && state->currentWorldMenuDefinition())
      _currentGameWorldID = state->currentWorldMenuDefinition()->gameWorldID;
    if (_canvas != nullptr) _canvas->SetEnabled(true);
    // While shown, the frame over the whole screen takes the touches, so that nothing of the
    // game's interface under the camera can be pressed through it.
    if (_objectif != nullptr) _objectif->raycastTarget = true;
    // The content's scale and width are measured at each opening, before the bounds that use them.
    // The division drops the fraction: a width of 4500 with zones of 1000 gives 4 zones.
    if (plat::RectTransform* rect = ContentRect()) {
      _scaleContent = rect->GetTransform().LocalScale();
      _nbZonesEncours = static_cast<int>(rect->Size().x / _largeurZone);
    }
    // Records the view's own scale as zoom 1 at the first opening. Later openings skip it, since
    // closing has already put the zoom back to 1.
    if (!_hasBaseViewportScale) SetZoom(1.0f);
    UpdateMinMaxScroll();
    const bool isFreePlay = state && state->currentState == CurrentGameState::JeuLibre;
    // The tutorial is skipped once done, in free play and without a game state. That last case
    // also guarantees that state is not null below this block.
    if ((state && state->isTutoAppPhotoDejaFait) || isFreePlay || state == nullptr) {
      if (_sunnyController != nullptr) _sunnyController->GetObject().SetActive(false);
      return;
    }
    _tutoCoroutine = StartRoutine(SunnyAide());
    // Marked as done when it starts, not when it ends: a player who closes the camera halfway does
    // not hear it again at the next opening.
    state->isTutoAppPhotoDejaFait = true;
  } else {
    StopSunnyAide();
    Hide();
    // Closing gives the world back at its own scale and height, with the bounds matching. The
    // horizontal position is kept, so the player stays at the place that was framed.
    SetZoom(1.0f);
    UpdateMinMaxScroll();
    if (plat::RectTransform* rect = ContentRect()) {
      const plat::Vector2 p = rect->AnchoredPosition();
      rect->SetAnchoredPosition({p.x, 0});
    }
  }
}

// ---- tutorial ----------------------------------------------------------------------------

void AppPhotoController::StopSunnyAide() {
  // Called both on closing and on pressing the shutter, so it has to accept a tutorial that has
  // not started or has already ended.
  if (_tutoCoroutine.IsRunning()) StopRoutine(_tutoCoroutine);
  _tutoCoroutine = plat::RoutineHandle();
  // Before the tutorial shows the guide (its first second), it has nothing to stop.
  if (_sunnyController != nullptr && _sunnyController->GetObject().ActiveInHierarchy()) _sunnyController->StopSpeech();
}

// Three spoken steps, each waited for before the next: the shutter, the way out, then the panning
// gesture. The button to blink is named by a string, which has to match the name given to it in
// BuildGameCamera. StopSunnyAide may end the routine at any of its waits.
plat::Routine AppPhotoController::SunnyAide() {
  plat::WaitForSeconds first(1.0);
  co_await first;
  if (_sunnyController != nullptr) _sunnyController->GetObject().SetActive(true);
  if (_OnBtBlink) _OnBtBlink->Raise(std::string("BtDeclencheur"));
  if (_sunnyController != nullptr) {
    plat::RoutineHandle speech = _sunnyController->AddSpeech("aidephoto1", "", SunnyBullePosition::Right, true, true, true);
    co_await speech;
  }
  plat::WaitForSeconds second(1.0);
  co_await second;
  if (_OnBtBlink) _OnBtBlink->Raise(std::string("BtQuitterAppPhoto"));
  if (_sunnyController != nullptr) {
    plat::RoutineHandle speech = _sunnyController->AddSpeech("aidephoto2", "", SunnyBullePosition::Right, true, true, true);
    co_await speech;
  }
  plat::WaitForSeconds third(1.0);
  co_await third;
  if (_flecheAideGO != nullptr) {
    _flecheAideGO->SetActive(true);
    if (const plat::RectTransform* rect = _flecheAideGO->GetComponent<plat::RectTransform>()) rect->AnchoredPosition();
    const plat::Vector3 p = _flecheAideGO->GetTransform().LocalPosition();
    _flecheAideGO->GetTransform().SetLocalPosition({kArrowTravel, p.y, 0});
    // The fade below leaves the arrow at alpha 0, so it is made opaque again before each run.
    if (plat::UiImage* image = _flecheAideGO->GetComponent<plat::UiImage>()) image->color.a = 1.0f;
    // The arrow crosses from 378 to -378 in 2 s. The fade starts after 0.5 s and lasts 1.5 s, so
    // both end together. Neither is waited for, and the third speech is heard while the arrow
    // moves.
    plat::Tweener::MoveTo(_flecheAideGO, plat::TweenArgs{{"x", -kArrowTravel}, {"islocal", true}, {"easetype", "linear"}, {"time", 2.0f}});
    plat::Tweener::FadeTo(_flecheAideGO,
                          plat::TweenArgs{{"alpha", 0.0f}, {"easetype", "linear"}, {"time", 1.5f}, {"delay", 0.5f}});
  }
  if (_sunnyController != nullptr) {
    plat::RoutineHandle speech = _sunnyController->AddSpeech("aidephoto3", "", SunnyBullePosition::Right, true, true, true);
    co_await speech;
  }
  if (_sunnyController != nullptr) _sunnyController->GetObject().SetActive(false);
  _tutoCoroutine = plat::RoutineHandle();
}

// ---- shutter -----------------------------------------------------------------------------

void AppPhotoController::SetPadColor(float alpha) {
  // The pad's image serves as the flash: white at the given alpha, 0 being invisible.
  if (_padImage != nullptr) _padImage->color = {1, 1, 1, alpha};
}

void AppPhotoController::btPhotoClick() {
  // One shot at a time: a second press during the flash or the capture would write a photo
  // that is never shown.
  if (_shotCoroutine.IsRunning()) return;
  StopSunnyAide();
  // The white shows from the press itself; the routine first sets the colour after waiting for a
  // frame.
  SetPadColor(1.0f);
  AudioManager::PlaySound(_sonClick, nullptr, std::nullopt, false, AudioManagerMixerGroup::Other);
  _shotCoroutine = StartRoutine(takePhoto());
}

plat::Routine AppPhotoController::takePhoto() {
  // The flash: the framed area white for the first half of the flash's time, then fading out.
  const double flashStart = plat::Time::CurrentTime();
  for (;;) {
    plat::NextFrame next;
    co_await next;
    // The share of the 0.2 s flash already elapsed. At 0.05 s it is 0.25 and the pad stays white;
    // at 0.15 s it is 0.75 and alpha is 2 x 0.25 = 0.5. At the halfway point the fade starts from
    // 1, so there is no jump.
    const double done = (plat::Time::CurrentTime() - flashStart) / kFlashSeconds;
    if (done >= 1.0) break;
    SetPadColor(done < 0.5 ? 1.0f : static_cast<float>(2.0 * (1.0 - done)));
  }
  // The capture waits for the end of the frame before it draws, so the line below has already made
  // the pad transparent by then.
  StartRoutine(TakePhoto());
  SetPadColor(0.0f);
  const double t0 = plat::Time::CurrentTime();
  plat::WaitWhile capturing([this] { return !_isPhotoReady; });
  co_await capturing;
  plat::WaitWhile settling([t0] { return plat::Time::CurrentTime() <= t0 + kAfterCaptureSeconds; });
  co_await settling;
  if (!_isPhotoKept) {
    // Nothing was kept (the disk is full or cannot be written): the camera stays open and the
    // photo is not shown as taken.
    plat::Log::Warning("Attention: AppPhotoController: photo " + std::to_string(_currentPhoto->id) + " non gardée");
    co_return;
  }
  // The photo is announced first, then the camera is closed through the same channel as the quit
  // button uses. This controller receives that event as well, and hides itself in its own handler.
  if (_OnToggleDisplayPhotoOnOff) _OnToggleDisplayPhotoOnOff->Raise(_currentPhoto);
  if (_OnToggleAppPhotoOnOff) _OnToggleAppPhotoOnOff->Raise(false);
}

// The capture itself: works out the frame in pixels, gets an identifier, detects the targets and
// has the picture written. It leaves its outcome in _currentPhoto and _isPhotoKept, which
// takePhoto reads once _isPhotoReady is set.
plat::Routine AppPhotoController::TakePhoto() {
  _isPhotoReady = false;
  PhotoReadyOnExit ready(_isPhotoReady, RefAs<AppPhotoController>());
  plat::WaitForEndOfFrame endOfFrame;
  co_await endOfFrame;

  const float padScale = _padGO != nullptr ? _padGO->GetTransform().LocalScale().x : 1.0f;
  // Screen pixels per pad unit. With a canvas factor of 0.75 and a pad scale of 2, s is 1.5 and a
  // pad of 560 x 360 gives a picture area of 840 x 540; fractions are dropped.
  const float s = (_canvas != nullptr ? _canvas->ScaleFactor() : 1.0f) * padScale;
  const plat::Vector2 padSize = _padRect != nullptr ? _padRect->Size() : plat::Vector2{0, 0};
  const int width = static_cast<int>(s * padSize.x);
  const int height = static_cast<int>(s * padSize.y);

  PreferencesManager* prefs = PreferencesManager::Instance();
  const int32_t id = prefs != nullptr ? prefs->GetNextIdPhoto() : 0;
  _currentPhoto = std::make_shared<SavePhoto>();
  _currentPhoto->id = id;
  // The identifier is set before this call because detection takes the photo and returns the one
  // to keep. Its type is then needed to decide whether a file is written.
  if (PhotoTargetManager* detection = PhotoTargetManager::Instance())
    _currentPhoto = detection->DetectViewableTargets(_currentPhoto, width - kDetectionMargin, height - kDetectionMargin);
  // A quiz photo counts as kept without a file or an album record: the test stops before
  // SaveFramedPicture is called.
  _isPhotoKept = _currentPhoto->type == SavePhotoType::Quiz || SaveFramedPicture(width, height);
}

// Writes the file first and records it afterwards, so the record does not list a picture that
// failed to be written. True means that both succeeded.
bool AppPhotoController::SaveFramedPicture(int width, int height) {
  plat::CameraComponent* camera = plat::CameraComponent::Main();
  if (camera == nullptr || width <= 0 || height <= 0) {
    plat::Log::Error("Attention: AppPhotoController: pas de caméra ou de cadre, photo non enregistrée");
    return false;
  }
  const std::string path =
      AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser() + AlbumPhotoUtils::GetPhotoName(_currentPhoto->id, false);
  std::string error;
  // The pictures are kept from shot to shot (the main thread only): no buffer is made per shot.
  bool isWritten = false;
  // When the frame is within 1% of the photo's size, the camera draws straight at that size and
  // the scaling step is saved. Otherwise the frame is drawn at its own size and then resized.
  if (IsDrawnAtPhotoSize(*camera, width, height)) {
    static plat::RenderTarget target;
    if (!RenderPhotoInto(*camera, width, height, target)) {
      plat::Log::Error("Attention: AppPhotoController: rendu du cadre impossible, photo non enregistrée");
      return false;
    }
    isWritten = WritePhoto(target, path, error);
  } else {
    static plat::Image framed(1, 1, plat::PixelFormat::RGB8);
    static plat::Image photo;
    if (!RenderFramedAreaInto(*camera, width, height, framed)) {
      plat::Log::Error("Attention: AppPhotoController: rendu du cadre impossible, photo non enregistrée");
      return false;
    }
    MakePhotoPictureInto(framed, photo);
    isWritten = WritePhoto(photo, path, error);
  }
  if (!isWritten) {
    plat::Log::Error("AppPhotoController:: Failed to save snapshot '" + path + "' (" + error + ")");
    return false;
  }
  PreferencesManager* prefs = PreferencesManager::Instance();
  if (prefs != nullptr && prefs->AddPhoto(_currentPhoto, _currentGameWorldID)) return true;
  // No record lists the file: it goes now, or at the next write of the record.
  std::error_code ec;
  // The error code form does not throw: a file that cannot be removed leaves the result at false
  // and nothing more.
  std::filesystem::remove(path, ec);
  return false;
}

// ---- photo file --------------------------------------------------------------------------

plat::Image AppPhotoController::RenderFramedArea(plat::CameraComponent& camera, int width, int height) {
  plat::Image framed(1, 1, plat::PixelFormat::RGB8);  // given the rectangle's size by the read-back
  // A failure gives an empty image, not the 1 x 1 placeholder.
  if (!RenderFramedAreaInto(camera, width, height, framed)) return {};
  return framed;
}

namespace {

// Draws the camera's view of the centred width x height screen rectangle into `target`,
// whatever its size: the view is centred on the rectangle's centre and its height is the
// rectangle's (at the target's size, the screen's world units a pixel). The camera is given
// back as it was.
bool RenderScreenRectangle(plat::CameraComponent& camera, int width, int height, plat::RenderTarget& target) {
  const int screenWidth = plat::Screen::Width();
  const int screenHeight = plat::Screen::Height();
  const int left = screenWidth / 2 - width / 2;
  const int bottom = screenHeight / 2 - height / 2;
  plat::RenderSystem* system = plat::RenderSystem::Current();
  if (target.Empty() || system == nullptr) return false;
  const float orthographic = camera.OrthographicSize();
  // The orthographic size is half of the visible height, hence the 2: a size of 5 on a screen 1000
  // pixels high gives 0.01 world units a pixel.
  const float unitsPerPixel = 2.0f * orthographic / static_cast<float>(screenHeight);
  const plat::Vector3 position = camera.GetTransform().Position();
  // Makes up for the integer halves above. With an even screen and an even frame it is 0; on a
  // screen 1001 wide, a frame of 840 starts at 80, its centre is 500 instead of 500.5, and the
  // camera moves by half a pixel to the left.
  const float dx = (static_cast<float>(left) + width * 0.5f - screenWidth * 0.5f) * unitsPerPixel;
  const float dy = (static_cast<float>(bottom) + height * 0.5f - screenHeight * 0.5f) * unitsPerPixel;
  // Narrows the view to the rectangle's height: a size of 5 with 540 of 1000 pixels becomes 2.7.
  camera.SetOrthographicSize(orthographic * static_cast<float>(height) / static_cast<float>(screenHeight));
  camera.GetTransform().SetPosition({position.x + dx, position.y + dy, position.z});
  system->Render(camera, target);
  // This is the camera the caller passed in, not a copy, so position and size must be restored
  // before returning or the game would go on with the photo's view.
  camera.GetTransform().SetPosition(position);
  camera.SetOrthographicSize(orthographic);
  return true;
}

// Also checks that a render system exists, which lets RenderFramedAreaInto use the current one
// without another test.
bool FitsTheScreen(int width, int height) {
  const int left = plat::Screen::Width() / 2 - width / 2;
  const int bottom = plat::Screen::Height() / 2 - height / 2;
  if (plat::RenderSystem::Current() != nullptr && width > 0 && height > 0 && left >= 0 && bottom >= 0) return true;
  plat::Log::Error("Attention: AppPhotoController: cadre de " + std::to_string(width) + " x " + std::to_string(height) +
                   " hors de l'écran");
  return false;
}

// RenderScreenRectangle takes its units per pixel from the full screen height, which holds only
// for a camera whose viewport covers the whole screen.
bool IsWholeScreen(const plat::CameraComponent& camera) {
  const plat::Rect viewport = camera.GetCamera().viewport;
  return viewport.x == 0 && viewport.y == 0 && viewport.width == 1 && viewport.height == 1;
}

// The encoder and its bytes, kept from photo to photo (the main thread only).
plat::JpegEncoder& PhotoEncoder() {
  static plat::JpegEncoder encoder;
  return encoder;
}

}  // namespace

bool AppPhotoController::RenderFramedAreaInto(plat::CameraComponent& camera, int width, int height,
                                              plat::Image& framed) {
  if (!FitsTheScreen(width, height)) return false;
  const int screenWidth = plat::Screen::Width();
  const int screenHeight = plat::Screen::Height();
  if (!IsWholeScreen(camera)) {
    // A camera on part of the screen: the whole screen, then the rectangle.
    plat::RenderTarget target(screenWidth, screenHeight);
    if (target.Empty()) return false;
    plat::RenderSystem::Current()->Render(camera, target);
    return target.ReadPixelsInto({screenWidth / 2 - width / 2, screenHeight / 2 - height / 2, width, height}, framed);
  }
  // The same pixels from a target the rectangle's size, kept from shot to shot (the capture
  // runs on the main thread only).
  static plat::RenderTarget target;
  // Resized only when the frame changes size, so that repeated shots reuse the same target.
  if (target.Width() != width || target.Height() != height) target.Resize(width, height);
  if (!RenderScreenRectangle(camera, width, height, target)) return false;
  return target.ReadPixelsInto({0, 0, width, height}, framed);
}

bool AppPhotoController::IsDrawnAtPhotoSize(const plat::CameraComponent& camera, int width, int height) {
  // Under 1% of difference, in whole numbers: for a photo side of 800, 793 to 807 pass (7 x 100 <
  // 800) while 792 and 808 do not.
  auto isClose = [](int side, int photoSide) { return std::abs(side - photoSide) * 100 < photoSide; };
  return IsWholeScreen(camera) && isClose(width, kPhotoWidth) && isClose(height, kPhotoHeight);
}

bool AppPhotoController::RenderPhotoInto(plat::CameraComponent& camera, int width, int height,
                                         plat::RenderTarget& photo) {
  if (!FitsTheScreen(width, height)) return false;
  if (photo.Width() != kPhotoWidth || photo.Height() != kPhotoHeight) photo.Resize(kPhotoWidth, kPhotoHeight);
  if (!RenderScreenRectangle(camera, width, height, photo)) return false;
  const plat::Color32 white{255, 255, 255, 255};
  // The border is painted over the picture's outer pixels, not added around it, so the photo keeps
  // its fixed size. MakePhotoPictureInto does the same, and the two routes must stay alike.
  photo.Fill({0, 0, kPhotoWidth, kPhotoBorder}, white);
  photo.Fill({0, kPhotoHeight - kPhotoBorder, kPhotoWidth, kPhotoBorder}, white);
  photo.Fill({0, 0, kPhotoBorder, kPhotoHeight}, white);
  photo.Fill({kPhotoWidth - kPhotoBorder, 0, kPhotoBorder, kPhotoHeight}, white);
  return true;
}

plat::Image AppPhotoController::MakePhotoPicture(const plat::Image& framed) {
  plat::Image photo(kPhotoWidth, kPhotoHeight, plat::PixelFormat::RGB8);
  MakePhotoPictureInto(framed, photo);
  return photo;
}

void AppPhotoController::MakePhotoPictureInto(const plat::Image& framed, plat::Image& photo) {
  // A picture of the right size and format is reused as it is; any other is replaced.
  if (photo.Width() != kPhotoWidth || photo.Height() != kPhotoHeight || photo.Format() != plat::PixelFormat::RGB8)
    photo = plat::Image(kPhotoWidth, kPhotoHeight, plat::PixelFormat::RGB8);
  // One band on the calling thread: the vector kernels scale the picture in a fraction of a
  // millisecond, less than starting a thread per core would cost on every shot.
  const bool isScaled = plat::ImageResize::BilinearInto(
      framed.Format() == plat::PixelFormat::RGB8 ? framed : framed.ConvertedTo(plat::PixelFormat::RGB8), photo, 1);
  if (!isScaled) {
    // The picture is reused from shot to shot: emptying it keeps a failed scaling from leaving the
    // previous photo's pixels in it.
    photo = {};
    return;
  }
  const plat::Color32 white{255, 255, 255, 255};
  photo.FillRect(0, 0, kPhotoWidth, kPhotoBorder, white);
  photo.FillRect(0, kPhotoHeight - kPhotoBorder, kPhotoWidth, kPhotoBorder, white);
  photo.FillRect(0, 0, kPhotoBorder, kPhotoHeight, white);
  photo.FillRect(kPhotoWidth - kPhotoBorder, 0, kPhotoBorder, kPhotoHeight, white);
}

namespace {

bool WritePhotoBytes(std::span<const std::uint8_t> bytes, const std::string& path, std::string& error) {
  if (bytes.empty()) {
    error = "JPEG encoding failed";
    return false;
  }
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  // Creates the folder when it is missing. For a bare file name this is skipped and the error code
  // stays clear.
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  if (ec) {
    error = ec.message();
    return false;
  }
  // A fresh ".tmp" (never through a link left at that name), then the photo's own name taken
  // only when it is free: a photo already there is never replaced.
  const std::string tmp = path + ".tmp";
  if (!plat::WriteFreshFile(tmp, bytes.data(), bytes.size(), &error)) return false;
  int code = 0;
  // The bytes are complete before the file takes its final name, so an interrupted write does not
  // leave half a photo under that name.
  if (!plat::RenameExclusively(tmp, path, &code)) {
    error = code == EEXIST ? std::string("a file of that name is already there") : std::strerror(code);
    (void)plat::RemoveFile(tmp);
    return false;
  }
  return true;
}

}  // namespace

bool AppPhotoController::WritePhoto(const plat::Image& photo, const std::string& path, std::string& error) {
  // The encoded bytes belong to the shared encoder, so they are written out at once, before
  // another photo is encoded.
  return WritePhotoBytes(PhotoEncoder().Encode(photo, plat::JpegCodec::kPhotoQuality), path, error);
}

bool AppPhotoController::WritePhoto(const plat::RenderTarget& photo, const std::string& path, std::string& error) {
  // An empty target has no first row to point to, so the encoder is given null. Otherwise the rows
  // are passed as contiguous, each one width times the size of a Color32.
  const auto* pixels = photo.Empty() ? nullptr : reinterpret_cast<const std::uint8_t*>(photo.Row(0));
  return WritePhotoBytes(PhotoEncoder().Encode(pixels, photo.Width(), photo.Height(),
                                               static_cast<std::size_t>(photo.Width()) * sizeof(plat::Color32),
                                               plat::PixelFormat::RGBA8, plat::JpegCodec::kPhotoQuality),
                         path, error);
}

// ---- the overlay builder -----------------------------------------------------------------

void AppPhotoController::BuildGameCamera(plat::Object* overlay) {
  CibleController::SetCreationHook(&PhotoTarget::AddTo);
  plat::Canvas* canvas = scene_layout::MakeCanvas(overlay, kCameraCanvasOrder);

  auto place = [](plat::Object* o, plat::Vector2 anchor, plat::Vector2 pivot, plat::Vector2 position, plat::Vector2 size) {
    plat::RectTransform* r = RectOf(o);
    // Both anchors are the same point, so the size delta is the element's actual size and the
    // position is its offset from that point.
    r->SetAnchors(anchor, anchor);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
  };
  auto image = [&](const std::string& name, plat::Object* parent, plat::Color color) {
    plat::Object* o = plat::Object::Create(name, parent);
    auto* i = o->AddComponent<plat::UiImage>();
    i->color = color;
    // The overlay's pictures let touches through by default; the opening handler turns this on for
    // the frame alone.
    i->raycastTarget = false;
    return i;
  };

  // The frame fills the reference screen; the pad is authored for a 577-unit frame.
  plat::UiImage* frame = image("Objectif", overlay, {1, 1, 1, 0});
  place(&frame->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0},
        {scene_layout::kReferenceWidth, scene_layout::kReferenceHeight});
  plat::UiImage* pad = image("Pad", overlay, {1, 1, 1, 0});
  pad->GetObject().SetTag(PhotoTarget::kObjectifTag);
  place(&pad->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {560, 360});
  // The viewfinder's corners around the framed area (over the flash); none without its picture.
  if (std::shared_ptr<const plat::Sprite> corners = scene_layout::Picture("viewfinder")) {
    plat::UiImage* viewfinder = image("Viseur", &pad->GetObject(), {1, 1, 1, 1});
    viewfinder->sprite = std::move(corners);
    plat::RectTransform* r = RectOf(&viewfinder->GetObject());
    // Stretched over its parent with no size of its own, the viewfinder follows the pad's size and
    // scale.
    r->SetAnchors({0, 0}, {1, 1});
    r->SetSizeDelta({0, 0});
  } else {
    plat::Log::Warning("Attention: AppPhotoController: pas d'image de viseur, le cadre reste sans coins");
  }

  std::array<plat::RectTransform*, 4> bars{};
  // Left, right, top, bottom: updateBlackBackground relies on this order to choose its pair. The
  // anchor is also the pivot, so each bar grows inwards from its edge of the screen; all start
  // with no size until the layout.
  const plat::Vector2 anchors[4] = {{0, 0.5f}, {1, 0.5f}, {0.5f, 1}, {0.5f, 0}};
  for (int i = 0; i < 4; ++i) {
    plat::UiImage* bar = image("Bar" + std::to_string(i), overlay, {0, 0, 0, 1});
    place(&bar->GetObject(), anchors[i], anchors[i], {0, 0}, {0, 0});
    bars[i] = RectOf(&bar->GetObject());
  }

  // The names of this button and the next are the strings the tutorial raises on OnBtBlink;
  // renaming one here means changing it there too.
  plat::Button* shutter = scene_layout::MakeButton(overlay, "BtDeclencheur", "bt_shutter", {0.5f, 0.5f}, {340, -90}, {110, 110});
  plat::Button* quit = scene_layout::MakeButton(overlay, "BtQuitterAppPhoto", "bt_close", {0.5f, 0.5f}, {340, 140}, {80, 80});
  plat::Button* zoomPlus = scene_layout::MakeButton(overlay, "BtZoomPlus", "bt_next", {0.5f, 0.5f}, {-340, 60}, {80, 80});
  plat::Button* zoomMoins = scene_layout::MakeButton(overlay, "BtZoomMoins", "bt_previous", {0.5f, 0.5f}, {-340, -60}, {80, 80});
  shutter->GetObject().AddComponent<BlinkOnEvent>();
  quit->GetObject().AddComponent<BlinkOnEvent>();

  plat::Object* guideObject = plat::Object::Create("SunnyAppPhoto", overlay);
  place(guideObject, {0, 0}, {0.5f, 0.5f}, {420, 380}, {420, 420});
  guideObject->AddComponent<plat::UiImage>()->raycastTarget = false;
  // The camera's own guide speaks the tutorial with the game guide's animation.
  auto* guide = guideObject->AddComponentWith<SunnyController>(
      [](SunnyController& s) { s.animDefinition = GameSceneBuilder::GuideDefinition(); });
  plat::UiImage* arrow = image("FlecheAide", overlay, {1, 1, 1, 1});
  arrow->sprite = scene_layout::Picture("bt_previous");
  place(&arrow->GetObject(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {200, 200});

  plat::AudioClipProvider& sounds = plat::Assets::Sounds();
  // The fields are filled in the initialiser because Awake already uses the pad, the guide and the
  // arrow.
  AppPhotoController* controller = overlay->AddComponentWith<AppPhotoController>([&](AppPhotoController& c) {
    c._canvas = canvas;
    c._objectif = frame;
    c._padGO = &pad->GetObject();
    c._arrRectTransformForBackground = bars;
    c._arrBtGO = {&shutter->GetObject(), &quit->GetObject(), &zoomPlus->GetObject(), &zoomMoins->GetObject()};
    c._btZoomPlusGO = &zoomPlus->GetObject();
    c._btZoomMoinsGO = &zoomMoins->GetObject();
    c._sonZoom = sounds.Get("sfx_zoom");
    c._sonClick = sounds.Get("sfx_shutter");
    c._sunnyController = guide;
    c._flecheAideGO = &arrow->GetObject();
    // The game's world content is 1536 reference units high.
    c._hauteurZone = scene_layout::kReferenceHeight;
  });
  // The click handler holds a reference that can expire, not a bare pointer: a click after the
  // controller is gone does nothing.
  plat::Ref<AppPhotoController> ref = controller->RefAs<AppPhotoController>();
  shutter->onClick.Add(controller, [ref] {
    if (AppPhotoController* c = ref.Get()) c->btPhotoClick();
  });
  std::shared_ptr<BoolGameEvent> toggle = SOManager::Channel<BoolGameEvent>("OnToggleAppPhotoOnOff");
  // Quitting goes through the channel instead of hiding the camera directly, so that every
  // listener learns of it, this controller included.
  quit->onClick.Add(controller, [toggle] {
    if (toggle) toggle->Raise(false);
  });
}
