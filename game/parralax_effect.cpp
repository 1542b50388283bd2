/*
 * Shifts a background layer sideways from its starting x by a fixed fraction of a reference
 * layer's world x. Awake finds the scroll content and the canvas, Start records the resting x, and
 * Update recomputes the fraction and the position when the scroll or the reference has changed.
 * Without a content or a reference layer the layer stays put.
 */
#include "game/parralax_effect.h"

#include <cmath>

#include "platform/runtime/log.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"

namespace {

// Half the width of the three-zone world.
constexpr float kHalfWorldWidth = 4608.0f;
// The largest shift of the far background ("Bg") and of any other layer.
constexpr float kDecalBackground = -920.0f;
constexpr float kDecalOther = 410.0f;

}  // namespace

void ParralaxEffect::Awake() {
  plat::Object* parent = GetObject().Parent();
  plat::Object* content = parent ? parent->Parent() : nullptr;
  if (content != nullptr)
    _contentTransform = content->GetRef();
  else
    plat::Log::Warning("Attention: ParralaxEffect sans contenu de scroll sur " + GetObject().Name());
  _scrollRectTransform = GetObject().GetComponentInParent<plat::ScrollRect>();
  if (plat::Canvas* canvas = plat::Canvas::Of(GetObject())) _canvasRectTransform = &canvas->Rect();
  _decalScrollMin = GetObject().Name() == "Bg" ? kDecalBackground : kDecalOther;
  _amount = ComputeAmount();
}

float ParralaxEffect::ComputeAmount() const {
  const plat::Object* content = _contentTransform.Get();
  const float contentScale = content ? content->GetTransform().LocalScale().x : 1.0f;
  float canvasWidth = 0.0f;
  float canvasScale = 1.0f;
  if (_canvasRectTransform != nullptr) {
    canvasWidth = _canvasRectTransform->Size().x;
    canvasScale = _canvasRectTransform->GetTransform().LocalScale().x;
  }
  // Distance from the world's centre to the canvas centre at the edge of the scroll. With content
  // scale 1 and a canvas 1920 wide at scale 1, it is 4608 - 960 = 3648, so "Bg" gets -920 / 3648,
  // about -0.25. A span near zero gives 0, and the layer rests.
  const float span = contentScale * kHalfWorldWidth - canvasWidth * 0.5f;
  if (std::fabs(span) < 1e-6f || canvasScale == 0.0f) return 0.0f;
  return _decalScrollMin / span / canvasScale;
}

void ParralaxEffect::Start() {
  _parentX = 0.0f;
  _orignalX = GetTransform().LocalPosition().x;
}

void ParralaxEffect::Update() {
  const plat::Object* content = _contentTransform.Get();
  const plat::Object* fixedLayer = _fixedLayerTransform.Get();
  if (content == nullptr || fixedLayer == nullptr) return;
  const float contentX = content->GetTransform().LocalPosition().x;
  const float scrollScale = _scrollRectTransform ? _scrollRectTransform->GetTransform().LocalScale().x : 1.0f;
  const float fixedX = fixedLayer->GetTransform().Position().x;
  if (_hasSeen && contentX == _parentX && scrollScale == _scrollRectScale && fixedX == _fixedLayerX) return;
  // The remembered values start at plausible defaults (0, 1, 0), so without this flag a first pass
  // that matched them would be skipped.
  _hasSeen = true;
  _amount = ComputeAmount();
  _parentX = contentX;
  _scrollRectScale = scrollScale;
  _fixedLayerX = fixedX;
  const plat::Vector3 p = GetTransform().LocalPosition();
  const float divisor = scrollScale != 0.0f ? scrollScale : 1.0f;
  // Computed from the resting x, not from the current one, so repeated updates do not add up.
  GetTransform().SetLocalPosition({fixedX * _amount / divisor + _orignalX, p.y, 0});
}
