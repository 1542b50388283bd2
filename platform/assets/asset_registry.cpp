#include "platform/assets/asset_registry.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/assets/binary_asset.h"
#include "platform/assets/sprite_folder.h"
#include "platform/assets/template_asset.h"
#include "platform/audio/audio_clip_provider.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"

namespace plat {
namespace {

bool IsFile(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

std::optional<std::vector<std::uint8_t>> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

}  // namespace

AssetRegistry::AssetRegistry() = default;
AssetRegistry::~AssetRegistry() = default;

void AssetRegistry::RegisterTemplate(const std::string& key, Resources::Builder builder) {
  if (key.empty() || !builder) {
    Log::Error("Erreur: modèle d'asset sans clé ou sans constructeur refusé");
    return;
  }
  _templates[key] = std::move(builder);
}

void AssetRegistry::SetCatalogPath(std::string path) {
  _catalogPath = std::move(path);
  _catalog.reset();
}

void AssetRegistry::SetAudioFolder(std::string folder) {
  _audioFolder = std::move(folder);
  _audio.reset();
}

AudioClipProvider& AssetRegistry::Audio() {
  // The spoken lines of the build are found beside the authored sounds; a folder set by hand
  // (a test's own sounds) is used alone.
  if (!_audio)
    _audio = _audioFolder ? std::make_unique<AudioClipProvider>(*_audioFolder)
                          : std::make_unique<AudioClipProvider>(AudioClipProvider::DefaultFolder(),
                                                                AudioClipProvider::DefaultGeneratedFolders());
  return *_audio;
}

SpriteFolder& AssetRegistry::Sprites() {
  if (!_sprites) _sprites = std::make_unique<SpriteFolder>(Paths::GeneratedPath());
  return *_sprites;
}

const AssetCatalog& AssetRegistry::Catalog() {
  if (!_catalog) _catalog = std::make_unique<AssetCatalog>(AssetCatalog::Load(_catalogPath ? *_catalogPath : AssetCatalog::DefaultPath()));
  return *_catalog;
}

std::optional<std::string> AssetRegistry::BytesFile(const std::string& key) {
  auto relative = Catalog().FileOfKey(key);
  if (!relative) return std::nullopt;
  for (const std::string& root : {Paths::ContentPath(), Paths::GeneratedPath()}) {
    const std::string path = root + "/" + *relative;
    if (IsFile(path)) return path;
  }
  return std::nullopt;
}

bool AssetRegistry::Has(AssetKind kind, const std::string& key) {
  if (_loaded.count({kind, key})) return true;
  switch (kind) {
    case AssetKind::Template: return _templates.count(key) > 0;
    case AssetKind::Sound: return Audio().Has(key);
    case AssetKind::Sprite: return Sprites().HasSprite(key);
    case AssetKind::SpriteList: return Sprites().HasList(key);
    case AssetKind::Bytes: return BytesFile(key).has_value();
  }
  return false;
}

std::shared_ptr<const void> AssetRegistry::Load(AssetKind kind, const std::string& key) {
  switch (kind) {
    case AssetKind::Template: {
      auto it = _templates.find(key);
      if (it == _templates.end()) return nullptr;
      return std::make_shared<const TemplateAsset>(key, it->second);
    }
    case AssetKind::Sound: {
      if (!Audio().Has(key)) return nullptr;
      auto clip = Audio().Get(key);
      Audio().ClearCache();  // the registry is the one cache, so a released clip really goes
      return clip;
    }
    case AssetKind::Sprite: return Sprites().LoadSprite(key);
    case AssetKind::SpriteList: return Sprites().LoadList(key);
    case AssetKind::Bytes: {
      auto path = BytesFile(key);
      if (!path) return nullptr;
      auto bytes = ReadBytes(*path);
      if (!bytes) {
        Log::Error("Erreur: fichier d'asset illisible : " + *path);
        return nullptr;
      }
      return std::make_shared<const BinaryAsset>(key, std::move(*bytes));
    }
  }
  return nullptr;
}

std::shared_ptr<const void> AssetRegistry::Acquire(AssetKind kind, const std::string& key, std::string& error) {
  auto it = _loaded.find({kind, key});
  if (it != _loaded.end()) {
    ++it->second.holds;
    return it->second.asset;
  }
  std::shared_ptr<const void> asset = key.empty() ? nullptr : Load(kind, key);
  if (!asset) {
    Log::Warning("Remarque: asset introuvable : " + key);
    error = "no " + std::string(AssetKindName(kind)) + " under the key \"" + key + "\"";
    return nullptr;
  }
  _loaded.emplace(std::make_pair(kind, key), Entry{asset, 1});
  return asset;
}

void AssetRegistry::Drop(AssetKind kind, const std::string& key) {
  auto it = _loaded.find({kind, key});
  if (it == _loaded.end()) return;
  if (--it->second.holds <= 0) _loaded.erase(it);
}

int AssetRegistry::Holds(AssetKind kind, const std::string& key) const {
  auto it = _loaded.find({kind, key});
  return it == _loaded.end() ? 0 : it->second.holds;
}

std::vector<PackInfo> AssetRegistry::UncachedPacksOfKey(const std::string& key) {
  std::vector<PackInfo> out;
  for (const PackInfo* pack : Catalog().PacksOfKey(key))
    if (!IsCached(*pack)) out.push_back(*pack);
  return out;
}

std::string AssetRegistry::CachedPackPath(const PackInfo& pack) {
  return Paths::PersistentDataPath() + "/asset-packs/" + pack.file;
}

bool AssetRegistry::IsCached(const PackInfo& pack) {
  // A copy of another size than the catalogue's (a short body, an error page) is no pack,
  // nor is anything but a regular file (a link is not followed out of the cache).
  std::error_code ec;
  const std::string path = CachedPackPath(pack);
  if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec))) return false;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  return !ec && static_cast<std::int64_t>(size) == pack.size;
}

void AssetRegistry::ClearWayForPack(const PackInfo& pack) {
  namespace fs = std::filesystem;
  const fs::path relative = fs::path(pack.file).lexically_normal();
  fs::path place = fs::path(Paths::PersistentDataPath()) / "asset-packs";
  std::vector<fs::path> steps{place};
  for (const fs::path& part : relative) {
    if (part == "..") return;  // never outside the cache
    steps.push_back(place /= part);
  }
  for (size_t i = 0; i < steps.size(); ++i) {
    const bool isPack = i + 1 == steps.size();
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(steps[i], ec);
    if (status.type() == fs::file_type::not_found) return;  // the download makes the rest
    if (isPack ? fs::is_regular_file(status) : fs::is_directory(status)) continue;
    const std::optional<std::string> kept = KeepAsideAsBad(steps[i].string());
    Log::Warning("Assets: " + steps[i].string() + " is no " + (isPack ? "regular file" : "folder") +
                 (kept ? ", kept aside as " + *kept : ", and cannot be moved"));
    return;
  }
}

std::string AssetRegistry::PackUrl(const PackInfo& pack) const {
  std::string base = contentServerUrl;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + "/" + pack.file;
}

}  // namespace plat
