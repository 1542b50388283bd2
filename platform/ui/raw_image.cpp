/*
 * Copies the render target's pixels into a sprite and draws it as one tinted quad, skipping the
 * copy when the element is fully transparent.
 */
#include "platform/ui/raw_image.h"

#include "platform/runtime/time.h"
#include "platform/ui/rect_transform.h"

namespace plat {

void RawImage::AppendDrawItems(std::vector<DrawItem>& out) {
  if (!texture || texture->Empty()) return;
  Color tint = color;
  tint.a = DrawnAlpha();
  if (tint.a <= 0) return;
  const uint64_t frame = Time::FrameCount();
  // A second draw in the same frame reuses the copy, unless another target was assigned.
  if (!_picture || _pictureOf != texture.get() || _pictureFrame != frame) {
    auto pixels = std::make_shared<Texture>(texture->ToImage(), FilterMode::Bilinear, Name());
    _picture = Sprite::FromTexture(std::move(pixels), {0.5f, 0.5f});
    _pictureOf = texture.get();
    _pictureFrame = frame;
  }
  AddQuad(out, _picture, Rect().GetRect(), tint);
}

}  // namespace plat
