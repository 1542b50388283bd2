#pragma once
// PlayerPrefs: the key-value preference store of integers and strings, with a has-key test
// and an explicit flush to its file (written through ".tmp" and renamed). Depends on log.h.

#include <cstdint>
#include <string>

namespace plat {

class PlayerPrefs {
 public:
  // The file behind the store; set before first use (defaults to "<data>/preferences.json").
  // Changing it drops what was loaded and reads the new file on next use.
  static void SetStoragePath(const std::string& path);
  static std::string StoragePath();

  static bool HasKey(const std::string& key);
  static int GetInt(const std::string& key, int defaultValue = 0);
  static void SetInt(const std::string& key, int value);
  static std::string GetString(const std::string& key, const std::string& defaultValue = "");
  static void SetString(const std::string& key, const std::string& value);
  static void DeleteKey(const std::string& key);
  static void DeleteAll();
  // Writes the store to its file; false (and a log line) when it could not.
  static bool Save();
};

}  // namespace plat
