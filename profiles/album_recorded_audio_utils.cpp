/*
 * Composes the path of a voice recording from the profile's folder and the target's name, without
 * opening or creating anything; the disk is consulted only when GetRecordedAudioUrl is asked to
 * check.
 */
#include "profiles/album_recorded_audio_utils.h"

#include <filesystem>

#include "profiles/file_manager.h"

std::string AlbumRecordedAudioUtils::GetRecordedAudioDirectoryForUser(int32_t userId) {
  FileManager* files = FileManager::Instance();
  if (!files) return {};
  return files->GetPathForUser(userId) + "sounds/";
}

std::string AlbumRecordedAudioUtils::GetRecordedAudioDirectoryForCurrentUser() {
  FileManager* files = FileManager::Instance();
  if (!files) return {};
  return files->GetPathForCurrentUser() + "sounds/";
}

std::string AlbumRecordedAudioUtils::GetRecordedAudioName(CibleDefinitionID target, bool withExt) {
  std::string name = std::string(ToString(target)) + "_sfxuser";
  if (withExt) name += ".wav";
  return name;
}

std::string AlbumRecordedAudioUtils::GetRecordedAudioUrl(CibleDefinitionID target, bool checkIfExists) {
  const std::string path = GetRecordedAudioDirectoryForCurrentUser() + GetRecordedAudioName(target, true);
  // Unchecked, the path is returned even before a recording exists; checked, a folder of that name
  // counts as absent too.
  if (checkIfExists) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return {};
  }
  return path;
}
