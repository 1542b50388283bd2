#include "platform/assets/assets.h"

#include "platform/runtime/log.h"

namespace plat {
namespace {

std::shared_ptr<AssetRegistry>& Current() {
  static std::shared_ptr<AssetRegistry> registry = std::make_shared<AssetRegistry>();
  return registry;
}

}  // namespace

AssetRegistry& Assets::Registry() { return *Current(); }
std::weak_ptr<AssetRegistry> Assets::WeakRegistry() { return Current(); }

void Assets::Reset() { Current() = std::make_shared<AssetRegistry>(); }

void Assets::SetLoadFrames(int frames) { Registry().loadFrames = frames < 0 ? 0 : frames; }
int Assets::LoadFrames() { return Registry().loadFrames; }

void Assets::RegisterTemplate(const std::string& key, Resources::Builder builder) {
  Registry().RegisterTemplate(key, std::move(builder));
}

void Assets::SetCatalogPath(const std::string& path) { Registry().SetCatalogPath(path); }
void Assets::SetAudioFolder(const std::string& folder) { Registry().SetAudioFolder(folder); }
AudioClipProvider& Assets::Sounds() { return Registry().Audio(); }

std::shared_ptr<AssetOperation<BinaryAsset>> Assets::LoadBytesAsync(const std::string& key) {
  return LoadAssetAsync<BinaryAsset>(key);
}

std::optional<std::string> Assets::PackagedFilePath(const std::string& key) { return Registry().BytesFile(key); }

std::shared_ptr<InstantiateOperation> Assets::InstantiateAsync(const std::string& key, Object* parent) {
  auto operation = std::make_shared<InstantiateOperation>(key, parent);
  operation->Begin(WeakRegistry(), LoadFrames());
  return operation;
}

void Assets::SetContentServerUrl(const std::string& baseUrl) { Registry().contentServerUrl = baseUrl; }
void Assets::SetPackFetcher(std::shared_ptr<IPackFetcher> fetcher) { Registry().fetcher = std::move(fetcher); }
void Assets::SetDownloadStallTimeout(double seconds) {
  Registry().downloadStallSeconds = seconds > 0 ? seconds : 60.0;
}

std::shared_ptr<DownloadSizeOperation> Assets::GetDownloadSizeAsync(const std::string& key) {
  auto operation = std::make_shared<DownloadSizeOperation>(key);
  operation->Begin(WeakRegistry(), LoadFrames());
  return operation;
}

std::shared_ptr<DownloadOperation> Assets::DownloadDependenciesAsync(const std::string& key) {
  auto operation = std::make_shared<DownloadOperation>(key);
  // Always polled: the download drives its fetches frame by frame.
  operation->Begin(WeakRegistry(), 1);
  return operation;
}

void Assets::Release(const std::shared_ptr<AssetOperationBase>& operation) {
  if (!operation) {
    Log::Warning("Remarque: libération d'un asset vide ignorée");
    return;
  }
  if (!operation->ReleaseHandle())
    Log::Warning("Remarque: asset déjà libéré : " + operation->Key());
}

void Assets::Release(AssetReference& reference) {
  auto operation = std::dynamic_pointer_cast<AssetOperationBase>(reference.Operation());
  if (!operation) {
    Log::Warning("Remarque: asset déjà libéré : " + reference.Key());
    reference.ReleaseAsset();
    return;
  }
  Release(operation);
  reference.ReleaseAsset();
}

bool Assets::HasKey(const std::string& key) {
  AssetRegistry& registry = Registry();
  for (AssetKind kind : {AssetKind::Template, AssetKind::Sound, AssetKind::Sprite, AssetKind::SpriteList,
                         AssetKind::Bytes})
    if (registry.Has(kind, key)) return true;
  return !registry.Catalog().PacksOfKey(key).empty();
}

}  // namespace plat
