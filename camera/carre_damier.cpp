/*
 * Shows and hides one square and the mark on it, either at once or through named tweens. Fades run
 * as value tweens on the square's own object, which send each new opacity back by event name to
 * the handlers registered in Awake, and these write it to the canvas groups. Scaling runs directly
 * on the mark's object. The flag isVisible changes when a transition is requested, not when it
 * ends. A completed fade of the square deactivates the whole object, and ShowCarre activates it
 * again.
 */
#include "camera/carre_damier.h"

#include <cmath>

#include "platform/runtime/object.h"
#include "platform/tween/tweener.h"
#include "platform/ui/canvas_group.h"

namespace {

constexpr float kPtInterroHideSeconds = 0.5f;
// The scale runs four times as long as the fade-in: the mark is fully opaque after 0.5 s, while
// its elastic growth goes on until 2 s.
constexpr float kPtInterroShowScaleSeconds = 2.0f;
constexpr float kPtInterroShowAlphaSeconds = 0.5f;
constexpr float kCarreHideSeconds = 1.0f;
// A written opacity this close to 0 counts as the end of the square's fade.
constexpr float kZeroTolerance = 1e-6f;

}  // namespace

void CarreDamier::Awake() {
  // These event names must match the "onupdate" strings given to ValueTo below, or the fades would
  // have no handler to write their opacity.
  On("ChangeCarreAlphaColor", ValueHandler([this](float value) { ChangeCarreAlphaColor(value); }));
  On("ChangeTextAlphaColor", ValueHandler([this](float value) { ChangeTextAlphaColor(value); }));
}

void CarreDamier::OnDisable() { StopOwnTweens(); }

plat::Object* CarreDamier::PtInterroObject() const {
  // Null when no canvas group is set for the mark; callers then skip the scaling.
  return _canvasGroupPtInterro != nullptr ? &_canvasGroupPtInterro->GetObject() : nullptr;
}

void CarreDamier::StopOwnTweens() {
  // The alpha tweens are started on this object and the scale tween on the mark, so each name is
  // tried on both.
  for (const char* name : {kAnimPtInterroAlpha, kAnimCarreAlpha, kAnimPtInterroScale}) {
    plat::Tweener::StopByName(&GetObject(), name);
    if (plat::Object* mark = PtInterroObject()) plat::Tweener::StopByName(mark, name);
  }
}

void CarreDamier::ShowCarre() {
  GetObject().SetActive(true);
  isVisible = true;
  if (_canvasGroupCarre != nullptr) _canvasGroupCarre->SetAlpha(1.0f);
  if (_canvasGroupPtInterro != nullptr) _canvasGroupPtInterro->SetAlpha(1.0f);
  // Undoes the zero scale that HidePtInterro leaves behind.
  if (plat::Object* mark = PtInterroObject()) mark->GetTransform().SetLocalScale({1, 1, 1});
}

void CarreDamier::HidePtInterro() {
  isVisible = false;
  if (plat::Object* mark = PtInterroObject()) {
    // The shrink starts from full size, whatever scale the mark had before.
    mark->GetTransform().SetLocalScale({1, 1, 1});
    plat::Tweener::ScaleTo(mark, plat::TweenArgs{{"name", kAnimPtInterroScale},
                                                 {"scale", plat::Vector3{0, 0, 0}},
                                                 {"time", kPtInterroHideSeconds},
                                                 {"easetype", "linear"}});
  }
  plat::Tweener::ValueTo(&GetObject(), plat::TweenArgs{{"name", kAnimPtInterroAlpha},
                                                       {"from", 1.0f},
                                                       {"to", 0.0f},
                                                       {"time", kPtInterroHideSeconds},
                                                       {"easetype", "linear"},
                                                       {"onupdate", "ChangeTextAlphaColor"},
                                                       {"onupdatetarget", &GetObject()}});
}

void CarreDamier::ShowPtInterro() {
  isVisible = true;
  if (plat::Object* mark = PtInterroObject()) {
    // Starting from zero gives the growth its full range, even if the mark was already at scale 1.
    mark->GetTransform().SetLocalScale({0, 0, 0});
    plat::Tweener::ScaleTo(mark, plat::TweenArgs{{"name", kAnimPtInterroScale},
                                                 {"scale", plat::Vector3{1, 1, 1}},
                                                 {"time", kPtInterroShowScaleSeconds},
                                                 {"easetype", "easeOutElastic"}});
  }
  plat::Tweener::ValueTo(&GetObject(), plat::TweenArgs{{"name", kAnimPtInterroAlpha},
                                                       {"from", 0.0f},
                                                       {"to", 1.0f},
                                                       {"time", kPtInterroShowAlphaSeconds},
                                                       {"easetype", "linear"},
                                                       {"onupdate", "ChangeTextAlphaColor"},
                                                       {"onupdatetarget", &GetObject()}});
}

void CarreDamier::HideCarre() {
  isVisible = false;
  plat::Tweener::ValueTo(&GetObject(), plat::TweenArgs{{"name", kAnimCarreAlpha},
                                                       {"from", 1.0f},
                                                       {"to", 0.0f},
                                                       {"time", kCarreHideSeconds},
                                                       {"easetype", "linear"},
                                                       {"onupdate", "ChangeCarreAlphaColor"},
                                                       {"onupdatetarget", &GetObject()}});
}

void CarreDamier::ChangeCarreAlphaColor(float value) {
  if (_canvasGroupCarre != nullptr) _canvasGroupCarre->SetAlpha(value);
  // Ends HideCarre: an opacity of 0.01 leaves the object active, 0 deactivates it. This happens
  // even without a canvas group for the square.
  if (std::fabs(value) <= kZeroTolerance) GetObject().SetActive(false);
}

void CarreDamier::ChangeTextAlphaColor(float value) {
  if (_canvasGroupPtInterro != nullptr) _canvasGroupPtInterro->SetAlpha(value);
}
