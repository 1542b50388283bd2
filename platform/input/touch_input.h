#pragma once
// TouchInput: the fingers of one runtime: injected down / move / up reports, the taps and
// swipes recognised from them, and the selection, dragging and dropping of items under a
// finger. Depends on Finger, InputEvent, PointerTarget, the renderer's Camera (screen to
// world) and the runtime (a frame system at FramePhase::Input).
//
// Reports queue up and are handled at the next frame's input phase, in the order given.
// Thresholds (TouchSettings): a finger lifted at most 0.25 s after it went down and at most
// 20 px from where it went down is a tap; one lifted at most 0.5 s after it went down and at
// least 50 px away is a swipe (its direction is the dominant axis). Nothing else is either.
//
// Order of one frame: for each report in turn, down: finger-down handlers, then the topmost
// enabled Selectable under it is selected; move: the selected item's Draggable follows the
// finger (dragged); up: finger-up handlers, tap or swipe handlers, then for a dragged item
// released over a DropTarget the item's dropped-on and the target's received, then the
// item's deselected. After all reports, the finger-update handlers for every finger still
// down. Every handler of a tap hears every tap: several objects under one finger each see it.

#include <optional>
#include <vector>

#include "platform/input/finger.h"
#include "platform/input/input_event.h"
#include "platform/render/camera.h"
#include "platform/runtime/object.h"

namespace plat {

class Runtime;
class Selectable;

struct TouchSettings {
  double tapMaxSeconds = 0.25;
  float tapMaxPixels = 20.0f;
  double swipeMaxSeconds = 0.5;
  float swipeMinPixels = 50.0f;
};

class TouchInput {
 public:
  explicit TouchInput(Runtime& runtime);
  // The current runtime's touch input; null (logged) without a runtime.
  static TouchInput* Current();

  // ---- reports (from the window, or from tests) ----
  void FingerDown(int index, Vector2 screen);
  void FingerMove(int index, Vector2 screen);
  void FingerUp(int index, Vector2 screen);
  // Down, then up at the same place: one tap at the next frame.
  void Tap(Vector2 screen, int index = 0);

  // ---- recognised events ----
  InputEvent<const Finger&> fingerDown;
  InputEvent<const Finger&> fingerUpdate;
  InputEvent<const Finger&> fingerUp;
  InputEvent<const Finger&> fingerTap;
  InputEvent<const Finger&, Vector2> fingerSwipe;  // the finger and its movement in pixels

  TouchSettings& Settings() { return _settings; }
  const std::vector<Finger>& Fingers() const { return _fingers; }

  // The camera that maps screen pixels to world units for world objects. Without one, a pixel
  // is a world unit (the interface's overlay space).
  void SetCamera(const Camera& camera) { _camera = camera; }
  void ClearCamera() { _camera.reset(); }
  const std::optional<Camera>& WorldCamera() const { return _camera; }
  Vector2 ScreenToWorld(Vector2 screen) const;

  // Every object under the screen point that has a PointerTarget, topmost first.
  std::vector<Object*> ObjectsAt(Vector2 screen) const;

  void RunFrame();

 private:
  enum class ReportKind { Down, Move, Up };
  struct Report {
    ReportKind kind;
    int index;
    Vector2 screen;
  };
  struct Held {
    int index;
    Ref<Selectable> item;
    Vector2 lastScreen;
    bool moved = false;
  };

  void Handle(const Report& report);
  Finger* FindFinger(int index);
  void Select(Finger& finger);
  void Release(const Finger& finger);
  void Drag(const Finger& finger);

  Runtime& _runtime;
  TouchSettings _settings;
  std::optional<Camera> _camera;
  std::vector<Report> _reports;
  std::vector<Finger> _fingers;
  std::vector<Held> _held;
};

}  // namespace plat
