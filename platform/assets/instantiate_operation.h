#pragma once
// InstantiateOperation: an asynchronous instantiation of a template by key under a parent.
// Depends on AssetOperationBase and the runtime's checked object references.
//
// It holds the template while it is not released. The instance itself is an ordinary scene
// object: it lives until it (or its parent, or its scene) is destroyed, and releasing the
// operation does not destroy it. A parent destroyed before completion fails the request and
// builds nothing.

#include "platform/assets/asset_operation.h"
#include "platform/runtime/object.h"

namespace plat {

class InstantiateOperation : public AssetOperationBase {
 public:
  InstantiateOperation(std::string key, Object* parent);

  // The instance, while it lives; nullptr before completion, after a failure or once it has
  // been destroyed.
  Object* Result() const { return _instance.Get(); }

 protected:
  void Resolve() override;
  void DropResult() override { _instance.Reset(); }

 private:
  bool _hasParent;
  ObjectRef _parent;
  ObjectRef _instance;
};

}  // namespace plat
