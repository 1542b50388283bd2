/*
 * Builds the names and paths of a profile's photos and videos and reads the photos back from disk.
 * The readers go through PhotoPath, which joins the active profile's snapshot folder with the
 * photo's name, so they follow whichever profile FileManager holds as current at the time of the
 * call. Nothing is cached here: each read goes to the disk again, and a missing file is an
 * ordinary result, told by an empty value.
 */
#include "profiles/album_photo_utils.h"

#include <filesystem>

#include "platform/assets/assets.h"
#include "platform/image/image_file.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "profiles/file_manager.h"

namespace {

// The error_code overload does not throw: a missing file, a folder or an unreadable path all give
// false.
bool IsRegularFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::string PhotoPath(int32_t id, bool isThumb) {
  return AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser() + AlbumPhotoUtils::GetPhotoName(id, isThumb);
}

}  // namespace

std::string AlbumPhotoUtils::GetSnapshotDirectoryForUser(int32_t userId) {
  FileManager* files = FileManager::Instance();
  if (!files) return {};
  return files->GetPathForUser(userId) + "snapshots/";
}

std::string AlbumPhotoUtils::GetSnapshotDirectoryForCurrentUser() {
  FileManager* files = FileManager::Instance();
  if (!files) return {};
  return files->GetPathForCurrentUser() + "snapshots/";
}

std::string AlbumPhotoUtils::GetPhotoName(int32_t id, bool isThumb) {
  return (isThumb ? "thumb_photo_" : "photo_") + std::to_string(id) + ".jpg";
}

std::string AlbumPhotoUtils::GetPhotoBookName(GameWorldID world, int32_t userId) {
  return std::string(ToString(world)) + "_photoBook_user" + std::to_string(userId) + ".pdf";
}

// Id 7 gives "thumb_photo_7.jpg" here and in GetPhotoName, so LoadPhotoAsTexture with isThumb also
// finds a video's thumbnail.
std::string AlbumPhotoUtils::GetVideoName(int32_t id, bool isThumb) {
  if (isThumb) return "thumb_photo_" + std::to_string(id) + ".jpg";
  return "photo_" + std::to_string(id) + ".mp4";
}

std::shared_ptr<plat::Texture> AlbumPhotoUtils::LoadPhotoAsTexture(int32_t id, bool isThumb) {
  const std::string path = PhotoPath(id, isThumb);
  if (!IsRegularFile(path)) return nullptr;
  const plat::Image image = plat::ImageFile::Load(path);
  if (image.Empty()) return nullptr;
  const std::string name = (isThumb ? "tex_thum_photo_" : "tex_photo_") + std::to_string(id);
  return std::make_shared<plat::Texture>(image.ConvertedTo(plat::PixelFormat::RGB8), plat::FilterMode::Bilinear,
                                         name);
}

std::optional<std::vector<uint8_t>> AlbumPhotoUtils::LoadPhotoAsBytes(int32_t id, bool isThumb) {
  const std::string path = PhotoPath(id, isThumb);
  if (!IsRegularFile(path)) return std::nullopt;
  std::optional<std::string> bytes = plat::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  return std::vector<uint8_t>(bytes->begin(), bytes->end());
}

std::string AlbumPhotoUtils::GetPhotoUrl(int32_t id, bool checkIfExists) {
  const std::string path = PhotoPath(id, false);
  if (checkIfExists && !IsRegularFile(path)) {
    plat::Log::Error("Fichier photo id " + std::to_string(id) + " n'existe pas !!!");
    return {};
  }
  return path;
}

// Both texts are taken by value because the routine outlives the call: references could dangle by
// the time it resumes after co_await.
plat::Routine AlbumPhotoUtils::CopyBytesToVideo(std::string fullPath, std::string videoNameSource) {
  if (IsRegularFile(fullPath)) co_return;
  auto operation = plat::Assets::LoadBytesAsync(videoNameSource);
  co_await operation;
  if (operation->Succeeded() && operation->Result()) {
    plat::WriteFileAtomically(fullPath, operation->Result()->Text());
  } else {
    plat::Log::Error("Erreur: vidéo introuvable pour la copie : " + videoNameSource);
  }
  // Reached after success and failure alike, and after the last use of Result(), so the load is
  // given back exactly once.
  plat::Assets::Release(operation);
}
