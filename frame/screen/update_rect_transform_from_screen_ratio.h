#pragma once
// UpdateRectTransformFromScreenRatio: picks its element's width by the screen's aspect ratio at
// the first frame. Depends on the interface's RectTransform and Screen.
//
// r = screen width / screen height; the first entry whose ratio is at least r, or is 0 (any),
// gives the width, set with the element's current anchors. No such entry: unchanged.

#include <vector>

#include "platform/runtime/component.h"

struct UpdateRectTransformFromScreenRatioValues {
  float ratio = 0;  // the highest aspect ratio served; 0 = any
  float width = 0;
  float height = 0;  // authored, not used
};

class UpdateRectTransformFromScreenRatio : public plat::Component {
 public:
  std::vector<UpdateRectTransformFromScreenRatioValues> _valuesForEachRatio;

 protected:
  void Start() override;
};
