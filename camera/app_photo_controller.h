#pragma once
// AppPhotoController: the game scene's camera: a full-screen overlay that frames the world
// through the pad, pans it by half the finger's movement, zooms it while a zoom button is
// held, and on the shutter takes the photo: detection of the framed targets, then (unless it
// is a quiz photo) the framed area rendered, scaled to 700 x 450 with a 10-pixel white
// border, written as "photo_<id>.jpg" (JPEG quality 90) into the profile's "snapshots/" and
// added to the world's album; the viewer then gets the SavePhoto and the camera closes. The
// first opening of a run explains it through the guide. Depends on PhotoTargetManager, the
// preference store and album paths, the audio manager, the guide, the run state, the event
// channels, touch input, the interface, the render system and the image codecs.
//
// Sections: authored fields; tuning; channel and buttons; state readers; photo file; the
// overlay builder; hooks.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/game_world_id.h"
#include "frame/core/game_event.h"
#include "platform/audio/audio_clip.h"
#include "platform/image/image.h"
#include "platform/input/finger.h"
#include "platform/runtime/component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/routine.h"
#include "profiles/save_photo.h"

class SunnyController;

namespace plat {
class CameraComponent;
class Canvas;
class RectTransform;
class RenderTarget;
class UiImage;
}  // namespace plat

class AppPhotoController : public plat::Component {
 public:
  static constexpr int kPhotoWidth = 700;
  static constexpr int kPhotoHeight = 450;
  static constexpr int kPhotoBorder = 10;
  // The pad and the buttons are authored for a frame of this height (canvas units).
  static constexpr float kAuthoredFrameHeight = 577.0f;

  // ---- authored fields ----
  // The overlay; enabled = camera shown.
  plat::Canvas* _canvas = nullptr;
  // The panorama's canvas: its horizontal scale, in camera-canvas units, enters the bounds.
  plat::ObjectRef _canvasContent;
  // The panorama content that panning moves (a RectTransform).
  plat::ObjectRef _contentViewport;
  // The viewport whose scale, relative to its scale when the camera woke, is the zoom.
  plat::ObjectRef _scrollRect;
  // The frame picture; its sprite's aspect ratio drives the layout.
  plat::UiImage* _objectif = nullptr;
  // The framed area (tagged "Objectif"), with the viewfinder's corners; its image flashes white
  // at the shutter.
  plat::Object* _padGO = nullptr;
  // Black bars: 0 and 1 at the sides, 2 and 3 at the top and bottom.
  std::array<plat::RectTransform*, 4> _arrRectTransformForBackground{};
  // Buttons that scale with the pad.
  std::vector<plat::Object*> _arrBtGO;
  plat::Object* _btZoomPlusGO = nullptr;
  plat::Object* _btZoomMoinsGO = nullptr;
  plat::AudioClipPtr _sonZoom;
  plat::AudioClipPtr _sonClick;
  SunnyController* _sunnyController = nullptr;
  plat::Object* _flecheAideGO = nullptr;

  // ---- tuning ----
  float _minScale = 1.0f;  // recomputed by the layout
  float _maxScale = 3.0f;
  float _speedScale = 0.02f;
  float _largeurZone = 3072.0f;
  float _hauteurZone = 640.0f;

  // ---- channel and buttons ----
  void OnToggleAppPhotoOnOff(bool isOpen);
  // The shutter.
  void btPhotoClick();

  // ---- state readers ----
  bool IsShown() const;
  bool IsBackgroundInit() const { return _isBackgroundInit; }
  bool IsTutoRunning() const { return _tutoCoroutine.IsRunning(); }
  int NbZonesEncours() const { return _nbZonesEncours; }
  float MinX() const { return _minX; }
  float MaxX() const { return _maxX; }
  float MinY() const { return _minY; }
  float MaxY() const { return _maxY; }
  float Zoom() const;
  const std::shared_ptr<SavePhoto>& CurrentPhoto() const { return _currentPhoto; }

  // ---- photo file ----
  // What the camera shows in the centred width x height screen rectangle (left at screen
  // width / 2 - width / 2, bottom likewise), as RGB8: only that rectangle is drawn, at the
  // screen's scale. Empty (logged) when it does not fit the screen.
  static plat::Image RenderFramedArea(plat::CameraComponent& camera, int width, int height);
  // The same into `framed` (RGB8), whose bytes are used again when it has the size; false
  // when the rectangle does not fit the screen.
  static bool RenderFramedAreaInto(plat::CameraComponent& camera, int width, int height, plat::Image& framed);
  // The framed picture scaled to 700 x 450 (RGB8) with the 10-pixel white border painted.
  static plat::Image MakePhotoPicture(const plat::Image& framed);
  // The same into `photo`, whose bytes are used again when it is already the photo's size.
  static void MakePhotoPictureInto(const plat::Image& framed, plat::Image& photo);
  // Whether the centred width x height rectangle is drawn straight at the photo's size rather
  // than drawn at its own and scaled: a camera on the whole screen, and each side within 1 %
  // of the photo's (the stretch no child could see).
  static bool IsDrawnAtPhotoSize(const plat::CameraComponent& camera, int width, int height);
  // The photo drawn straight into `photo` (resized to 700 x 450 when it is not): the camera's
  // view of the centred width x height screen rectangle fills it, the white border painted.
  // False (logged) when the rectangle does not fit the screen.
  static bool RenderPhotoInto(plat::CameraComponent& camera, int width, int height, plat::RenderTarget& photo);
  // Encodes (JPEG quality 90), writes a fresh path + ".tmp" and gives it the name path only
  // when no file has it (an existing photo is never replaced). False with the failure's
  // message in `error`. The encoder and its bytes are kept from photo to photo (main thread).
  static bool WritePhoto(const plat::Image& photo, const std::string& path, std::string& error);
  // The same from a target's pixels as they lie (the alpha byte skipped by the encoder).
  static bool WritePhoto(const plat::RenderTarget& photo, const std::string& path, std::string& error);

  // ---- the overlay builder ----
  // Lays out the game scene's camera in `overlay` (an inactive overlay object) and makes
  // every target of the game carry its PhotoTarget.
  static void BuildGameCamera(plat::Object* overlay);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  plat::Routine updateBlackBackground();
  void UpdateMinMaxScroll();
  void UpdatePositionScroll(plat::Vector2 p);
  void SetZoom(float z);
  float ContentCanvasScale() const;
  plat::RectTransform* ContentRect() const;
  void FindGameObjects();
  void Hide();
  void StopSunnyAide();
  plat::Routine SunnyAide();
  plat::Routine takePhoto();
  plat::Routine TakePhoto();
  // Whether the photo was kept: its file written and its album record saved.
  bool SaveFramedPicture(int width, int height);
  void OnFingerDown(const plat::Finger& finger);
  void OnFingerUpdate(const plat::Finger& finger);
  void OnFingerUp(const plat::Finger& finger);
  static bool IsTouchWithinImageBounds(plat::RectTransform* rect, plat::Vector2 screen);
  void SetPadColor(float alpha);

  bool _isBackgroundInit = false;
  int _nbZonesEncours = 1;
  GameWorldID _currentGameWorldID = GameWorldID::None;
  plat::RoutineHandle _tutoCoroutine;
  bool _isTouchPad = false;
  bool _isTouchZoomPlus = false;
  bool _isTouchZoomMoins = false;
  float _minX = 0, _maxX = 0, _minY = 0, _maxY = 0;
  float _demiLargeurPad = 0;
  float _demiHauteurPad = 0;
  plat::Vector3 _scaleContent{1, 1, 1};
  plat::Vector2 _bakPosition;
  bool _isSoundZoomEncours = false;
  bool _isPhotoReady = true;
  // The shutter's shot from the press to the viewer being shown.
  plat::RoutineHandle _shotCoroutine;
  // The last shot was kept (a quiz shot always is: it keeps no file).
  bool _isPhotoKept = true;
  std::shared_ptr<SavePhoto> _currentPhoto;
  // The viewport's scale at zoom 1.
  plat::Vector3 _baseViewportScale{1, 1, 1};
  bool _hasBaseViewportScale = false;
  plat::RectTransform* _padRect = nullptr;
  plat::RectTransform* _zoomPlusRect = nullptr;
  plat::RectTransform* _zoomMoinsRect = nullptr;
  plat::UiImage* _padImage = nullptr;
  std::shared_ptr<BoolGameEvent> _OnToggleAppPhotoOnOff;
  std::shared_ptr<SavePhotoGameEvent> _OnToggleDisplayPhotoOnOff;
  std::shared_ptr<StringGameEvent> _OnBtBlink;
  int _downHandler = 0, _updateHandler = 0, _upHandler = 0;
  bool _isSubscribed = false;
};
