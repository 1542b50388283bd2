#pragma once
// RawImage: an interface element that shows a render target (a video player's picture, a
// camera's off-screen view) stretched over its rectangle. Depends on Graphic, RenderTarget and
// the renderer's Texture and Sprite.
//
// The target's pixels are taken when the element is drawn, at most once per frame, so a
// target written every frame shows its latest content; without a target it draws nothing.

#include <cstdint>
#include <memory>

#include "platform/render/render_target.h"
#include "platform/render/sprite.h"
#include "platform/ui/graphic.h"

namespace plat {

class RawImage : public Graphic {
 public:
  std::shared_ptr<RenderTarget> texture;

  void AppendDrawItems(std::vector<DrawItem>& out) override;

 private:
  std::shared_ptr<const Sprite> _picture;
  const RenderTarget* _pictureOf = nullptr;
  uint64_t _pictureFrame = 0;
};

}  // namespace plat
