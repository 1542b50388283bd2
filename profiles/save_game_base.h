#pragma once
// SaveGameBase: the framework half of a profile's save record (ids, quality classes, subtitle
// language, launch count). Depends on the standard library only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using Int32List = std::vector<int32_t>;
using Int32ListPtr = std::shared_ptr<Int32List>;

class SaveGameBase {
 public:
  virtual ~SaveGameBase() = default;

  // Copies the scalars and takes over donedMissionsList (the same object) when the source has
  // it; a missing list becomes a new empty one. No source gives a default record.
  virtual void LoadFromSaveGame(const SaveGameBase* source);

  int32_t userId = 0;
  int32_t lastPhotoId = 0;
  Int32ListPtr donedMissionsList = std::make_shared<Int32List>();
  int32_t photoQuality = 0;
  int32_t videoQuality = 1;
  int32_t gameQuality = 1;
  std::string languageSubtitle;
  int32_t numberOfAppLaunch = 1;
};
