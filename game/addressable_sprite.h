#pragma once
// AddressableSprite: gives the sprite renderer of its object the picture of a key once the
// addressable load of that key completes (backgrounds, eyes, marks of the world templates).
// Depends on the addressable-content loads and the sprite renderer.

#include <memory>
#include <string>

#include "platform/assets/asset_operation.h"
#include "platform/render/sprite.h"
#include "platform/runtime/component.h"

class AddressableSprite : public plat::Component {
 public:
  // Authored: the picture's key.
  std::string _key;

  bool IsLoaded() const { return _load && _load->IsDone(); }

 protected:
  void Awake() override;

 private:
  // Held while the renderer shows the picture.
  std::shared_ptr<plat::AssetOperation<plat::Sprite>> _load;
};
