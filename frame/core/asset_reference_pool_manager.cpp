/*
 * Collects shared references and releases their assets together on destruction.
 */
#include "frame/core/asset_reference_pool_manager.h"

#include <algorithm>

void AssetReferencePoolManager::AddAssetReference(std::shared_ptr<plat::AssetReference> assetReference) {
  if (!assetReference) return;
  // Compares pointers, so two separate references to one asset are both kept.
  if (std::find(assetReferences.begin(), assetReferences.end(), assetReference) != assetReferences.end()) return;
  assetReferences.push_back(std::move(assetReference));
}

void AssetReferencePoolManager::OnDestroy() {
  for (auto& reference : assetReferences)
    if (reference && reference->OperationHandleIsValid()) reference->ReleaseAsset();
  assetReferences.clear();
}
