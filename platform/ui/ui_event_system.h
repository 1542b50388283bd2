#pragma once
// UiEventSystem: hands the fingers of touch input to the interface: finds the topmost graphic
// under a finger and the control above it that answers. Depends on TouchInput, Graphic,
// PointerHandler and the runtime; made by the first Canvas, one per runtime.
//
// A press goes to the nearest PointerHandler component from the graphic hit up its parents.
// Moving more than 10 px starts a drag, given to the nearest handler that takes drags (a
// scroll view around a button, say); a press that became a drag is not a click. A click is a
// lift over the graphic of the control that was pressed. Controls under a canvas group that
// is not interactable get nothing. The layout of every canvas is brought up to date at the
// render phase of each frame.

#include <vector>

#include "platform/runtime/object.h"

namespace plat {

class Runtime;
class Graphic;
struct Finger;

class UiEventSystem {
 public:
  static constexpr float kDragThreshold = 10.0f;

  explicit UiEventSystem(Runtime& runtime);
  static UiEventSystem* Current();

  // The topmost touch-taking graphic under a screen point, or null.
  Graphic* GraphicAt(Vector2 screen) const;
  void RunFrame();

 private:
  struct Press {
    int finger;
    Ref<Component> pressed;   // the handler that got the press
    Ref<Component> dragging;  // the handler taking the drag, once begun
    Vector2 pressPosition;
    Vector2 last;
    bool dragged = false;
  };
  void Down(const Finger& f);
  void Move(const Finger& f);
  void Up(const Finger& f);

  Runtime& _runtime;
  std::vector<Press> _presses;
};

}  // namespace plat
