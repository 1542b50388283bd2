/*
 * A routine started in OnEnable lays the text out, computes the bend and hands it to the label,
 * then sleeps until something changes. Warp and Placements run the same formulas over the same
 * visible characters, one giving corners and the other lift and angle, so a change to one must be
 * made in the other. OnTextChanged wakes the routine through hasTextChanged, except for the
 * notification the routine causes itself.
 */
#include "frame/screen/curved_text.h"

#include <cmath>

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/text/text_layout.h"
#include "platform/ui/text_label.h"

namespace {

constexpr float kStep = 0.0001f;
constexpr float kPi = 3.14159265358979f;

}  // namespace

AnimationCurve CurvedText::CopyAnimationCurve(const AnimationCurve& curve) {
  // Only the keys are carried over; the copy's wrap modes are the default Once.
  AnimationCurve copy(curve.Keys());
  return copy;
}

std::vector<CurvedText::Quad> CurvedText::Warp(const plat::TextLayout& layout, const AnimationCurve& curve,
                                               float curveScale) {
  std::vector<Quad> out;
  const plat::Rect bounds = layout.InkBounds();
  const float minX = bounds.x;
  const float maxX = bounds.XMax();
  const float span = maxX - minX;
  for (const plat::GlyphQuad& glyph : layout.glyphs) {
    if (!glyph.visible) continue;
    const plat::Rect& q = glyph.quad;
    const plat::Vector3 mid{(q.x + q.XMax()) * 0.5f, glyph.baseline, 0};
    // A text of no width has nowhere to spread along the curve: every character takes its start.
    const float x0 = span > 0 ? (mid.x - minX) / span : 0.0f;
    const float y0 = curve.Evaluate(x0) * curveScale;
    const float y1 = curve.Evaluate(x0 + kStep) * curveScale;
    // The tangent is taken over a tiny step along the curve. For a span of 100, tx is 0.0001 * 100
    // = 0.01; where the curve rises by 8 per unit at scale 1, ty is about 0.0008.
    const float tx = minX + (x0 + kStep) * span - mid.x;
    const float ty = y1 - y0;
    const float length = std::sqrt(tx * tx + ty * ty);
    float angle = 0;
    if (length >= 0.00001f) {
      // Rounding can push the ratio just past 1, where acos would return NaN.
      const float cosine = std::fmax(-1.0f, std::fmin(1.0f, tx / length));
      angle = std::acos(cosine) * 180.0f / kPi;
    }
    // acos gives only the size of the angle, so the sign of ty picks the direction: a rise of 4.6
    // degrees stays 4.6, the same fall becomes 355.4. A level stretch gives 360, which is a full
    // turn and leaves the character upright.
    if (!(ty > 0)) angle = 360.0f - angle;
    const float radians = angle * kPi / 180.0f;
    const float c = std::cos(radians);
    const float s = std::sin(radians);
    const plat::Vector3 corners[4] = {{q.x, q.y, 0}, {q.x, q.YMax(), 0}, {q.XMax(), q.YMax(), 0}, {q.XMax(), q.y, 0}};
    Quad quad;
    for (int i = 0; i < 4; ++i) {
      const float x = corners[i].x - mid.x;
      const float y = corners[i].y - mid.y;
      // Corners are relative to the baseline midpoint while turning; adding it back together with
      // y0 then lifts the character onto the curve.
      quad[i] = {x * c - y * s + mid.x, x * s + y * c + y0 + mid.y, 0};
    }
    out.push_back(quad);
  }
  return out;
}

std::vector<plat::TextLabel::CharacterPlacement> CurvedText::Placements(const plat::TextLayout& layout,
                                                                        const AnimationCurve& curve, float curveScale) {
  std::vector<plat::TextLabel::CharacterPlacement> out;
  const plat::Rect bounds = layout.InkBounds();
  const float minX = bounds.x;
  const float span = bounds.XMax() - minX;
  for (const plat::GlyphQuad& glyph : layout.glyphs) {
    if (!glyph.visible) continue;
    const float midX = (glyph.quad.x + glyph.quad.XMax()) * 0.5f;
    const float x0 = span > 0 ? (midX - minX) / span : 0.0f;
    const float y0 = curve.Evaluate(x0) * curveScale;
    const float y1 = curve.Evaluate(x0 + kStep) * curveScale;
    const float tx = minX + (x0 + kStep) * span - midX;
    const float ty = y1 - y0;
    const float length = std::sqrt(tx * tx + ty * ty);
    float angle = 0;
    if (length >= 0.00001f) angle = std::acos(std::fmax(-1.0f, std::fmin(1.0f, tx / length))) * 180.0f / kPi;
    if (!(ty > 0)) angle = 360.0f - angle;
    out.push_back({y0, angle});
  }
  return out;
}

void CurvedText::OnTextChanged(const plat::Component* changed) {
  // The flag swallows exactly one notification, whichever component it names.
  if (_isForceMeshUpdate) {
    _isForceMeshUpdate = false;
    return;
  }
  if (changed && changed == m_TextComponent) hasTextChanged = true;
}

void CurvedText::Awake() {
  if (!m_TextComponent) m_TextComponent = GetObject().GetComponent<plat::TextLabel>();
  if (!m_TextComponent) plat::Log::Error("CurvedText: no text on " + GetObject().Name());
}

void CurvedText::OnEnable() {
  if (m_TextComponent) _routine = StartRoutine(WarpText());
}

void CurvedText::OnDisable() {
  StopRoutine(_routine);
  // Drawn flat again.
  if (m_TextComponent) m_TextComponent->characterPlacements.clear();
}

plat::Routine CurvedText::WarpText() {
  VertexCurve.preWrapMode = CurveWrapMode::Once;
  VertexCurve.postWrapMode = CurveWrapMode::Once;
  // Forces a first pass on every enable: OnDisable cleared the placements, and an unchanged text
  // alone would not trigger a rebuild.
  _propertiesChanged = true;
  const auto changed = [this] {
    // Comparing with _warpedText also catches a text that was assigned without any notification.
    return _propertiesChanged || hasTextChanged || (m_TextComponent && m_TextComponent->text != _warpedText);
  };
  while (true) {
    if (!changed()) {
      co_await plat::WaitUntil(changed);
    }
    // Cleared before the layout is read, so a change marked during the later wait is still seen on
    // the next pass.
    hasTextChanged = false;
    _propertiesChanged = false;
    if (!m_TextComponent) co_return;
    // Raised so that the OnTextChanged call below clears it instead of setting hasTextChanged,
    // which would make the loop rebuild endlessly.
    _isForceMeshUpdate = true;
    const plat::TextLayout layout = m_TextComponent->Layout();
    _warpedText = m_TextComponent->text;
    OnTextChanged(m_TextComponent);  // the rebuild's own notification
    bool anyCharacter = false;
    for (const plat::GlyphQuad& glyph : layout.glyphs) anyCharacter = anyCharacter || glyph.visible;
    if (!anyCharacter) {
      _warped.clear();
      m_TextComponent->characterPlacements.clear();
      // Skipping the delay does not spin: both flags are down and _warpedText is current, so the
      // loop suspends in WaitUntil.
      continue;
    }
    _warped = Warp(layout, VertexCurve, CurveScale);
    // The label draws each character where the bent quad puts it.
    m_TextComponent->characterPlacements = Placements(layout, VertexCurve, CurveScale);
    co_await plat::WaitForSeconds(0.01);
  }
}
