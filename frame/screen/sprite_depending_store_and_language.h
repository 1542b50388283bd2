#pragma once
// SpriteDependingStoreAndLanguage: puts on its sprite renderer, at the first frame, the
// addressable sprite authored for this store build and the selected language. Depends on the
// renderer's SpriteRenderer, the addressable assets and the localisation system.
//
// No entry for the selected language leaves the authored sprite (no fallback to "en"). The
// load is released when the object is destroyed.

#include <vector>

#include "frame/screen/store_and_language_entries.h"
#include "platform/runtime/component.h"

namespace plat {
class SpriteRenderer;
}

class SpriteDependingStoreAndLanguage : public plat::Component {
 public:
  std::vector<AssetRefByLanguageCode> _assetsRef;
  plat::SpriteRenderer* _spriteRenderer = nullptr;
  // The entry whose load this component holds (an index into _assetsRef); -1 for none.
  int _loadedEntry = -1;

 protected:
  void Start() override;
  void OnDestroy() override;
};
