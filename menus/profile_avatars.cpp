/*
 * Keeps one fixed list of picture keys and loads a picture for each in the same order, so one
 * avatar index serves both lists.
 */
#include "frame/screen/scene_layout.h"
#include "menus/profile_avatars.h"


const std::vector<std::string>& ProfileAvatars::Keys() {
  static const std::vector<std::string> keys = {
      "avatar_0", "avatar_1", "avatar_2", "avatar_3", "avatar_4", "avatar_5",
  };
  return keys;
}

std::vector<std::shared_ptr<const plat::Sprite>> ProfileAvatars::Load() {
  std::vector<std::shared_ptr<const plat::Sprite>> pictures;
  for (const std::string& key : Keys()) pictures.push_back(scene_layout::Picture(key));
  return pictures;
}
