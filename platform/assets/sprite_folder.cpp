/*
 * Resolves sprite and list keys to files under one root and decodes them afresh on each load; only
 * the manifest, read once by the constructor, is kept. The Find methods turn keys into paths and
 * the Load methods read the images. A list comes from a folder of PNGs, else a JSON file of names,
 * else manifest keys sharing a prefix, and the first source that exists decides, even if it proves
 * empty or unreadable. An Entry's file is relative inside the manifest but a full path once
 * FindSprite returns it.
 */
#include "platform/assets/sprite_folder.h"

#include <algorithm>
#include <filesystem>

#include <nlohmann/json.hpp>

#include "platform/assets/asset_catalog.h"
#include "platform/image/image_file.h"
#include "platform/render/texture.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

bool IsFile(const std::string& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

bool IsFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

}  // namespace

// A missing manifest is normal and silent. One that cannot be read is logged, and the manifest
// stays empty, leaving lookups to files alone.
SpriteFolder::SpriteFolder(std::string root) : _root(std::move(root)) {
  const std::string path = _root + "/sprites/manifest.json";
  if (!IsFile(path)) return;
  auto text = ReadWholeFile(path);
  // With exceptions turned off, bad JSON gives a discarded value, which the array test below
  // rejects; an unreadable file becomes empty text and ends the same way.
  nlohmann::json manifest = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
  if (!manifest.is_array()) {
    Log::Error("Erreur: manifeste des sprites illisible : " + path);
    return;
  }
  for (const auto& item : manifest) {
    Entry entry;
    // Presence and type are tested before each get, which would throw on a value of another type.
    bool ok = item.is_object() && item.contains("key") && item["key"].is_string() &&
              item.contains("file") && item["file"].is_string();
    if (ok) {
      entry.key = item["key"].get<std::string>();
      entry.file = item["file"].get<std::string>();
      ok = IsSafeRelativePath(entry.key) && IsSafeRelativePath(entry.file);
    }
    // Pivot and scale are optional and keep Entry's defaults when absent, but a malformed one
    // drops the whole entry.
    if (ok && item.contains("pivot")) {
      const auto& pivot = item["pivot"];
      ok = pivot.is_array() && pivot.size() == 2 && pivot[0].is_number() && pivot[1].is_number();
      if (ok) entry.pivot = {pivot[0].get<float>(), pivot[1].get<float>()};
    }
    if (ok && item.contains("pixelsPerUnit")) {
      ok = item["pixelsPerUnit"].is_number() && item["pixelsPerUnit"].get<float>() > 0;
      if (ok) entry.pixelsPerUnit = item["pixelsPerUnit"].get<float>();
    }
    if (!ok) {
      Log::Warning("Assets: sprite manifest entry " + item.dump() + " skipped");
      continue;
    }
    _manifest.push_back(std::move(entry));
  }
}

std::optional<SpriteFolder::Entry> SpriteFolder::FindSprite(const std::string& key) const {
  const size_t open = key.find('[');
  // "dino[run]" has open = 4 and size 9, giving list "dino" and name "run" (9 - 4 - 2 = 3
  // characters). An empty name, as in "dino[]", or an empty list is not split and is looked up as
  // a plain key.
  if (open != std::string::npos && open > 0 && key.size() > open + 2 && key.back() == ']')
    return FindListMember(key.substr(0, open), key.substr(open + 1, key.size() - open - 2));
  if (!IsSafeRelativePath(key)) return std::nullopt;
  // An entry whose file is missing is passed over, so a PNG named after the key can still serve.
  for (const Entry& entry : _manifest)
    if (entry.key == key && IsFile(_root + "/sprites/" + entry.file)) {
      // Changed on a copy: the stored entry must stay relative, since the root is put in front of
      // it again at each use.
      Entry found = entry;
      found.file = _root + "/sprites/" + entry.file;
      return found;
    }
  for (const std::string& dir : {_root + "/sprites", _root}) {
    const std::string path = dir + "/" + key + ".png";
    if (IsFile(path)) return Entry{key, path};
  }
  return std::nullopt;
}

// Tries the sources in LoadList's order, so a name is found only in the source that LoadList would
// use. Names from a JSON file or the manifest go back through FindSprite; that recursion ends
// because the name is shorter than the bracketed key it was cut from.
std::optional<SpriteFolder::Entry> SpriteFolder::FindListMember(const std::string& list,
                                                                const std::string& name) const {
  if (!IsSafeRelativePath(list) || !IsSafeRelativePath(name) || name.find('/') != std::string::npos)
    return std::nullopt;
  if (auto folder = FindListFolder(list)) {
    const std::string path = *folder + "/" + name + ".png";
    if (IsFile(path)) return Entry{name, path};
    return std::nullopt;
  }
  if (auto file = FindListFile(list)) {
    auto text = ReadWholeFile(*file);
    nlohmann::json names = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
    // The file may be a bare array or an object holding it under "sprites". The assignment takes
    // its argument by value, so the child is copied before its parent is replaced.
    if (names.is_object() && names.contains("sprites")) names = names["sprites"];
    if (!names.is_array()) return std::nullopt;
    for (const auto& item : names)
      if (item.is_string() && item.get<std::string>() == name) return FindSprite(name);
    return std::nullopt;
  }
  for (const Entry* entry : ManifestListOf(list))
    if (entry->key == name) return FindSprite(name);
  return std::nullopt;
}

std::optional<std::string> SpriteFolder::FindListFolder(const std::string& key) const {
  if (!IsSafeRelativePath(key)) return std::nullopt;
  for (const std::string& dir : {_root + "/sprites", _root})
    if (IsFolder(dir + "/" + key)) return dir + "/" + key;
  return std::nullopt;
}

std::optional<std::string> SpriteFolder::FindListFile(const std::string& key) const {
  if (!IsSafeRelativePath(key)) return std::nullopt;
  for (const std::string& dir : {_root + "/sprites", _root})
    if (IsFile(dir + "/" + key + ".json")) return dir + "/" + key + ".json";
  return std::nullopt;
}

// For "dino" this takes "dino_1" but not "dino", "dino_" or "dinosaur_1", in manifest order. The
// pointers lead into _manifest and hold only while it is unchanged.
std::vector<const SpriteFolder::Entry*> SpriteFolder::ManifestListOf(const std::string& key) const {
  std::vector<const Entry*> out;
  if (!IsSafeRelativePath(key)) return out;
  for (const Entry& entry : _manifest)
    if (entry.key.size() > key.size() + 1 && entry.key.starts_with(key + "_")) out.push_back(&entry);
  return out;
}

// The path comes separately because entry.file may still be relative to the sprites folder.
std::shared_ptr<const Sprite> SpriteFolder::Read(const Entry& entry, const std::string& path) {
  Image image = ImageFile::Load(path);
  if (image.Empty()) {
    Log::Error("Erreur: image illisible pour le sprite " + entry.key + " : " + path);
    return nullptr;
  }
  auto texture = std::make_shared<const Texture>(image, FilterMode::Bilinear, entry.key);
  return Sprite::FromTexture(texture, entry.pivot, entry.pixelsPerUnit, entry.key);
}

std::shared_ptr<const Sprite> SpriteFolder::LoadSprite(const std::string& key) const {
  auto entry = FindSprite(key);
  return entry ? Read(*entry, entry->file) : nullptr;
}

bool SpriteFolder::HasSprite(const std::string& key) const { return FindSprite(key).has_value(); }

// Tells only that a source exists: LoadList can still return nullptr for an unreadable JSON file,
// or an empty list for a folder without PNGs.
bool SpriteFolder::HasList(const std::string& key) const {
  return FindListFolder(key) || FindListFile(key) || !ManifestListOf(key).empty();
}

std::shared_ptr<const SpriteList> SpriteFolder::LoadList(const std::string& key) const {
  std::vector<SpriteList::SpritePtr> sprites;
  if (auto folder = FindListFolder(key)) {
    std::vector<fs::path> files;
    std::error_code ec;
    // If the folder cannot be opened, ec is set and the iterator starts at its end, which gives an
    // empty list.
    for (const auto& item : fs::directory_iterator(*folder, ec))
      if (item.is_regular_file() && item.path().extension() == ".png") files.push_back(item.path());
    // Directory order is unspecified, so sorting keeps the list stable. It compares text, not
    // numbers: "run_10.png" comes before "run_2.png".
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      // The key is the file name without its extension; pivot and scale are the defaults, even if
      // the manifest has an entry for the same image.
      Entry entry{file.stem().string(), file.string()};
      if (auto sprite = Read(entry, entry.file)) sprites.push_back(std::move(sprite));
    }
    return std::make_shared<const SpriteList>(std::move(sprites));
  }
  if (auto file = FindListFile(key)) {
    auto text = ReadWholeFile(*file);
    nlohmann::json list = nlohmann::json::parse(text ? *text : std::string(), nullptr, false);
    if (list.is_object() && list.contains("sprites")) list = list["sprites"];
    if (!list.is_array()) {
      Log::Error("Erreur: liste de sprites illisible : " + *file);
      return nullptr;
    }
    for (const auto& name : list) {
      // Going through LoadSprite lets names use manifest settings and the bracket form. Names that
      // fail are logged and left out, so later sprites move up an index.
      auto sprite = name.is_string() ? LoadSprite(name.get<std::string>()) : nullptr;
      if (sprite)
        sprites.push_back(std::move(sprite));
      else
        Log::Warning("Remarque: sprite " + name.dump() + " de la liste " + key + " introuvable");
    }
    return std::make_shared<const SpriteList>(std::move(sprites));
  }
  auto entries = ManifestListOf(key);
  if (entries.empty()) return nullptr;
  for (const Entry* entry : entries)
    if (auto sprite = Read(*entry, _root + "/sprites/" + entry->file)) sprites.push_back(std::move(sprite));
  return std::make_shared<const SpriteList>(std::move(sprites));
}

}  // namespace plat
