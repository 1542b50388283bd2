/*
 * Builds a template's instance at completion, keeping parent and instance as checked references
 * because either may be destroyed in the meantime.
 */
#include "platform/assets/instantiate_operation.h"

#include "platform/assets/template_asset.h"

namespace plat {

InstantiateOperation::InstantiateOperation(std::string key, Object* parent)
    : AssetOperationBase(std::move(key)), _hasParent(parent != nullptr) {
  if (parent) _parent = parent->GetRef();
}

void InstantiateOperation::Resolve() {
  Object* parent = _parent.Get();
  // A null parent alone is ambiguous: _hasParent tells a destroyed parent from a root instance
  // that never asked for one.
  if (_hasParent && (!parent || parent->IsPendingDestroy())) {
    Fail("the parent of \"" + Key() + "\" was destroyed before it was instantiated");
    return;
  }
  auto asset = std::static_pointer_cast<const TemplateAsset>(AcquireAsset(AssetKind::Template));
  if (!asset) return;
  Object* instance = asset->Instantiate(parent);
  if (!instance) {
    // Gives back the hold just acquired, so a failed request does not keep the template loaded.
    DropHold();
    Fail("the template \"" + Key() + "\" built nothing");
    return;
  }
  if (instance->Parent() != parent) instance->SetParent(parent);
  _instance = instance->GetRef();
  Succeed();
}

}  // namespace plat
