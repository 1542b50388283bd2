#pragma once
// SpriteList: an ordered list of named sprites loaded under one key (a target's pictures).
// Depends on the renderer's Sprite; the sprites are shared, never copied.

#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/sprite.h"

namespace plat {

class SpriteList {
 public:
  using SpritePtr = std::shared_ptr<const Sprite>;

  SpriteList() = default;
  explicit SpriteList(std::vector<SpritePtr> sprites) : _sprites(std::move(sprites)) {}

  const std::vector<SpritePtr>& Sprites() const { return _sprites; }
  std::size_t Size() const { return _sprites.size(); }
  bool Empty() const { return _sprites.empty(); }
  // The first sprite with that name, or nullptr.
  SpritePtr Find(std::string_view name) const;

 private:
  std::vector<SpritePtr> _sprites;
};

}  // namespace plat
