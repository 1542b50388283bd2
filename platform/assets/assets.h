#pragma once
// Assets: the addressable-content system: assets of several kinds found by string keys,
// loaded and instantiated asynchronously, reference counted, plus the download size and the
// download of the content packs. Depends on the registry (asset_registry.h) and the runtime,
// which polls every request once per frame.
//
// Sections: settings and sources; loads; content packs; release and queries.
//
// One key can name several kinds at once ("dino_intro" can be a template, a sound and a sprite
// list): the type asked for picks the source (see asset_registry.h and sprite_folder.h):
//   LoadAssetAsync<TemplateAsset>, <AudioClip>, <Sprite>, <SpriteList>, <BinaryAsset>.
// Every request completes after LoadFrames() frames (default 1; 0 completes at once), inside
// the runtime's poll phase, so a routine that co_awaits it resumes in that same frame.
// A key that names nothing of the asked kind fails with the line
// "Remarque: asset introuvable : <key>".
//
// Reference counting: every successful load (and instantiation) holds its asset once; loads of
// a loaded key share the same asset. Release drops the hold and empties the operation's
// Result; the asset is unloaded when the last holder lets go. Dropping the last pointer to an
// operation releases it too. A second release of the same operation is logged and does
// nothing else.
//
// The state lives in one registry; Reset() starts afresh (tests call it around each case).

#include <memory>
#include <optional>
#include <string>

#include "platform/assets/asset_operation.h"
#include "platform/assets/asset_registry.h"
#include "platform/assets/binary_asset.h"
#include "platform/assets/download_operation.h"
#include "platform/assets/download_size_operation.h"
#include "platform/assets/instantiate_operation.h"
#include "platform/assets/sprite_list.h"
#include "platform/assets/template_asset.h"
#include "platform/audio/audio_clip.h"
#include "platform/render/sprite.h"
#include "platform/runtime/asset_reference.h"

namespace plat {

class Assets {
 public:
  // ---- settings and sources ----
  // Forgets every setting, template, loaded asset and the catalogue. Operations made before
  // keep their results but no longer count as holders.
  static void Reset();
  static void SetLoadFrames(int frames);
  static int LoadFrames();
  // A template by key: the builder makes the instance under the parent it is given.
  static void RegisterTemplate(const std::string& key, Resources::Builder builder);
  // The catalogue file (AssetCatalog::DefaultPath() unless set); read again at next use.
  static void SetCatalogPath(const std::string& path);
  // The sound folder (AudioClipProvider::DefaultFolder() unless set).
  static void SetAudioFolder(const std::string& folder);
  // The sounds of that folder and of the build's generated clips, as loads find them: for
  // scene builders that hand authored clips to their components.
  static AudioClipProvider& Sounds();

  // ---- loads ----
  template <LoadableAsset T>
  static std::shared_ptr<AssetOperation<T>> LoadAssetAsync(const std::string& key);
  // Through an authored reference: reuses the reference's load when it already has one of
  // that type, else starts one and stores it in the reference.
  template <LoadableAsset T>
  static std::shared_ptr<AssetOperation<T>> LoadAssetAsync(AssetReference& reference);
  // The bytes of a packaged file (LoadAssetAsync<BinaryAsset>).
  static std::shared_ptr<AssetOperation<BinaryAsset>> LoadBytesAsync(const std::string& key);
  // Where the packaged file of a bytes key is, to be read in place (a video played without a
  // copy); nothing when the key names no packaged file.
  static std::optional<std::string> PackagedFilePath(const std::string& key);
  // Builds the template of the key under parent (nullptr: a root of the active scene).
  static std::shared_ptr<InstantiateOperation> InstantiateAsync(const std::string& key, Object* parent = nullptr);

  // ---- content packs ----
  // Where packs are fetched from (base address, the catalogue's pack files below it).
  static void SetContentServerUrl(const std::string& baseUrl);
  static void SetPackFetcher(std::shared_ptr<IPackFetcher> fetcher);
  // A fetch making no progress for this long (unscaled seconds, default 60) fails.
  static void SetDownloadStallTimeout(double seconds);
  static std::shared_ptr<DownloadSizeOperation> GetDownloadSizeAsync(const std::string& key);
  static std::shared_ptr<DownloadOperation> DownloadDependenciesAsync(const std::string& key);

  // ---- release and queries ----
  static void Release(const std::shared_ptr<AssetOperationBase>& operation);
  // Releases the reference's load and clears it.
  static void Release(AssetReference& reference);
  // How many operations hold the key's asset of type T (0: not loaded).
  template <LoadableAsset T>
  static int ReferenceCount(const std::string& key) {
    return Registry().Holds(AssetTraits<T>::kKind, key);
  }
  template <LoadableAsset T>
  static bool IsLoaded(const std::string& key) {
    return ReferenceCount<T>(key) > 0;
  }
  // Whether the key names an asset of some kind or belongs to a content pack (loads nothing).
  static bool HasKey(const std::string& key);

 private:
  static AssetRegistry& Registry();
  static std::weak_ptr<AssetRegistry> WeakRegistry();
};

template <LoadableAsset T>
std::shared_ptr<AssetOperation<T>> Assets::LoadAssetAsync(const std::string& key) {
  auto operation = std::make_shared<AssetOperation<T>>(key);
  operation->Begin(WeakRegistry(), LoadFrames());
  return operation;
}

template <LoadableAsset T>
std::shared_ptr<AssetOperation<T>> Assets::LoadAssetAsync(AssetReference& reference) {
  if (reference.OperationHandleIsValid()) {
    auto existing = std::dynamic_pointer_cast<AssetOperation<T>>(reference.Operation());
    if (existing && !existing->IsReleased()) return existing;
  }
  auto operation = LoadAssetAsync<T>(reference.Key());
  reference.SetOperation(operation);
  return operation;
}

}  // namespace plat
