/*
 * Looks a sprite up by name with a linear scan that skips null entries.
 */
#include "platform/assets/sprite_list.h"

namespace plat {

SpriteList::SpritePtr SpriteList::Find(std::string_view name) const {
  for (const SpritePtr& sprite : _sprites)
    if (sprite && sprite->Name() == name) return sprite;
  return nullptr;
}

}  // namespace plat
