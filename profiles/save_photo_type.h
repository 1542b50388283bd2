#pragma once
// SavePhotoType: what an album entry is (a camera photo, a found video, a won quiz picture).
// Depends on nothing; stored in save files as its 32-bit value.

#include <cstdint>

enum class SavePhotoType : int32_t {
  Photo = 0,
  Video = 1,
  Quiz = 2,
};
