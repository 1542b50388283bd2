#pragma once
// AssetCatalog: the authored table of which keys belong to downloadable content packs (with
// their sizes) and which packaged file a byte key names. Depends on nlohmann_json and the log.
//
// Format (content/assets/catalog.json):
//   {
//     "packs": {
//       "fr":   { "file": "packs/lang/fr.pack",   "size": 20, "keys": ["fr", "*_fr"] },
//       "dino": { "file": "packs/world/dino.pack", "size": 23, "sha256": "9f86...", "keys": [...] }
//     },
//     "files": {
//       "intro_mp4": "videos/intro.mp4",         <- one key, one file
//       "*_mp4": "videos/*.mp4"                  <- "dino_video1_mp4" -> "videos/dino_video1.mp4"
//     }
//   }
// - A pack: "file" is its path below the content-server base address, and also where its
//   cached copy goes below "<data folder>/asset-packs/"; "size" is in bytes (whole, >= 0);
//   "sha256" (optional) is the pack's SHA-256 in hex: a download whose bytes differ is removed
//   and fails; "keys" are the keys (or key patterns) whose content the pack carries. A key in several
//   packs downloads them all, in pack-name order.
// - A key pattern holds one '*' standing for one or more characters. In "files" an exact key
//   wins over patterns, and of two patterns the one with more fixed characters wins; the '*'
//   of the file path takes what the key's '*' matched. File paths are relative to the content
//   folder (then the generated folder) and may not climb out of it.
// - Other top-level members are ignored (room for notes). Bad entries are logged and skipped;
//   a missing file is an empty catalogue: no packs, byte keys name files directly.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

struct PackInfo {
  std::string name;
  std::string file;
  std::int64_t size = 0;
  // SHA-256 of the pack, 64 lower-case hex digits; empty: the download is checked by size only.
  std::string sha256;
  std::vector<std::string> keys;
};

// Whether key matches pattern (at most one '*', standing for one or more characters); the
// matched part goes to *star when given.
bool MatchKeyPattern(std::string_view pattern, std::string_view key, std::string* star = nullptr);

// A relative path of safe names: letters, digits, '_', '-', '.', ' ', separated by '/', with no
// empty, "." or ".." segment.
bool IsSafeRelativePath(std::string_view path);

class AssetCatalog {
 public:
  // Paths::ContentPath() + "/assets/catalog.json".
  static std::string DefaultPath();
  // An empty catalogue, with a log line, when the file is missing or unreadable.
  static AssetCatalog Load(const std::string& path);
  static AssetCatalog Parse(std::string_view text, const std::string& origin);

  const std::vector<PackInfo>& Packs() const { return _packs; }
  // The packs carrying the key's content, in pack-name order.
  std::vector<const PackInfo*> PacksOfKey(std::string_view key) const;
  // The relative file a byte key names: its entry in "files", else the key itself.
  std::optional<std::string> FileOfKey(std::string_view key) const;

 private:
  std::vector<PackInfo> _packs;
  std::vector<std::pair<std::string, std::string>> _files;  // exact first, then longest patterns
};

}  // namespace plat
