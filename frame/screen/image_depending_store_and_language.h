#pragma once
// ImageDependingStoreAndLanguage: puts on its image, at the first frame, the picture authored
// for this store build and the selected language. Depends on the interface's UiImage, the
// localisation system's selected locale and the store entries.
//
// No entry for the selected language leaves the authored picture (no fallback to "en").

#include <vector>

#include "frame/screen/store_and_language_entries.h"
#include "platform/runtime/component.h"

namespace plat {
class UiImage;
}

class ImageDependingStoreAndLanguage : public plat::Component {
 public:
  std::vector<ImageByLanguageCode> _assetsRef;
  plat::UiImage* _image = nullptr;

 protected:
  void Start() override;
};
