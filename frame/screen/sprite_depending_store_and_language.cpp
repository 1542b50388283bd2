/*
 * Finds the first entry matching both codes, loads its sprite asynchronously and hands it to the
 * renderer on completion. _loadedEntry links Start to OnDestroy, which releases that load.
 */
#include "frame/screen/sprite_depending_store_and_language.h"

#include "platform/assets/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"

void SpriteDependingStoreAndLanguage::Start() {
  if (!_spriteRenderer) _spriteRenderer = GetObject().GetComponent<plat::SpriteRenderer>();
  if (!_spriteRenderer) {
    plat::Log::Error("SpriteDependingStoreAndLanguage: no sprite renderer on " + GetObject().Name());
    return;
  }
  const std::string code = SelectedLocaleCode();
  for (size_t i = 0; i < _assetsRef.size(); ++i) {
    // A reference, not a copy, so the load is started on the same list element that OnDestroy
    // releases.
    AssetRefByLanguageCode& entry = _assetsRef[i];
    if (entry.languageCode != code || entry.storeCode != kThisStoreCode) continue;
    // Set before the load ends, so a failed or pending load is released too. As an index, it needs
    // _assetsRef to keep its order meanwhile.
    _loadedEntry = static_cast<int>(i);
    auto operation = plat::Assets::LoadAssetAsync<plat::Sprite>(entry.reference);
    const plat::Ref<SpriteDependingStoreAndLanguage> self = RefAs<SpriteDependingStoreAndLanguage>();
    const std::weak_ptr<plat::AssetOperation<plat::Sprite>> weak = operation;
    operation->OnCompleted([self, weak](plat::AsyncOperation&) {
      auto done = weak.lock();
      SpriteDependingStoreAndLanguage* me = self.Get();
      // The component, its renderer or the load may be gone by the time this runs; the result is
      // then dropped.
      if (!done || !me || !me->_spriteRenderer || done->IsReleased()) return;
      if (!done->Succeeded()) {
        plat::Log::Error("SpriteDependingStoreAndLanguage: could not load " + done->Key() + ": " + done->Error());
        return;
      }
      me->_spriteRenderer->SetSprite(done->Result());
    });
    return;
  }
}

void SpriteDependingStoreAndLanguage::OnDestroy() {
  // The range check covers both -1, when nothing was loaded, and a list that has since become
  // shorter.
  if (_loadedEntry >= 0 && _loadedEntry < static_cast<int>(_assetsRef.size())) {
    plat::Assets::Release(_assetsRef[_loadedEntry].reference);
  }
  _loadedEntry = -1;
}
