#pragma once
// AlbumPhotoUtils: folder and file names of a profile's photos, loading them back, and copies of
// packaged videos. Depends on FileManager (profile folders), platform/render (textures) and the
// addressable content (the packaged video bytes).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/game_world_id.h"
#include "platform/render/texture.h"
#include "platform/runtime/routine.h"

class AlbumPhotoUtils {
 public:
  // FileManager's folder of the profile + "snapshots/".
  static std::string GetSnapshotDirectoryForUser(int32_t userId);
  // The same for the active profile.
  static std::string GetSnapshotDirectoryForCurrentUser();

  // "thumb_photo_<n>.jpg" when isThumb, else "photo_<n>.jpg".
  static std::string GetPhotoName(int32_t id, bool isThumb);
  // "thumb_photo_<n>.jpg" when isThumb, else "photo_<n>.mp4".
  static std::string GetVideoName(int32_t id, bool isThumb);

  // "<world>_photoBook_user<id>.pdf", the profile's photo book of that world, in the data folder.
  static std::string GetPhotoBookName(GameWorldID world, int32_t userId);

  // The active profile's photo (or thumbnail) as a 24-bit RGB picture named "tex_thum_photo_<n>"
  // or "tex_photo_<n>"; nothing when the file does not exist or cannot be decoded.
  static std::shared_ptr<plat::Texture> LoadPhotoAsTexture(int32_t id, bool isThumb);
  // The file's bytes; nothing when it does not exist.
  static std::optional<std::vector<uint8_t>> LoadPhotoAsBytes(int32_t id, bool isThumb);
  // The full path of the active profile's photo. With checkIfExists and no such file: the error
  // "Fichier photo id <n> n'existe pas !!!" and the empty text.
  static std::string GetPhotoUrl(int32_t id, bool checkIfExists);

  // Writes the packaged binary asset videoNameSource as the file fullPath (through a ".tmp"
  // file), unless a file is there already, in which case it ends at once. An asset that cannot
  // be loaded writes nothing. Run it on one of the caller's components.
  static plat::Routine CopyBytesToVideo(std::string fullPath, std::string videoNameSource);
};
