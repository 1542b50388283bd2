#pragma once
// Selectable: an item a finger can take hold of: selected when a finger goes down on it (it
// must be the topmost selectable there), deselected when that finger lifts. Depends on
// InputEvent and the runtime's Component; needs a PointerTarget (a Collider2D, or an
// interface graphic) on its object to be found.
//
// Derived items override OnSelected / OnDeselected; others listen to the events. The virtual
// call comes first, then the event.

#include "platform/input/input_event.h"
#include "platform/runtime/component.h"

namespace plat {

class Selectable : public Component {
 public:
  bool IsSelected() const { return _selected; }

  InputEvent<Selectable&> selected;
  InputEvent<Selectable&> deselected;

  // Called by touch input.
  void Select();
  void Deselect();

 protected:
  virtual void OnSelected() {}
  virtual void OnDeselected() {}
  void OnDisable() override;

 private:
  bool _selected = false;
};

}  // namespace plat
