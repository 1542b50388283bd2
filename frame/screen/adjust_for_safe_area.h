#pragma once
// AdjustForSafeArea: moves an element anchored at the left or right screen edge out of a notch.
// Depends on the interface's RectTransform and the Screen's size and safe area.
//
// An element whose minimum horizontal anchor lies left of the safe area is put half its width
// inside the safe area's left edge; one whose maximum anchor lies right of it is put half its
// width inside the right edge (x measured leftwards from the right edge, as for an element
// anchored there). Any other element gets the position it had at creation back.

#include "platform/render/render_math.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"

namespace plat {
class RectTransform;
}

class AdjustForSafeArea : public plat::Component {
 public:
  plat::RectTransform* _rectTransform = nullptr;
  plat::Vector2 _initialAnchoredPosition;
  plat::Rect _lastSafeArea;

  void Adjust();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};
