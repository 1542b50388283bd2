#pragma once
// AssetRegistry: the state behind plat::Assets: settings, registered templates, the catalogue,
// the loaded assets with their hold counts, and the content-pack cache. Depends on the audio
// clip provider (sounds), SpriteFolder (pictures), AssetCatalog and IPackFetcher.
//
// Sources by kind: templates from RegisterTemplate; sounds from the AudioClipProvider of the
// audio folder; sprites and sprite lists from the generated folder (SpriteFolder); bytes from
// the file the catalogue names for the key, in the content folder then the generated folder.
// Folders are read when first needed, so tests can point Paths elsewhere before loading.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/assets/asset_catalog.h"
#include "platform/assets/asset_kind.h"
#include "platform/assets/pack_fetcher.h"
#include "platform/runtime/resources.h"

namespace plat {

class AudioClipProvider;
class SpriteFolder;

class AssetRegistry {
 public:
  AssetRegistry();
  ~AssetRegistry();

  // ---- settings ----
  int loadFrames = 1;
  double downloadStallSeconds = 60.0;
  std::string contentServerUrl;
  std::shared_ptr<IPackFetcher> fetcher;
  // Forget the source read so far, so the next use reads the new place.
  void SetCatalogPath(std::string path);
  void SetAudioFolder(std::string folder);

  void RegisterTemplate(const std::string& key, Resources::Builder builder);
  // The sound lookup the loads use (made on first use).
  AudioClipProvider& Audio();

  // ---- loaded assets ----
  // One more hold of the key's asset, loading it when nobody holds it; nullptr and the error
  // text when there is none (logged).
  std::shared_ptr<const void> Acquire(AssetKind kind, const std::string& key, std::string& error);
  void Drop(AssetKind kind, const std::string& key);
  int Holds(AssetKind kind, const std::string& key) const;
  // Whether the key names an asset of that kind (nothing is loaded).
  bool Has(AssetKind kind, const std::string& key);

  // ---- content packs ----
  const AssetCatalog& Catalog();
  // The packs carrying the key's content that are not cached yet.
  std::vector<PackInfo> UncachedPacksOfKey(const std::string& key);
  // "<data folder>/asset-packs/<pack file>".
  static std::string CachedPackPath(const PackInfo& pack);
  // Whether the cached copy is there with the catalogue's size.
  static bool IsCached(const PackInfo& pack);
  // Before a pack is fetched: whatever stands in the way of its cached copy that is neither a
  // real folder on its path nor a regular file at its name (a file where a folder goes, a
  // folder, a FIFO or a link at the pack's name) is kept aside, so the download can write it.
  static void ClearWayForPack(const PackInfo& pack);
  std::string PackUrl(const PackInfo& pack) const;
  // The packaged file a bytes key is read from, or nothing when there is none.
  std::optional<std::string> BytesFile(const std::string& key);

 private:
  std::shared_ptr<const void> Load(AssetKind kind, const std::string& key);
  SpriteFolder& Sprites();

  struct Entry {
    std::shared_ptr<const void> asset;
    int holds = 0;
  };
  std::optional<std::string> _catalogPath;  // AssetCatalog::DefaultPath() when unset
  std::optional<std::string> _audioFolder;  // AudioClipProvider::DefaultFolder() when unset
  std::map<std::pair<AssetKind, std::string>, Entry> _loaded;
  std::map<std::string, Resources::Builder> _templates;
  std::unique_ptr<AssetCatalog> _catalog;
  std::unique_ptr<AudioClipProvider> _audio;
  std::unique_ptr<SpriteFolder> _sprites;
};

}  // namespace plat
