/*
 * Starts the load in Awake and keeps its operation in _load, which IsLoaded reads.
 */
#include "game/addressable_sprite.h"

#include "platform/assets/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"

void AddressableSprite::Awake() {
  _load = plat::Assets::LoadAssetAsync<plat::Sprite>(_key);
  plat::Ref<AddressableSprite> self = RefAs<AddressableSprite>();
  _load->OnCompleted([self](plat::AsyncOperation& operation) {
    AddressableSprite* me = self.Get();
    // The component may be destroyed before the load completes.
    if (me == nullptr) return;
    const auto& sprite = static_cast<plat::AssetOperation<plat::Sprite>&>(operation).Result();
    // Without a sprite or a renderer nothing is set, so the renderer keeps its present picture.
    if (auto* renderer = me->GetObject().GetComponent<plat::SpriteRenderer>(); renderer && sprite)
      renderer->SetSprite(sprite);
  });
}
