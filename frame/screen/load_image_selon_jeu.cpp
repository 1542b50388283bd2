/*
 * Shows _DinoSprite or, failing that, the sprite loaded from _DinoAssetsRef; both ways end in
 * Apply, and OnDestroy gives back a load begun in Awake.
 */
#include "frame/screen/load_image_selon_jeu.h"

#include "platform/assets/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/ui/ui_image.h"

void LoadImageSelonJeu::Awake() {
  _image = GetObject().GetComponent<plat::UiImage>();
  _spriteRenderer = GetObject().GetComponent<plat::SpriteRenderer>();
  if (_DinoSprite) {
    Apply(_DinoSprite);
    return;
  }
  if (_DinoAssetsRef.Key().empty()) {
    plat::Log::Warning("LoadImageSelonJeu: no picture for this edition on " + GetObject().Name());
    return;
  }
  // Recorded before the outcome is known, so OnDestroy also releases a load that failed or is
  // still running.
  _loadedReference = &_DinoAssetsRef;
  auto operation = plat::Assets::LoadAssetAsync<plat::Sprite>(_DinoAssetsRef);
  // The load can outlast this component, so the callback checks a Ref instead of using `this`. The
  // operation is held weakly because a strong pointer inside its own callback would keep it alive.
  const plat::Ref<LoadImageSelonJeu> self = RefAs<LoadImageSelonJeu>();
  const std::weak_ptr<plat::AssetOperation<plat::Sprite>> weak = operation;
  operation->OnCompleted([self, weak](plat::AsyncOperation&) {
    auto done = weak.lock();
    LoadImageSelonJeu* me = self.Get();
    if (!done || !me || done->IsReleased()) return;
    if (!done->Succeeded()) {
      plat::Log::Error("LoadImageSelonJeu: could not load " + done->Key() + ": " + done->Error());
      return;
    }
    me->Apply(done->Result());
  });
}

void LoadImageSelonJeu::OnDestroy() {
  if (_loadedReference) plat::Assets::Release(*_loadedReference);
  _loadedReference = nullptr;
}

void LoadImageSelonJeu::Apply(const std::shared_ptr<const plat::Sprite>& sprite) {
  if (_image) _image->sprite = sprite;
  if (_spriteRenderer) _spriteRenderer->SetSprite(sprite);
}
