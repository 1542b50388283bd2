#pragma once
// DropTarget: marks an object that dragged items can be dropped on. Depends on InputEvent and
// the runtime's Component; needs a PointerTarget on its object. Disabled, it takes no drops.

#include "platform/input/input_event.h"
#include "platform/runtime/component.h"

namespace plat {

class Object;

class DropTarget : public Component {
 public:
  // The dragged item's object, after the item's own dropped-on.
  InputEvent<Object*> received;
};

}  // namespace plat
