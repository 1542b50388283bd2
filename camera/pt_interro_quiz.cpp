/*
 * Puts a sprite above a target and keeps it moving, fading and readable. Awake finds the target
 * and registers the handler that the fade calls by name; Start reads the target's state and
 * launches two looping tweens; Update then watches the target's mirroring. _isInverseScaleBackup
 * holds the last sign applied and _isNew is read once, in Start, so it has to be set before then.
 */
#include "camera/pt_interro_quiz.h"

#include <cmath>

#include "game/addressable_sprite.h"
#include "game/cible_controller.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/object.h"
#include "platform/runtime/resources.h"
#include "platform/tween/tweener.h"

namespace {

constexpr const char* kResourceName = "PtInterroQuiz";

}  // namespace

void PtInterroQuiz::RegisterResource() {
  plat::Resources::Register(kResourceName, [](plat::Object* parent) {
    plat::Object* o = plat::Object::Create(kResourceName, parent);
    o->AddComponent<plat::SpriteRenderer>();
    o->AddComponentWith<AddressableSprite>([](AddressableSprite& s) { s._key = kResourceName; });
    o->AddComponent<PtInterroQuiz>();
    return o;
  });
}

void PtInterroQuiz::Awake() {
  // The name must equal the "onupdate" value given in Start, since the fade reaches ChangeAlpha
  // through this string.
  On("ChangeAlpha", ValueHandler([this](float value) { ChangeAlpha(value); }));
  // A controller already set is kept. With none found the marker still runs, unmirrored and with
  // its sorting order untouched.
  if (_cibleController == nullptr && GetObject().Parent() != nullptr)
    _cibleController = GetObject().Parent()->GetComponent<CibleController>();
}

bool PtInterroQuiz::IsTargetMirrored() const {
  return _cibleController != nullptr && _cibleController->GetTransform().LocalScale().x < 0;
}

void PtInterroQuiz::FollowMirroring(bool isMirrored) {
  plat::Vector3 scale = GetTransform().LocalScale();
  // The marker inherits its parent's scale, so a second minus sign cancels the first: 0.5 under a
  // target at -1 becomes -0.5, which shows as +0.5. Taking the absolute value first makes repeated
  // calls harmless, and a zero width is replaced by 1.
  scale.x = (isMirrored ? -1.0f : 1.0f) * std::fabs(scale.x == 0 ? 1.0f : scale.x);
  GetTransform().SetLocalScale(scale);
  _isInverseScaleBackup = isMirrored;
}

void PtInterroQuiz::Start() {
  if (auto* renderer = GetObject().GetComponent<plat::SpriteRenderer>()) {
    const float g = _isNew ? kNewTintGreen : 1.0f;
    renderer->SetColor({1.0f, g, g, 1.0f});
    if (_cibleController != nullptr && _cibleController->GetSpriteRenderer() != nullptr)
      renderer->SetSortingOrder(_cibleController->GetSpriteRenderer()->SortingOrder() + 1);
  }
  if (IsTargetMirrored()) FollowMirroring(true);

  // Both tweens are linear loops of the same length, which keeps them in step: after 1 s the
  // marker is 30 units up with an alpha of 0.55.
  plat::Tweener::MoveBy(&GetObject(), plat::TweenArgs{{"amount", plat::Vector3{0, kBobHeight, 0}},
                                                      {"space", "self"},
                                                      {"time", kBobSeconds},
                                                      {"easetype", "linear"},
                                                      {"looptype", "loop"}});
  plat::Tweener::ValueTo(&GetObject(), plat::TweenArgs{{"from", kBobStartAlpha},
                                                       {"to", 1.0f},
                                                       {"time", kBobSeconds},
                                                       {"easetype", "linear"},
                                                       {"looptype", "loop"},
                                                       {"onupdate", "ChangeAlpha"},
                                                       {"onupdatetarget", &GetObject()}});
}

void PtInterroQuiz::ChangeAlpha(float value) {
  if (auto* renderer = GetObject().GetComponent<plat::SpriteRenderer>()) {
    // The colour is read back first so that the tint set in Start survives; only alpha changes.
    plat::Color color = renderer->GetColor();
    color.a = value;
    renderer->SetColor(color);
  }
}

void PtInterroQuiz::Update() {
  const bool isMirrored = IsTargetMirrored();
  if (isMirrored != _isInverseScaleBackup) FollowMirroring(isMirrored);
}
