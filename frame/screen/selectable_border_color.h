#pragma once
// SelectableBorderColor: colours a border image by whether its item is held by a finger, and
// draws the held item over its siblings. Depends on touch input's Selectable (which it is) and
// the interface's UiImage (the border).

#include "platform/image/color.h"
#include "platform/input/selectable.h"

namespace plat {
class UiImage;
}

class SelectableBorderColor : public plat::Selectable {
 public:
  plat::UiImage* _borderImage = nullptr;
  plat::Color defaultColor{1, 1, 1, 1};
  plat::Color selectedColor{0, 1, 0, 1};

  plat::Color DefaultColor() const { return defaultColor; }
  void SetDefaultColor(plat::Color color);
  plat::Color SelectedColor() const { return selectedColor; }
  void SetSelectedColor(plat::Color color);

  // The border takes selectedColor while selected, else defaultColor.
  void UpdateColor();

  // Touch input's callbacks: recolour, then move to the end (selected, drawn on top) or the
  // start (deselected) of the siblings.
  void OnSelected() override;
  void OnDeselected() override;
};
