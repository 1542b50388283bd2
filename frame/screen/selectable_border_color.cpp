/*
 * Recomputes the border colour after each change of colour or selection, through UpdateColor.
 */
#include "frame/screen/selectable_border_color.h"

#include "platform/runtime/object.h"
#include "platform/ui/ui_image.h"

void SelectableBorderColor::SetDefaultColor(plat::Color color) {
  defaultColor = color;
  UpdateColor();
}

void SelectableBorderColor::SetSelectedColor(plat::Color color) {
  selectedColor = color;
  UpdateColor();
}

void SelectableBorderColor::UpdateColor() {
  // Without a border the colours are still stored and the siblings still reordered.
  if (!_borderImage) return;
  _borderImage->color = IsSelected() ? selectedColor : defaultColor;
}

void SelectableBorderColor::OnSelected() {
  // UpdateColor asks IsSelected(), so the new state must be set before this callback runs.
  UpdateColor();
  GetObject().SetAsLastSibling();
}

void SelectableBorderColor::OnDeselected() {
  UpdateColor();
  GetObject().SetAsFirstSibling();
}
