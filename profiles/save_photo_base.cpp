/*
 * Copies the two base fields of an album entry, or resets them.
 */
#include "profiles/save_photo_base.h"

void SavePhotoBase::LoadFromSavePhoto(const SavePhotoBase* source) {
  if (source == nullptr) {
    id = 0;
    type = SavePhotoType::Photo;
    return;
  }
  id = source->id;
  type = source->type;
}
