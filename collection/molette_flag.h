#pragma once
// MoletteFlag: one slot of the animal card's dial: a name language, the microphone or a spoken
// fact, with the icon the dial shows for it. Depends on the renderer's Sprite only.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/sprite.h"

struct MoletteFlag {
  // The language code of a name slot; empty for the other slots.
  std::string codeLangue;
  // 1, 2 or 3 for a fact slot, 0 otherwise.
  int32_t commentNumber = 0;
  // The slot of the child's own recording of the name.
  bool isMicro = false;
  // The icon on the dial (the language's flag, the microphone or the fact's picture); none
  // when the language collection has no flag for the code.
  std::shared_ptr<const plat::Sprite> flagSprite;
};
