#pragma once
// LanguageFlag: one language the settings offer, its locale code and its flag picture. Depends
// on the renderer's Sprite only; the authored collection (language_flag_collection.h) makes them.

#include <memory>
#include <string>

#include "platform/render/sprite.h"

struct LanguageFlag {
  // The locale code ("fr", "zh-Hans").
  std::string code;
  // The flag picture; none when the authored picture could not be read.
  std::shared_ptr<const plat::Sprite> flag;
};
