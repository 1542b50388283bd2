#pragma once
// ImageDependingStore: puts on its image, at the first frame, the picture authored for this
// store build. Depends on the interface's UiImage and the store entries; no entry: unchanged.

#include <vector>

#include "frame/screen/store_and_language_entries.h"
#include "platform/runtime/component.h"

namespace plat {
class UiImage;
}

class ImageDependingStore : public plat::Component {
 public:
  std::vector<ImageByStore> _assetsRef;
  plat::UiImage* _image = nullptr;

 protected:
  void Start() override;
};
