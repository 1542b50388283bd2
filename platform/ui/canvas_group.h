#pragma once
// CanvasGroup: opacity and touch switches for an element and everything under it. Depends on
// the runtime's Component and AlphaTarget (fades drive its alpha). Groups nest: the opacity
// an element is drawn with is the product of every group from it up to its canvas (stopping
// after a group that ignores its parents); one group that is not interactable or does not
// block touches is enough to switch that off below it.

#include "platform/runtime/component.h"
#include "platform/tween/alpha_target.h"

namespace plat {

class Object;

class CanvasGroup : public Component, public AlphaTarget {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  float Alpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = Clamp(a); }

  // Over the element's object and its parents.
  static float EffectiveAlpha(const Object& element);
  static bool IsInteractable(const Object& element);
  static bool BlocksRaycasts(const Object& element);

 private:
  static float Clamp(float a) { return a < 0 ? 0 : (a > 1 ? 1 : a); }
};

}  // namespace plat
