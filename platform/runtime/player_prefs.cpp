#include "platform/runtime/player_prefs.h"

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
  s.loaded = true;
  s.values.clear();
  std::string path = Path();
  if (!std::filesystem::exists(path)) return;
  std::ifstream in(path, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  auto json = nlohmann::json::parse(buffer.str(), nullptr, false);
  if (json.is_discarded() || !json.is_object()) {
    Log::Error("PlayerPrefs: unreadable preference file, starting empty: " + path);
    return;
  }
  for (auto& [key, v] : json.items()) {
    if (v.is_number_integer())
      s.values[key] = v.get<int>();
    else if (v.is_string())
      s.values[key] = v.get<std::string>();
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
  EnsureLoaded();
  S().values.clear();
}

bool PlayerPrefs::Save() {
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
