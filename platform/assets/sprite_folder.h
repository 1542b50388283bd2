#pragma once
// SpriteFolder: sprites and sprite lists read from the PNG files of the generated content
// folder. Depends on the image codecs (decoding), the renderer's Sprite and Texture, and
// nlohmann_json (the generator's manifest and the list files).
//
// Looked up in "<root>/sprites", then "<root>":
// - a sprite K: the manifest "sprites/manifest.json" entry with "key" K (its "file", "pivot"
//   as fractions of the size and "pixelsPerUnit"), else the file "K.png" (pivot at the centre,
//   100 pixels per unit); "L[N]" is the sprite N of the sprite list L below (only a member of
//   that list: the folder's "N.png", a name of the list file, or a manifest frame);
// - a sprite list K, in this order:
//     1. a folder "K/": each "*.png" in it, in file-name order, named after the file's stem;
//     2. a file "K.json": ["K_a", "K_b"] or {"sprites": [...]}, each name loaded as a sprite K
//        above (a name that is not found is logged and left out);
//     3. the manifest entries whose key starts with "K_", in manifest order (the generator's
//        animation frames "K_0", "K_1", ... form the list K).
// Unreadable pictures are logged and give nothing.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/sprite_list.h"
#include "platform/render/render_math.h"
#include "platform/render/sprite.h"

namespace plat {

class SpriteFolder {
 public:
  // root: the generated folder (Paths::GeneratedPath()). The manifest is read at once.
  explicit SpriteFolder(std::string root);

  std::shared_ptr<const Sprite> LoadSprite(const std::string& key) const;
  std::shared_ptr<const SpriteList> LoadList(const std::string& key) const;
  bool HasSprite(const std::string& key) const;
  bool HasList(const std::string& key) const;

 private:
  struct Entry {
    std::string key;
    std::string file;  // below "<root>/sprites"
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;
  };
  std::optional<Entry> FindSprite(const std::string& key) const;
  std::optional<Entry> FindListMember(const std::string& list, const std::string& name) const;
  std::optional<std::string> FindListFolder(const std::string& key) const;
  std::optional<std::string> FindListFile(const std::string& key) const;
  std::vector<const Entry*> ManifestListOf(const std::string& key) const;
  static std::shared_ptr<const Sprite> Read(const Entry& entry, const std::string& path);

  std::string _root;
  std::vector<Entry> _manifest;
};

}  // namespace plat
