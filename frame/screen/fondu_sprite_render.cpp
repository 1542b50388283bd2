/*
 * Awake takes the sprite's colour and its transparent twin as the two ends of the fade; Update
 * moves between them and finally deactivates the object.
 */
#include "frame/screen/fondu_sprite_render.h"

#include <algorithm>

#include "platform/render/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/time.h"

void FonduSpriteRender::Awake() {
  if (!_spriteRenderer) _spriteRenderer = GetObject().GetComponent<plat::SpriteRenderer>();
  if (!_spriteRenderer) {
    plat::Log::Error("FonduSpriteRender: no sprite renderer on " + GetObject().Name());
    return;
  }
  _startColor = _spriteRenderer->GetColor();
  _endColor = _startColor;
  _endColor.a = 0;
}

void FonduSpriteRender::Update() {
  if (_fadeTime > _fadeStart) {
    // _fadeTime is both rate and limit, so any positive value ends after about 1 s; a larger one
    // only turns the sprite transparent sooner.
    _fadeStart += static_cast<float>(plat::Time::DeltaTime()) * _fadeTime;
    if (_spriteRenderer) {
      _spriteRenderer->SetColor(plat::Lerp(_startColor, _endColor, std::clamp(_fadeStart, 0.0f, 1.0f)));
    }
  }
  if (_fadeStart >= _fadeTime) GetObject().SetActive(false);
}
