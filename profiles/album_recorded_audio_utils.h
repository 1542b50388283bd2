#pragma once
// AlbumRecordedAudioUtils: folder and file names of a profile's recorded voices (one per
// target). Depends on FileManager (profile folders) and the target identifiers.

#include <cstdint>
#include <string>

#include "common/cible_definition_id.h"

class AlbumRecordedAudioUtils {
 public:
  // FileManager's folder of the profile + "sounds/".
  static std::string GetRecordedAudioDirectoryForUser(int32_t userId);
  // The same for the active profile.
  static std::string GetRecordedAudioDirectoryForCurrentUser();

  // The target's member name + "_sfxuser", then ".wav" when withExt.
  static std::string GetRecordedAudioName(CibleDefinitionID target, bool withExt);
  // The full path of the active profile's recording of the target; with checkIfExists and no
  // such file, the empty text.
  static std::string GetRecordedAudioUrl(CibleDefinitionID target, bool checkIfExists);
};
