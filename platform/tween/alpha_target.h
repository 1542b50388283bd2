#pragma once
// AlphaTarget: what a fade tween drives: the opacity of a sprite, an interface image, a text
// or a group. Depends on nothing; the render and interface components implement it.
//
// A component that shows something with an opacity derives from Component and AlphaTarget;
// fades find it on the faded object (and its children) by a cast.

namespace plat {

class AlphaTarget {
 public:
  virtual ~AlphaTarget() = default;
  virtual float Alpha() const = 0;
  virtual void SetAlpha(float alpha) = 0;
};

}  // namespace plat
