#pragma once
// FonduSpriteRender: fades its sprite out, then deactivates its object. Depends on the
// renderer's SpriteRenderer and the runtime's clock.
//
// Every frame while _fadeStart < _fadeTime: _fadeStart += frame time x _fadeTime, and the
// sprite's colour is the creation colour mixed towards transparent by _fadeStart (0..1). With
// the defaults the sprite is transparent after 0.5 s and the object goes inactive after 1 s.

#include "platform/image/color.h"
#include "platform/runtime/component.h"

namespace plat {
class SpriteRenderer;
}

class FonduSpriteRender : public plat::Component {
 public:
  plat::SpriteRenderer* _spriteRenderer = nullptr;
  float _fadeTime = 2;
  float _fadeStart = 0;
  plat::Color _startColor;
  plat::Color _endColor;

 protected:
  void Awake() override;
  void Update() override;
};
