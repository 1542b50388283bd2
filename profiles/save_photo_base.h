#pragma once
// SavePhotoBase: the framework half of an album entry (its id and kind).
// Depends on save_photo_type.h.

#include <cstdint>

#include "profiles/save_photo_type.h"

class SavePhotoBase {
 public:
  virtual ~SavePhotoBase() = default;

  // Copies id and type; no source resets them to their defaults.
  virtual void LoadFromSavePhoto(const SavePhotoBase* source);

  int32_t id = 0;
  SavePhotoType type = SavePhotoType::Photo;
};
