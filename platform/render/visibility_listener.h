#pragma once
// IVisibilityListener: what a component implements to hear that a sprite of its object came
// into view of some enabled camera, or left the view of all of them. Depends on nothing.
//
// RenderSystem calls these once per frame at the render phase, on the enabled components of
// the object that carries the SpriteRenderer.

namespace plat {

class IVisibilityListener {
 public:
  virtual ~IVisibilityListener() = default;
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
};

}  // namespace plat
