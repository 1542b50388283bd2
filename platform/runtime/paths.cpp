/*
 * Holds three process-wide folder paths, each created with its default on first use and
 * replaceable through its setter. The getters return references, so a later set is visible through
 * them.
 */
#include "platform/runtime/paths.h"

#include <filesystem>

namespace plat {
namespace {

std::string& DataPath() {
  static std::string path = (std::filesystem::temp_directory_path() / "safari-data").string();
  return path;
}
std::string& Content() {
  static std::string path = SAFARI_CONTENT_DIR;
  return path;
}
std::string& Generated() {
  static std::string path = SAFARI_GENERATED_DIR;
  return path;
}

// Strips trailing slashes but keeps a lone one: "/a/b//" becomes "/a/b", while "/" stays the root.
// Only the setters apply it, not the defaults.
std::string Trimmed(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

}  // namespace

const std::string& Paths::PersistentDataPath() { return DataPath(); }
void Paths::SetPersistentDataPath(std::string path) { DataPath() = Trimmed(std::move(path)); }
const std::string& Paths::ContentPath() { return Content(); }
void Paths::SetContentPath(std::string path) { Content() = Trimmed(std::move(path)); }
const std::string& Paths::GeneratedPath() { return Generated(); }
void Paths::SetGeneratedPath(std::string path) { Generated() = Trimmed(std::move(path)); }

}  // namespace plat
