#pragma once
// CurvedText: bends a text along a curve, each character standing on the curve and turned to
// follow its slope. Depends on the interface's TextLabel (its layout), AnimationCurve and the
// runtime's routines.
//
// While enabled a routine watches the text; when it changed (or hasTextChanged is set) it
// rebuilds the bent vertices, then waits 0.01 s. The bent quads are kept in WarpedVertices();
// the label draws each character lifted and turned as they say (its characterPlacements),
// and flat again once the component is disabled.
//
// Per visible character, with minX..maxX the text's ink bounds and m the midpoint of the
// character's baseline: x0 = (m.x - minX) / (maxX - minX), y0 = curve(x0) x CurveScale; the
// vertices are turned about m by the curve's slope angle and lifted by y0.

#include <array>
#include <string>
#include <vector>

#include "frame/screen/animation_curve.h"
#include "platform/runtime/component.h"
#include "platform/runtime/math.h"
#include "platform/runtime/routine.h"

#include "platform/ui/text_label.h"

class CurvedText : public plat::Component {
 public:
  // Bottom-left, top-left, top-right, bottom-right of one character.
  using Quad = std::array<plat::Vector3, 4>;

  plat::TextLabel* m_TextComponent = nullptr;
  AnimationCurve VertexCurve{{{0, 0}, {0.25f, 2}, {0.5f, 0}, {0.75f, 2}, {1, 0}}};
  float CurveScale = 1;
  bool hasTextChanged = false;
  bool _isForceMeshUpdate = false;

  static AnimationCurve CopyAnimationCurve(const AnimationCurve& curve);

  // The bent quads of the visible characters of a layout, in the layout's units.
  static std::vector<Quad> Warp(const plat::TextLayout& layout, const AnimationCurve& curve, float curveScale);

  // Per visible character: its lift (y0) and its angle, the same as Warp's.
  static std::vector<plat::TextLabel::CharacterPlacement> Placements(const plat::TextLayout& layout,
                                                                     const AnimationCurve& curve, float curveScale);

  const std::vector<Quad>& WarpedVertices() const { return _warped; }

  // The text-changed notification: a change that is not the component's own marks the text.
  void OnTextChanged(const plat::Component* changed);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  plat::Routine WarpText();

  plat::RoutineHandle _routine;
  std::vector<Quad> _warped;
  std::string _warpedText;
  bool _propertiesChanged = false;
};
