#pragma once
// ProfileAvatars: the pictures a profile can take as its avatar, by avatar index; the profile
// picker and the profile editor show the same list. Depends on the generated art (through the
// game scene builder's picture reader).
//
// The avatars are six dinosaurs' faces ("avatar_0" .. "avatar_5", drawn by tools/content_gen).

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
