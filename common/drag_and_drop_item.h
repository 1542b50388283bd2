#pragma once
// DragAndDropItem: the payload of the drag-and-drop channels: the object dragged and the object
// it was dropped on, either of which may be none. Depends on the runtime's object references.
//
// Carried on the bus as one shared record, never copied. Each raiser gives the pair its own
// meaning: a jigsaw piece sends (piece, none) when picked up and (none, none) when released;
// an album tile sends (tile, none) when released over nothing and (tile, target) when dropped
// on a slot or another tile; a language flag sends (flag, none) when released without having
// moved and (flag, target) when dropped on another flag.

#include "platform/runtime/object.h"

class DragAndDropItem {
 public:
  DragAndDropItem(plat::ObjectRef drag, plat::ObjectRef drop) : dragGO(std::move(drag)), dropGO(std::move(drop)) {}

  // The object being dragged or released (none: empty).
  plat::ObjectRef dragGO;
  // The object it was dropped on (none: empty).
  plat::ObjectRef dropGO;
};
