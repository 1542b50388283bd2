#pragma once
// AssetReferencePoolManager: a pool of addressable references that are released together when
// the manager goes. Depends on singleton.h and the platform's AssetReference.

#include <memory>
#include <vector>

#include "frame/core/singleton.h"
#include "platform/runtime/asset_reference.h"

class AssetReferencePoolManager : public Singleton<AssetReferencePoolManager> {
 public:
  std::vector<std::shared_ptr<plat::AssetReference>> assetReferences;

  // Adds the reference unless the pool already holds that same reference.
  void AddAssetReference(std::shared_ptr<plat::AssetReference> assetReference);

 protected:
  void OnDestroy() override;
};
