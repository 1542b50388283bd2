#pragma once
// Draggable: makes a Selectable item follow the finger that holds it and report where it was
// dropped. Depends on InputEvent and the runtime's Component; touch input drives it.
//
// Switched off (disabled), the item can still be selected but does not move or drop.

#include "platform/input/input_event.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace plat {

class Object;

class Draggable : public Component {
 public:
  // After each move of the item, with the finger's movement in pixels.
  InputEvent<Vector2> dragged;
  // The item was released over that drop target's object.
  InputEvent<Object*> droppedOn;
  bool HasMoved() const { return _moved; }
  void SetMoved(bool moved) { _moved = moved; }

 private:
  bool _moved = false;
};

}  // namespace plat
