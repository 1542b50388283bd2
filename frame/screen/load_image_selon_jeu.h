#pragma once
// LoadImageSelonJeu: puts the picture authored for this edition (the dinosaur edition) on its
// object's image and sprite renderer at creation. Depends on the interface's UiImage, the
// renderer's SpriteRenderer and the addressable assets (the edition's sprite reference).
//
// A direct sprite wins; else the reference's load is used (at once when it is loaded already)
// and released when the object is destroyed.

#include <memory>

#include "platform/render/sprite.h"
#include "platform/runtime/asset_reference.h"
#include "platform/runtime/component.h"

namespace plat {
class UiImage;
class SpriteRenderer;
}  // namespace plat

class LoadImageSelonJeu : public plat::Component {
 public:
  std::shared_ptr<const plat::Sprite> _AnimalSprite;
  plat::AssetReference _AnimalAssetsRef;
  std::shared_ptr<const plat::Sprite> _DinoSprite;
  plat::AssetReference _DinoAssetsRef;
  std::shared_ptr<const plat::Sprite> _ConteSprite;
  plat::AssetReference _ConteAssetsRef;
  std::shared_ptr<const plat::Sprite> _PetSprite;
  plat::AssetReference _PetAssetsRef;

  plat::UiImage* _image = nullptr;
  plat::SpriteRenderer* _spriteRenderer = nullptr;
  // The reference whose load this component holds; none until a load starts.
  plat::AssetReference* _loadedReference = nullptr;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Apply(const std::shared_ptr<const plat::Sprite>& sprite);
};
