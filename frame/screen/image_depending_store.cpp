/*
 * Copies to the image the sprite of the first entry whose storeCode equals kThisStoreCode, so with
 * duplicate entries the earlier one wins.
 */
#include "frame/screen/image_depending_store.h"

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/ui_image.h"

void ImageDependingStore::Start() {
  if (!_image) _image = GetObject().GetComponent<plat::UiImage>();
  if (!_image) {
    plat::Log::Error("ImageDependingStore: no image on " + GetObject().Name());
    return;
  }
  for (const auto& entry : _assetsRef) {
    if (entry.storeCode == kThisStoreCode) {
      _image->sprite = entry.reference;
      return;
    }
  }
}
