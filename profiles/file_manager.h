#pragma once
// FileManager: every file under the app's data folder is written, read and deleted here; save
// records go through the MS-NRBF save format. Depends on frame/singleton.h (the single-instance
// service), platform/runtime (paths, log), platform/image (cached pictures) and the save format.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "frame/core/singleton.h"
#include "platform/image/image.h"
#include "profiles/save_game.h"

// Reached through FileManager::Instance(); a plain instance (tests) works the same way.
class FileManager : public Singleton<FileManager> {
 public:
  // Rooted at plat::Paths::PersistentDataPath() as it is when the service is created; kept
  // across scene loads.
  FileManager();

  // The data folder with a trailing "/".
  const std::string& defaultPath() const { return _defaultPath; }
  // defaultPath + "user_" + id + "/".
  std::string GetPathForUser(int32_t userId) const;
  // The folder of the active profile, as told by the provider (profile 0 until one is set).
  std::string GetPathForCurrentUser() const;
  void SetCurrentUserProvider(std::function<int32_t()> provider);

  // The absolute form of a name: a name already inside the data folder (a prefix test on the
  // normalised path) is used as it is, any other is taken relative to the folder. Nothing,
  // with a log line, when the result would leave the data folder.
  std::optional<std::string> MakeAbsolute(const std::string& fileName) const;

  // What reading a record file came to. Unreadable: the file is there but reading it failed
  // (an I/O error, too many open files...) on every try; the file is then left as it is.
  // Damaged: its bytes are no record of ours, or not the bytes last written. Restored: the
  // file was damaged or missing and the record comes from its backup.
  enum class LoadStatus { Loaded, Missing, Unreadable, Damaged, Restored };
  // How many times a read failing with an I/O error is tried.
  static constexpr int kReadAttempts = 3;
  // Beside each record file: the last good record before the current one (fileName + ".bak"),
  // and the CRC-32 of the current file's bytes (fileName + ".sum", eight hex digits), which
  // tells a file damaged on disk from the one written. The record file itself is plain
  // MS-NRBF, as always; a file without its ".sum" (written by another program) is read as it is.
  static constexpr const char* kBackupSuffix = ".bak";
  static constexpr const char* kChecksumSuffix = ".sum";

  // Writes the record as MS-NRBF to defaultPath + fileName through fileName + ".tmp": the
  // temporary file is written, flushed to disk and renamed over the target, so the target
  // holds the old record or the new one, never a part. A good record already there is first
  // copied to the backup; the checksum follows the new file. False, with a log line, on
  // failure.
  bool Save(const std::string& fileName, const SaveGame& data);
  // The record of the file, or nothing with "FileManager.Load: erreur fichier inexistant : "
  // + fileName for a missing, unreadable or foreign file.
  SaveGamePtr Load(const std::string& fileName) const;
  SaveGamePtr Load(const std::string& fileName, LoadStatus& status) const;
  // Load, and when the file is damaged or missing while its backup holds a good record: the
  // damaged file is kept aside (plat::KeepAsideAsBad), the backup's record is written as the
  // file again and returned (Restored, with a log line). An unreadable file is never touched.
  SaveGamePtr LoadOrRestore(const std::string& fileName, LoadStatus& status);
  // The record the bytes of a record file hold, checked against the file's checksum text when
  // there is one; nothing, with the reason, when they are not the file written.
  static SaveGamePtr ReadCheckedRecord(std::span<const std::uint8_t> bytes, const std::optional<std::string>& checksum,
                                       std::string& why);
  // The whole file as text, or nothing with a log line.
  std::optional<std::string> LoadText(const std::string& fileName) const;

  // Deletes a file; a missing file is no failure.
  void Delete(const std::string& fileName);
  // Deletes a folder with everything in it (never the data folder itself).
  void DeleteDirectory(const std::string& fileName);
  // Creates the folder and its missing parents; false with a log line on failure.
  bool CreateDirectory(const std::string& fileName);
  // Whether a file or a folder of that name exists; logs when none does.
  bool IsFileOrDirectoryExists(const std::string& fileName) const;
  // The file's length through GetBytesReadable; a missing file logs and counts as 0 bytes.
  std::string GetReadableFileSize(const std::string& fileName) const;
  // "0 B", "1023 B", "2 KB", "-2 KB", ... up to "EB"; whole numbers with "," grouping.
  static std::string GetBytesReadable(int64_t bytes);

  // Writes the bytes as the whole file (through a ".tmp" file, as Save).
  void SaveTextureToCacheFolder(const std::string& fileName, std::span<const std::uint8_t> bytes);
  // The file's PNG or JPEG picture as 24-bit RGB; an empty picture when the file does not
  // exist or cannot be decoded.
  plat::Image LoadTextureFromCacheFolder(const std::string& fileName) const;

 private:
  // The absolute path of a name inside the folder, or nothing (logged) when it would leave
  // the folder or, unless allowed, name the folder itself.
  std::optional<std::string> Inside(const std::string& path, const std::string& fileName,
                                    bool allowRoot) const;

  std::string _defaultPath;
  std::function<int32_t()> _currentUser;
};
