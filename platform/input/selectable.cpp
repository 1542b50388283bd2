#include "platform/input/selectable.h"

namespace plat {

void Selectable::Select() {
  if (_selected) return;
  _selected = true;
  OnSelected();
  selected.Raise(*this);
}

void Selectable::Deselect() {
  if (!_selected) return;
  _selected = false;
  OnDeselected();
  deselected.Raise(*this);
}

// A disabled item lets go at once; the finger that held it no longer drags it.
void Selectable::OnDisable() { Deselect(); }

}  // namespace plat
