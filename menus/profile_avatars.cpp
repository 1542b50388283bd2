#include "frame/screen/scene_layout.h"
#include "menus/profile_avatars.h"


const std::vector<std::string>& ProfileAvatars::Keys() {
  static const std::vector<std::string> keys = {
      "dino_brachiosaure1_bulle", "dino_euoplocephalus1_bulle", "dino_gallimimus1_bulle",
      "dino_iguanodon1_bulle",    "dino_microraptor1_bulle",    "dino_spinosaurus1_bulle",
  };
  return keys;
}

std::vector<std::shared_ptr<const plat::Sprite>> ProfileAvatars::Load() {
  std::vector<std::shared_ptr<const plat::Sprite>> pictures;
  for (const std::string& key : Keys()) pictures.push_back(scene_layout::Picture(key));
  return pictures;
}
