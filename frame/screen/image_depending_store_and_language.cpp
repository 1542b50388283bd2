/*
 * Copies to the image the sprite of the first entry that matches both codes; the locale is read
 * only in Start, so a later language change does not swap the picture.
 */
#include "frame/screen/image_depending_store_and_language.h"

#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/ui_image.h"

void ImageDependingStoreAndLanguage::Start() {
  if (!_image) _image = GetObject().GetComponent<plat::UiImage>();
  if (!_image) {
    plat::Log::Error("ImageDependingStoreAndLanguage: no image on " + GetObject().Name());
    return;
  }
  const std::string code = SelectedLocaleCode();
  for (const auto& entry : _assetsRef) {
    if (entry.languageCode == code && entry.storeCode == kThisStoreCode) {
      _image->sprite = entry.reference;
      return;
    }
  }
}
