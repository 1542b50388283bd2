#pragma once
// AssetReference: an authored reference to an addressable asset by key, with the handle of
// its current load. Depends on async_operation.h; the asset system fills the handle.

#include <memory>
#include <string>

#include "platform/runtime/async_operation.h"

namespace plat {

class AssetReference {
 public:
  explicit AssetReference(std::string key = "") : _key(std::move(key)) {}

  const std::string& Key() const { return _key; }
  // Whether a load was started and not yet released.
  bool OperationHandleIsValid() const { return static_cast<bool>(_operation); }
  const std::shared_ptr<AsyncOperation>& Operation() const { return _operation; }
  void SetOperation(std::shared_ptr<AsyncOperation> operation) { _operation = std::move(operation); }
  // Drops the load; the asset is unloaded once nothing else holds it.
  void ReleaseAsset() { _operation.reset(); }

 private:
  std::string _key;
  std::shared_ptr<AsyncOperation> _operation;
};

}  // namespace plat
