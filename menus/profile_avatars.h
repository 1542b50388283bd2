#pragma once
// ProfileAvatars: the pictures a profile can take as its avatar, by avatar index; the profile
// picker and the profile editor show the same list. Depends on the generated art (through the
// game scene builder's picture reader).
//
// Until avatar pictures are drawn for this edition, the avatars are the bubble pictures of six
// dinosaurs of the first world.

#include <memory>
#include <string>
#include <vector>

#include "platform/render/sprite.h"

class ProfileAvatars {
 public:
  // The picture keys, in avatar order.
  static const std::vector<std::string>& Keys();
  // The pictures, in avatar order; a missing picture is logged and kept as none, so the
  // indexes stay those of the keys.
  static std::vector<std::shared_ptr<const plat::Sprite>> Load();
};
