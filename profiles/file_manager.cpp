/*
 * Keeps file access inside one data folder and stores save records so that a damaged one can be
 * noticed and replaced. Names pass through MakeAbsolute or Inside, which normalise the path and
 * refuse one that leaves the folder. Save writes up to three files in a fixed order: backup,
 * record, checksum. Load and LoadOrRestore read through ReadRecordFile, which sorts failures into
 * a LoadStatus, and that status decides whether the backup may be used. The other methods handle
 * plain text, folders, sizes and cached pictures, without backup or checksum.
 */
#include "profiles/file_manager.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>
#include <vector>

#include "platform/runtime/crc32.h"
#include "platform/image/image_file.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/serial/nrbf_reader.h"
#include "profiles/save_file_format.h"

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int error) { return std::strerror(error); }

// True when every component of root starts path.
bool StartsWith(const fs::path& path, const fs::path& root) {
  // Compares whole path components, not characters: with root "/data/app", the path "/data/app2/x"
  // is refused, though a string prefix test would accept it.
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty()) continue;  // the empty name of a trailing "/"
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

// Normalising a path keeps a trailing "/", so "/d/" and "/d" would compare as different without
// the trimming. A lone "/" is kept.
bool SameFolder(const fs::path& a, const fs::path& b) {
  auto trimmed = [](fs::path p) {
    std::string s = p.string();
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  };
  return trimmed(a) == trimmed(b);
}

// Writes path + ".tmp" and renames it over path (plat::ReplaceFile): one rename covers the
// first write and a replace, and the target is never written in place.
bool WriteReplacing(const std::string& path, std::span<const std::uint8_t> bytes, std::string& error) {
  return plat::ReplaceFile(path, bytes.data(), bytes.size(), &error);
}

// CRC-32 (the polynomial of zlib and PNG) of the bytes as eight lowercase hex digits.
std::string Crc32Text(std::span<const std::uint8_t> bytes) {
  std::uint32_t crc = plat::Crc32::Of(bytes);
  static const char kDigits[] = "0123456789abcdef";
  std::string text(8, '0');
  // Takes the lowest four bits first and fills from the right, so leading zeros stay: 0x1a gives
  // "0000001a". ReadCheckedRecord relies on this fixed width and on the lowercase digits.
  for (int i = 7; i >= 0; --i, crc >>= 4) text[static_cast<std::size_t>(i)] = kDigits[crc & 0xFu];
  return text;
}

// A view, not a copy: the string must outlive the span and stay unchanged while it is used.
std::span<const std::uint8_t> BytesOf(const std::string& text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Reads and checks a record file. The record, or nothing with the status and the reason.
SaveGamePtr ReadRecordFile(const std::string& path, FileManager::LoadStatus& status, std::string& why,
                           std::string* bytesRead = nullptr) {
  using Status = FileManager::LoadStatus;
  std::error_code ec;
  // Errors other than absence, such as a parent folder without access rights, give another type
  // here and go on to the read, so they are not taken for a missing file.
  const fs::file_status type = fs::symlink_status(path, ec);
  if (type.type() == fs::file_type::not_found) {
    status = Status::Missing;
    why = "'" + path + "' (no such file)";
    return nullptr;
  }
  if (fs::is_directory(path, ec)) {
    // Nothing a record can be read from or written to: no file of ours.
    status = Status::Missing;
    why = "'" + path + "' is a folder";
    return nullptr;
  }
  std::optional<std::string> bytes;
  int error = 0;
  for (int attempt = 0; attempt < FileManager::kReadAttempts && !bytes; ++attempt) {
    bytes = plat::ReadWholeFile(path, &error);
    // The file can vanish between the check above and the read; trying again would not bring it
    // back, so this ends as Missing. Other errors use up the attempts and end as Unreadable.
    if (!bytes && error == ENOENT) break;
  }
  if (!bytes) {
    status = error == ENOENT ? Status::Missing : Status::Unreadable;
    why = "'" + path + "' could not be read (" + ErrnoText(error) + ")";
    return nullptr;
  }
  // Set before the checks, so each early return below reports Damaged; only a record that passes
  // them all turns it into Loaded.
  status = Status::Damaged;
  if (bytes->size() > plat::NrbfReader::kMaxBytes) {
    why = "'" + path + "' is too large for a save file";
    return nullptr;
  }
  const std::string sumPath = path + FileManager::kChecksumSuffix;
  std::optional<std::string> sum;
  // Without a checksum text, sum stays empty and ReadCheckedRecord skips the comparison, leaving
  // the parse as the only test.
  if (fs::symlink_status(sumPath, ec).type() != fs::file_type::not_found) sum = plat::ReadWholeFile(sumPath);
  std::string reason;
  SaveGamePtr record = FileManager::ReadCheckedRecord(BytesOf(*bytes), sum, reason);
  if (!record) {
    why = "'" + path + "' " + reason;
    return nullptr;
  }
  status = Status::Loaded;
  // Filled only on success, so Save backs up exactly the bytes that were checked instead of
  // reading the file a second time.
  if (bytesRead) *bytesRead = std::move(*bytes);
  return record;
}

std::string Grouped(int64_t value) {
  const bool negative = value < 0;
  // Negating the lowest int64_t would overflow; the unsigned subtraction gives its magnitude, 2 to
  // the power 63.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits still to come are a multiple of three: in 12345 that is at
    // index 2, giving "12,345". The test on i keeps 123 from becoming ",123".
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

}  // namespace

// Kept across scene loads: the active profile's provider is set once, by the preference store
// (itself kept), and a service made again in a later scene would not know the profile.
FileManager::FileManager() : _defaultPath(plat::Paths::PersistentDataPath() + "/") { _persistent = true; }

std::string FileManager::GetPathForUser(int32_t userId) const {
  return _defaultPath + "user_" + std::to_string(userId) + "/";
}

std::string FileManager::GetPathForCurrentUser() const {
  return GetPathForUser(_currentUser ? _currentUser() : 0);
}

void FileManager::SetCurrentUserProvider(std::function<int32_t()> provider) {
  _currentUser = std::move(provider);
}

std::optional<std::string> FileManager::Inside(const std::string& path, const std::string& fileName,
                                               bool allowRoot) const {
  const fs::path root = fs::path(_defaultPath).lexically_normal();
  // Resolves "." and ".." in the text alone, so it also works for files that do not exist yet. It
  // must come before the prefix test: "/d/../x" starts with "/d" as written but normalises to "/x"
  // and is refused.
  const fs::path normal = fs::path(path).lexically_normal();
  if (!StartsWith(normal, root) || (!allowRoot && SameFolder(normal, root))) {
    plat::Log::Error("FileManager: refused '" + fileName + "', it leaves the data folder '" +
                     _defaultPath + "'");
    return std::nullopt;
  }
  return normal.string();
}

std::optional<std::string> FileManager::MakeAbsolute(const std::string& fileName) const {
  const fs::path root = fs::path(_defaultPath).lexically_normal();
  // Names already resolved pass through unchanged, so calling this on its own result is harmless:
  // with the folder "/d/", both "a.sav" and "/d/a.sav" give "/d/a.sav". An empty name gives the
  // folder itself, which is why callers that delete or write check again with Inside.
  if (!fileName.empty() && StartsWith(fs::path(fileName).lexically_normal(), root)) {
    return Inside(fileName, fileName, true);
  }
  return Inside(_defaultPath + fileName, fileName, true);
}

bool FileManager::Save(const std::string& fileName, const SaveGame& data) {
  const std::optional<std::string> path = Inside(_defaultPath + fileName, fileName, false);
  if (!path) return false;
  // Serialised before anything on disk is touched, so a failure here leaves the old record, its
  // backup and its checksum as they were.
  const std::vector<std::uint8_t> bytes = SaveFileFormat::Write(data);
  std::string error = "the record could not be serialised";
  if (bytes.empty()) {
    plat::Log::Error("FileManager.Save: Failed to save '" + *path + "' (" + error + ")");
    return false;
  }
  // The record there becomes the backup when it is a good one (a damaged file never replaces
  // a good backup).
  LoadStatus current = LoadStatus::Missing;
  std::string why;
  std::string previous;
  if (ReadRecordFile(*path, current, why, &previous)) {
    std::string backupError;
    // The backup is written from the bytes in memory and the current file stays in place, so a
    // readable record exists throughout. A failed backup is only logged; the new record matters
    // more.
    if (!WriteReplacing(*path + kBackupSuffix, BytesOf(previous), backupError)) {
      plat::Log::Warning("FileManager.Save: no backup of '" + *path + "' (" + backupError + ")");
    }
  }
  // The checksum goes first and comes back after the new file: a run ending in between
  // leaves a whole file without its checksum, which is read as it is.
  int removeError = 0;
  // A new record beside the old checksum would be read as Damaged. If the checksum cannot be
  // removed, the save stops here with the old record and its checksum still matching.
  if (!plat::RemoveFile(*path + kChecksumSuffix, &removeError)) {
    plat::Log::Error("FileManager.Save: Failed to save '" + *path + "' (its checksum cannot be removed: " +
                     ErrnoText(removeError) + ")");
    return false;
  }
  // On failure the old record is still there but its checksum is gone, so later reads accept it on
  // the parse alone.
  if (!WriteReplacing(*path, bytes, error)) {
    plat::Log::Error("FileManager.Save: Failed to save '" + *path + "' (" + error + ")");
    return false;
  }
  const std::string sum = Crc32Text(bytes);
  std::string sumError;
  // The record is already complete at this point, so a missing checksum costs only the later
  // comparison and the save still counts as done.
  if (!WriteReplacing(*path + kChecksumSuffix, BytesOf(sum), sumError)) {
    plat::Log::Warning("FileManager.Save: no checksum for '" + *path + "' (" + sumError + ")");
  }
  return true;
}

SaveGamePtr FileManager::Load(const std::string& fileName) const {
  LoadStatus status = LoadStatus::Missing;
  return Load(fileName, status);
}

SaveGamePtr FileManager::Load(const std::string& fileName, LoadStatus& status) const {
  status = LoadStatus::Missing;
  // Every failure logs the same warning with the name as the caller gave it; the precise reason
  // follows as a separate info line. It is empty for a refused name, which Inside has already
  // logged, and status then stays Missing.
  auto fail = [&](const std::string& why) -> SaveGamePtr {
    plat::Log::Warning("FileManager.Load: erreur fichier inexistant : " + fileName);
    if (!why.empty()) plat::Log::Info("FileManager.Load: " + why);
    return nullptr;
  };
  const std::optional<std::string> path = MakeAbsolute(fileName);
  if (!path) return fail("");
  std::string why;
  SaveGamePtr record = ReadRecordFile(*path, status, why);
  if (!record) return fail(why);
  return record;
}

SaveGamePtr FileManager::ReadCheckedRecord(std::span<const std::uint8_t> bytes,
                                           const std::optional<std::string>& checksum, std::string& why) {
  // Only the first eight characters count, so a line break after the digits does no harm. A
  // shorter or empty text cannot match and rejects the record.
  if (checksum && checksum->substr(0, 8) != Crc32Text(bytes)) {
    why = "is not the file last written (its checksum differs)";
    return nullptr;
  }
  std::string error;
  SaveGamePtr record = SaveFileFormat::Read(bytes, &error);
  if (!record) why = "is no save record (" + error + ")";
  return record;
}

SaveGamePtr FileManager::LoadOrRestore(const std::string& fileName, LoadStatus& status) {
  SaveGamePtr record = Load(fileName, status);
  // Unreadable stops here: the file may be intact and readable later, so it must not be replaced
  // by an older backup.
  if (record || (status != LoadStatus::Damaged && status != LoadStatus::Missing)) return record;
  const std::optional<std::string> path = MakeAbsolute(fileName);
  if (!path) return nullptr;
  const std::string backup = *path + kBackupSuffix;
  LoadStatus backupStatus = LoadStatus::Missing;
  std::string why;
  SaveGamePtr restored = ReadRecordFile(backup, backupStatus, why);
  if (!restored) {
    // A missing backup is the normal case for a profile never saved twice, so only one that exists
    // but cannot be used is logged.
    if (backupStatus != LoadStatus::Missing) plat::Log::Warning("FileManager.Load: no usable backup: " + why);
    return nullptr;
  }
  std::string kept = "no file was there";
  // The damaged file must be moved away before Save renames a new one over its name, or its bytes
  // would be lost. When the move fails, nothing is restored and status stays Damaged.
  if (status == LoadStatus::Damaged) {
    const std::optional<std::string> aside = plat::KeepAsideAsBad(*path);
    if (!aside) return nullptr;  // logged; what cannot be moved is not written over
    kept = "kept as '" + *aside + "'";
  }
  plat::Log::Warning("FileManager.Load: '" + *path + "' cannot be used (" + kept + "), restored from its backup '" +
                     backup + "'");
  // With no good record at the target, Save has nothing to copy over the backup, so the backup
  // just read remains.
  Save(fileName, *restored);
  status = LoadStatus::Restored;
  return restored;
}

std::optional<std::string> FileManager::LoadText(const std::string& fileName) const {
  const std::optional<std::string> path = MakeAbsolute(fileName);
  if (!path) return std::nullopt;
  std::ifstream in(*path, std::ios::binary);
  if (!in) {
    plat::Log::Warning("FileManager.LoadText: Failed to read '" + *path + "' (" + ErrnoText(errno) + ")");
    return std::nullopt;
  }
  // An empty file gives an empty string, not nothing; callers can tell it from a failed open.
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void FileManager::Delete(const std::string& fileName) {
  const std::optional<std::string> path = MakeAbsolute(fileName);
  if (!path) return;
  int code = 0;
  if (!plat::RemoveFile(*path, &code)) {
    plat::Log::Warning("Delete: Failed to delete '" + *path + "' (" + ErrnoText(code) + ")");
  }
}

void FileManager::DeleteDirectory(const std::string& fileName) {
  const std::optional<std::string> absolute = MakeAbsolute(fileName);
  if (!absolute) return;
  // MakeAbsolute lets the data folder itself through, so an empty name or "." would otherwise
  // remove everything stored. This second check refuses it.
  const std::optional<std::string> path = Inside(*absolute, fileName, false);
  if (!path) return;
  std::error_code ec;
  if (!fs::is_directory(*path, ec)) {
    plat::Log::Warning("DeleteDirectory: Failed to delete '" + *path + "' (no such folder)");
    return;
  }
  fs::remove_all(*path, ec);
  if (ec) plat::Log::Warning("DeleteDirectory: Failed to delete '" + *path + "' (" + ec.message() + ")");
}

bool FileManager::CreateDirectory(const std::string& fileName) {
  const std::optional<std::string> path = MakeAbsolute(fileName);
  if (!path) return false;
  std::error_code ec;
  // The return value is false for a folder that already exists, so it is ignored; the error code
  // and the folder test below decide, and an existing folder counts as success.
  fs::create_directories(*path, ec);
  if (ec || !fs::is_directory(*path)) {
    plat::Log::Warning("CreateDirectoryInCacheDirectory: Failed to create '" + *path + "' (" +
                       (ec ? ec.message() : std::string("not a folder")) + ")");
    return false;
  }
  return true;
}

bool FileManager::IsFileOrDirectoryExists(const std::string& fileName) const {
  const std::optional<std::string> path = MakeAbsolute(fileName);
  if (!path) return false;
  std::error_code ec;
  if (fs::exists(*path, ec)) return true;
  plat::Log::Info("fichier/repertoire n'existe pas:" + *path);
  return false;
}

std::string FileManager::GetReadableFileSize(const std::string& fileName) const {
  const std::optional<std::string> path = MakeAbsolute(fileName);
  std::error_code ec;
  std::uintmax_t size = 0;
  // Gives the largest unsigned value on an error, for instance for a folder. Without the reset to
  // 0 below it would turn into -1 in the cast.
  if (path) size = fs::file_size(*path, ec);
  if (!path || ec) {
    plat::Log::Warning("FileManager.FileInfo: erreur fichier inexistant : " + path.value_or(fileName));
    size = 0;
  }
  return GetBytesReadable(static_cast<int64_t>(size));
}

std::string FileManager::GetBytesReadable(int64_t bytes) {
  // The magnitude as unsigned, so the most negative count has one too.
  const std::uint64_t magnitude =
      bytes < 0 ? 0 - static_cast<std::uint64_t>(bytes) : static_cast<std::uint64_t>(bytes);
  // A unit is used from 2^power bytes on. The shift leaves the count in 1024ths of that unit, so
  // dividing by 1024.0 keeps a fraction to round.
  struct Step {
    int power;
    int shift;
    const char* suffix;
  };
  static constexpr Step kSteps[] = {{60, 50, "EB"}, {50, 40, "PB"}, {40, 30, "TB"},
                                    {30, 20, "GB"}, {20, 10, "MB"}, {10, 0, "KB"}};
  // Largest unit first, so the first match wins. 1536 bytes reach only the KB step: 1536 / 1024.0
  // is 1.5, shown as "2 KB". 1,048,575 bytes are one short of the MB step and round to "1,024 KB",
  // which is where the grouping comes in.
  for (const Step& step : kSteps) {
    if (magnitude >= (std::uint64_t{1} << step.power)) {
      const double shown = static_cast<double>(bytes >> step.shift) / 1024.0;
      return Grouped(std::llround(shown)) + " " + step.suffix;
    }
  }
  return std::to_string(bytes) + " B";
}

void FileManager::SaveTextureToCacheFolder(const std::string& fileName,
                                           std::span<const std::uint8_t> bytes) {
  const std::optional<std::string> absolute = MakeAbsolute(fileName);
  if (!absolute) return;
  // Refuses a name that resolves to the data folder itself, since the write replaces whatever
  // stands at the path.
  const std::optional<std::string> path = Inside(*absolute, fileName, false);
  if (!path) return;
  std::string error;
  if (!WriteReplacing(*path, bytes, error)) {
    plat::Log::Warning("Filemanager:: Failed to save cache file '" + *path + "' (" + error + ")");
  }
}

plat::Image FileManager::LoadTextureFromCacheFolder(const std::string& fileName) const {
  const std::optional<std::string> path = MakeAbsolute(fileName);
  std::error_code ec;
  // A refused name, a missing file and a folder all end here with an empty picture, before the
  // decoder is called.
  if (!path || !fs::is_regular_file(*path, ec)) return {};
  const plat::Image image = plat::ImageFile::Load(*path);
  if (image.Empty()) return {};
  return image.ConvertedTo(plat::PixelFormat::RGB8);
}
