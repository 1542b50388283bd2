/*
 * Checks that the pool keeps one entry per asset reference, and that destroying the pool's object
 * releases a loaded reference's handle.
 */
#include <gtest/gtest.h>

#include "frame/core/asset_reference_pool_manager.h"
#include "platform/runtime/runtime.h"

TEST(AssetReferencePool, AddsOnceAndReleasesLoadedReferencesWhenDestroyed) {
  plat::Runtime rt;
  auto pool = AssetReferencePoolManager::Instance();
  auto loaded = std::make_shared<plat::AssetReference>("dino_trex1");
  loaded->SetOperation(std::make_shared<plat::ManualOperation>());
  auto idle = std::make_shared<plat::AssetReference>("dino_iguanodon1");
  pool->AddAssetReference(loaded);
  pool->AddAssetReference(loaded);
  pool->AddAssetReference(idle);
  // Three adds but two distinct references: adding loaded a second time leaves no extra entry.
  EXPECT_EQ(pool->assetReferences.size(), 2u);
  plat::Object::Destroy(&pool->GetObject());
  rt.Step(0.016);
  EXPECT_FALSE(loaded->OperationHandleIsValid());
  EXPECT_FALSE(AssetReferencePoolManager::IsInstanceLive());
}
