#include "platform/assets/asset_operation.h"

#include "platform/assets/asset_registry.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"

namespace plat {

AssetOperationBase::~AssetOperationBase() { DropHold(); }

void AssetOperationBase::Begin(std::weak_ptr<AssetRegistry> registry, int frames) {
  _registry = std::move(registry);
  _framesLeft = frames < 0 ? 0 : frames;
  if (_framesLeft == 0) {
    Resolve();
    return;
  }
  if (!Runtime::HasCurrent()) {
    Log::Error("Erreur: pas de runtime pour compléter l'asset " + _key + ", chargé tout de suite");
    Resolve();
    return;
  }
  Runtime::Current().Track(std::static_pointer_cast<AsyncOperation>(shared_from_this()));
}

void AssetOperationBase::Poll() {
  if (IsDone()) return;
  if (--_framesLeft > 0) return;
  Resolve();
}

void AssetOperationBase::Succeed() {
  if (IsDone()) return;
  _status = AsyncOperationStatus::Succeeded;
  Complete();
}

void AssetOperationBase::Fail(std::string error) {
  if (IsDone()) return;
  _status = AsyncOperationStatus::Failed;
  _error = std::move(error);
  Complete();
}

std::shared_ptr<const void> AssetOperationBase::AcquireAsset(AssetKind kind) {
  auto registry = Registry();
  if (!registry) {
    Fail("the asset system was reset before \"" + _key + "\" completed");
    return nullptr;
  }
  std::string error;
  auto asset = registry->Acquire(kind, _key, error);
  if (!asset) {
    Fail(error);
    return nullptr;
  }
  _holds = true;
  _heldKind = kind;
  return asset;
}

void AssetOperationBase::DropHold() {
  if (!_holds) return;
  _holds = false;
  if (auto registry = Registry()) registry->Drop(_heldKind, _key);
}

bool AssetOperationBase::ReleaseHandle() {
  if (_released) return false;
  _released = true;
  DropResult();
  DropHold();
  if (!IsDone()) Fail("released before it completed");
  return true;
}

}  // namespace plat
