#pragma once
// ParralaxEffect: moves a background layer horizontally against the scroll of the world, in
// proportion to where a reference layer stands, to give depth. Depends on the scene runtime
// (the layer's grandparent is the scroll content) and the interface canvas and scroll view.

#include "platform/runtime/component.h"
#include "platform/runtime/object.h"

namespace plat {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace plat

class ParralaxEffect : public plat::Component {
 public:
  // Authored: the layer whose world x drives the shift.
  plat::ObjectRef _fixedLayerTransform;

  float Amount() const { return _amount; }
  float DecalScrollMin() const { return _decalScrollMin; }

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  // _decalScrollMin / (content x scale x 4608 - canvas width x 0.5) / canvas x scale.
  float ComputeAmount() const;

  float _amount = 1.0f;
  float _decalScrollMin = 0.0f;
  plat::ObjectRef _contentTransform;
  plat::RectTransform* _canvasRectTransform = nullptr;
  plat::ScrollRect* _scrollRectTransform = nullptr;
  float _parentX = 0.0f;
  float _fixedLayerX = 0.0f;
  float _scrollRectScale = 1.0f;
  float _orignalX = 0.0f;
  bool _hasSeen = false;
};
