#pragma once
// A runtime with one overlay canvas scaled from a 1024 x 768 reference, and helpers to add
// elements under it.

#include <gtest/gtest.h>

#include <string>

#include "platform/input/touch_input.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace testsupport {

class UiFixture : public ::testing::Test {
 protected:
  UiFixture() {
    plat::Screen::Set(1024, 768);
    root = rt.CreateObject("canvas");
    canvas = root->AddComponent<plat::Canvas>();
    scaler = root->AddComponent<plat::CanvasScaler>();
    scaler->referenceResolution = {1024, 768};
    scaler->matchWidthOrHeight = 1;
  }
  ~UiFixture() override { plat::Screen::Reset(); }

  // An element with a rectangle of the given anchors, pivot, size and anchored position.
  template <class T = plat::RectTransform>
  T* Element(const std::string& name, plat::Object* parent, plat::Vector2 anchorMin,
             plat::Vector2 anchorMax, plat::Vector2 pivot, plat::Vector2 size,
             plat::Vector2 position) {
    plat::Object* o = rt.CreateObject(name, parent);
    auto* r = o->AddComponent<plat::RectTransform>();
    r->SetAnchors(anchorMin, anchorMax);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(position);
    if constexpr (std::is_same_v<T, plat::RectTransform>)
      return r;
    else
      return o->AddComponent<T>();
  }

  plat::Runtime rt;
  plat::Object* root = nullptr;
  plat::Canvas* canvas = nullptr;
  plat::CanvasScaler* scaler = nullptr;
};

}  // namespace testsupport
