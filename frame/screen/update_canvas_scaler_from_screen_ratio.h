#pragma once
// UpdateCanvasScalerFromScreenRatio: picks the canvas scaler's width-or-height match by the
// screen's aspect ratio at the first frame. Depends on the interface's CanvasScaler and Screen.
//
// r = the longer screen side / the shorter; the first entry whose ratio is at least r, or is 0
// (any), gives the match. No such entry leaves the scaler as authored.

#include <vector>

#include "platform/runtime/component.h"

struct UpdateCanvasScaleScreenRatioValues {
  float ratio = 0;  // the highest aspect ratio served; 0 = any
  float matchWidthOrHeight = 0;
};

class UpdateCanvasScalerFromScreenRatio : public plat::Component {
 public:
  std::vector<UpdateCanvasScaleScreenRatioValues> _valuesForEachRatio;

 protected:
  void Start() override;
};
