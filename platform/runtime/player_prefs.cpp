/*
 * Keeps integer and string preferences in one process-wide map, filled from a JSON file on first
 * use and written back by Save alone. Calls that read or change keys go through EnsureLoaded
 * first, so the file's entries are in place before a key is touched. SetStoragePath only resets
 * the loaded flag, and the next access then replaces the map with the new file's content.
 */
#include "platform/runtime/player_prefs.h"

#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace plat {
namespace {

using Value = std::variant<int, std::string>;

struct Store {
  std::optional<std::string> path;
  bool loaded = false;
  std::map<std::string, Value> values;
};

Store& S() {
  static Store s;
  return s;
}

std::string Path() { return S().path ? *S().path : Paths::PersistentDataPath() + "/preferences.json"; }

void EnsureLoaded() {
  Store& s = S();
  if (s.loaded) return;
  // Set before the file is read, so a missing or unreadable file also counts as loaded and is not
  // tried again on the next access.
  s.loaded = true;
  // Drops the entries of an earlier path, which SetStoragePath leaves in the map.
  s.values.clear();
  std::string path = Path();
  std::error_code ec;
  // A missing file gives an empty store without a log line. The status is that of a link itself,
  // so a link to nowhere does not count as missing.
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return;
  // Only a regular file is read; anything else in its place (a folder, a FIFO, a link to
  // nowhere) is set aside like unreadable text.
  const std::optional<std::string> text = ReadWholeFile(path);
  auto json = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
  if (!text || json.is_discarded() || !json.is_object()) {
    // Kept aside, never written over: the next Save starts a new file beside the copy.
    std::optional<std::string> kept = KeepAsideAsBad(path);
    Log::Error("PlayerPrefs: unreadable preference file, starting empty: " + path +
               (kept ? " (kept as " + *kept + ")" : ""));
    return;
  }
  for (auto& [key, v] : json.items()) {
    // True for signed and unsigned numbers: 3000000000 is held unsigned, exceeds 2147483647 and is
    // refused, while -5 takes the signed test. Fractions, booleans and nested values match neither
    // branch and are skipped.
    if (v.is_number_integer()) {
      // A value beyond 32 bits is refused, never cut down to another number.
      const bool fits = v.is_number_unsigned() ? v.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX)
                                               : v.get<std::int64_t>() >= INT_MIN && v.get<std::int64_t>() <= INT_MAX;
      if (!fits) {
        Log::Error("PlayerPrefs: the value of \"" + key + "\" does not fit in 32 bits, ignored: " + v.dump());
        continue;
      }
      s.values[key] = static_cast<int>(v.get<std::int64_t>());
    } else if (v.is_string()) {
      s.values[key] = v.get<std::string>();
    }
  }
}

}  // namespace

void PlayerPrefs::SetStoragePath(const std::string& path) {
  S().path = path;
  S().loaded = false;
}

std::string PlayerPrefs::StoragePath() { return Path(); }

bool PlayerPrefs::HasKey(const std::string& key) {
  EnsureLoaded();
  return S().values.count(key) > 0;
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
  EnsureLoaded();
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  // A value of the other type is not converted: a key holding the string "5" gives defaultValue
  // here.
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

void PlayerPrefs::SetInt(const std::string& key, int value) {
  EnsureLoaded();
  S().values[key] = value;
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
  EnsureLoaded();
  auto it = S().values.find(key);
  if (it == S().values.end()) return defaultValue;
  if (auto* str = std::get_if<std::string>(&it->second)) return *str;
  return defaultValue;
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
  EnsureLoaded();
  S().values[key] = value;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
  EnsureLoaded();
  S().values.erase(key);
}

void PlayerPrefs::DeleteAll() {
  // Loads first, as a later load would otherwise bring the file's entries back into the emptied
  // map.
  EnsureLoaded();
  S().values.clear();
}

bool PlayerPrefs::Save() {
  // Without this, a Save before any other access would write an empty object over the stored
  // preferences.
  EnsureLoaded();
  nlohmann::json json = nlohmann::json::object();
  for (auto& [key, v] : S().values) {
    if (auto* i = std::get_if<int>(&v))
      json[key] = *i;
    else
      json[key] = std::get<std::string>(v);
  }
  return WriteFileAtomically(Path(), json.dump(1));
}

}  // namespace plat
