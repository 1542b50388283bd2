/*
 * Plays a frame-by-frame animation on a sprite renderer or, failing that, an interface image.
 * Awake starts the frame loads and hides the picture; EndOfInstancing picks the first animation
 * and shows it; from then on FixedUpdate advances frames, position and scale, and asks
 * SetParamsNextAnimation for a successor when an animation ends. Update only delivers pictures
 * that were still loading when their frame came up. Animation records belong to the shared
 * definition, while the timers, start and target values are the sprite's own.
 */
#include "game/sprite_controller.h"

#include <algorithm>
#include <cmath>

#include "frame/core/game_state_manager.h"
#include "frame/core/so_manager.h"
#include "platform/assets/assets.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/time.h"
#include "platform/tween/tweener.h"
#include "platform/ui/ui_image.h"

namespace {

// Bounds the random search, which would otherwise never end for a definition whose animations are
// all marked isCanNotStart.
constexpr int kMaxFirstAnimationDraws = 99;
// Added to the frame timer on every fixed step, so that a delay that is a whole number of
// steps is reached on that step despite rounding.
constexpr float kFrameTimerMargin = 0.001f;

plat::Vector3 LerpVector(plat::Vector3 a, plat::Vector3 b, float t) {
  return {plat::Lerp(a.x, b.x, t), plat::Lerp(a.y, b.y, t), plat::Lerp(a.z, b.z, t)};
}

}  // namespace

// ---- creation and hooks ------------------------------------------------------------------

void SpriteController::Awake() {
  // OnEnable and OnDisable subscribe and unsubscribe through these two members, and skip a channel
  // that is null.
  _OnToggleDisplayPhotoOnOff = SOManager::Channel<SavePhotoGameEvent>("OnToggleDisplayPhotoOnOff");
  _OnToggleAppVideoOnOff = SOManager::Channel<IntGameEvent>("OnToggleAppVideoOnOff");

  _spriteRenderer = GetObject().GetComponent<plat::SpriteRenderer>();
  if (_spriteRenderer == nullptr) {
    if (_image == nullptr) _image = GetObject().GetComponent<plat::UiImage>();
    if (_image != nullptr) {
      _isImage = true;
      // An interface image hears no camera; it counts as seen.
      _isVisible = true;
    } else {
      plat::Log::Error("Attention: ni spriteRenderer ni image !!!");
    }
  }
  // Nothing shows before EndOfInstancing.
  SetRendererShown(false);
  // Seconds per frame for animations with no delay of their own: a rate of 10 gives 0.1, and a
  // rate of zero or less also falls back to 0.1.
  _frameTime = _frameRate > 0 ? 1.0f / static_cast<float>(_frameRate) : 0.1f;
  _delayTimer = _frameTime;

  // The subclass must have set _definition by now. The loads are started without waiting, and each
  // key takes one slot even if its picture never arrives, so an index in _frames is the same as in
  // the definition.
  if (_definition) {
    _frames.reserve(_definition->frames.size());
    for (const std::string& key : _definition->frames)
      _frames.push_back(plat::Assets::LoadAssetAsync<plat::Sprite>(key));
  }
  // FadeSprite's tween reaches the sprite by this name; the two strings must stay equal.
  On("ChangeAlphaColor", ValueHandler([this](float value) { ChangeAlphaColor(value); }));
}

// The other types stay hidden and still until someone calls EndOfInstancing, unless
// _autoPlayForDebug is set.
void SpriteController::Start() {
  if (_autoPlayForDebug || _spriteControllerType == SpriteControllerType::Decor ||
      _spriteControllerType == SpriteControllerType::Sunny)
    EndOfInstancing();
}

void SpriteController::OnEnable() {
  if (_OnToggleDisplayPhotoOnOff)
    _OnToggleDisplayPhotoOnOff->AddListener(this, &SpriteController::OnDisplayPhotoOnOff);
  if (_OnToggleAppVideoOnOff) _OnToggleAppVideoOnOff->AddListener(this, &SpriteController::OnAppVideoOnOff);
  // A sprite made (or enabled again) while a panel is open heard no raise of it: it takes the
  // panels' state from the run state, so it stands still with the others and runs again when
  // the panel closes.
  if (!Singleton<>::Quitting && GameStateManager::IsInstanceExist()) {
    if (const GameStateManager* state = GameStateManager::Instance()) {
      _isPausedByPhoto = state->isPhotoEncours;
      _isPausedByVideo = state->isVideoEncours;
      // Goes through the virtual hook, so a subclass that ignores pauses ignores this one as well.
      OnTogglePauseOnOff(_isPausedByPhoto || _isPausedByVideo);
    }
  }
}

void SpriteController::OnDisable() {
  if (_OnToggleDisplayPhotoOnOff)
    _OnToggleDisplayPhotoOnOff->RemoveListener(this, &SpriteController::OnDisplayPhotoOnOff);
  if (_OnToggleAppVideoOnOff)
    _OnToggleAppVideoOnOff->RemoveListener(this, &SpriteController::OnAppVideoOnOff);
}

// ---- pauses ------------------------------------------------------------------------------
// Each panel says by its payload whether it opens (a photo, a target id) or closes (none, 0);
// the sprite stands still while either is open.

void SpriteController::OnDisplayPhotoOnOff(const std::shared_ptr<SavePhoto>& photo) {
  _isPausedByPhoto = photo != nullptr;
  // The panels keep separate flags so that closing one does not release a sprite the other still
  // holds: photo false with video true stays paused.
  OnTogglePauseOnOff(_isPausedByPhoto || _isPausedByVideo);
}

void SpriteController::OnAppVideoOnOff(int targetId) {
  _isPausedByVideo = targetId != 0;
  OnTogglePauseOnOff(_isPausedByPhoto || _isPausedByVideo);
}

void SpriteController::OnTogglePauseOnOff(bool isPaused) { _isPaused = isPaused; }

// ---- start, colour, fades ----------------------------------------------------------------

void SpriteController::EndOfInstancing() {
  // A sprite placed mirrored, say with x scale -2, is noted as flipped and keeps 2 as its original
  // scale; its transform is left as placed. This comes before SetParamsNextAnimation, which uses
  // both values for direction and resizing. _isInit is set last, as it opens FixedUpdate and makes
  // ChangeToAction act at once.
  plat::Vector3 scale = GetTransform().LocalScale();
  if (scale.x < 0) {
    _isCurrentlyFlipped = true;
    scale.x = -scale.x;
  }
  _originalScale = scale;
  SetParamsNextAnimation(true, _startAction);
  ShowFrame(_currentFrame);
  SetRendererShown(true);
  _isInit = true;
}

// Before the start the name is only stored, and EndOfInstancing uses it as the first animation. A
// later call cuts the current animation short, and the new one begins from the position and scale
// reached.
void SpriteController::ChangeToAction(const std::string& action) {
  if (_isInit)
    SetParamsNextAnimation(false, action);
  else
    _startAction = action;
}

void SpriteController::ChangeAlphaColor(float value) {
  if (_spriteRenderer != nullptr) {
    plat::Color c = _spriteRenderer->GetColor();
    c.a = value;
    _spriteRenderer->SetColor(c);
  } else if (_image != nullptr) {
    _image->color.a = value;
  }
}

void SpriteController::FadeSprite(float from, float to, float time) {
  // Keeps the sprite transparent until the tween's first callback, even when the fade starts from
  // another alpha.
  ChangeAlphaColor(0.0f);
  plat::Tweener::ValueTo(&GetObject(), plat::TweenArgs{{"from", from},
                                                       {"to", to},
                                                       {"time", time},
                                                       {"easetype", "easeOutQuad"},
                                                       {"onupdate", "ChangeAlphaColor"}});
}

void SpriteController::SetRendererShown(bool isShown) {
  if (_spriteRenderer != nullptr)
    _spriteRenderer->SetEnabled(isShown);
  else if (_image != nullptr)
    _image->SetEnabled(isShown);
}

// ---- choosing animations -----------------------------------------------------------------

std::vector<AnimDefinitionAnimation>& SpriteController::Animations() const {
  // Gives writable access to the shared records even from const methods. Callers check _definition
  // first, as it is dereferenced here without a test.
  return _definition->animations;
}

std::string SpriteController::CurrentActionName() const {
  // SelectNextAnimation logs this name even when no animation is current yet, hence the range
  // check.
  if (!_definition || _currentAnimation < 0 ||
      _currentAnimation >= static_cast<int>(Animations().size()))
    return {};
  return Animations()[_currentAnimation].actionName;
}

// Draws until it meets an animation allowed to start. The list must not be empty;
// SetParamsNextAnimation checks that beforehand. After 99 refused draws it logs an error and
// returns 0, even if that animation is marked as unable to start.
int SpriteController::SelectFirstAnimation() {
  const auto& animations = Animations();
  const int count = static_cast<int>(animations.size());
  for (int draw = 0; draw < kMaxFirstAnimationDraws; ++draw) {
    const int index = plat::Random::Range(0, count);
    if (!animations[index].isCanNotStart) return index;
  }
  const std::string firstFrame = _definition->frames.empty() ? "" : _definition->frames.front();
  plat::Log::Error("SpriteController ne trouve pas anim de départ " + firstFrame);
  return 0;
}

// An empty action means a successor drawn from the current animation's nextAction; the drawn name
// then replaces the argument, which is why it is taken by value. A name listed twice there fills
// two of the slots drawn from. If several animations share a name, the first in the list is taken,
// and an unknown name falls back to index 0.
int SpriteController::SelectNextAnimation(std::string action) {
  const auto& animations = Animations();
  if (action.empty()) {
    const bool hasCurrent =
        _currentAnimation >= 0 && _currentAnimation < static_cast<int>(animations.size());
    if (!hasCurrent || animations[_currentAnimation].nextAction.empty()) {
      // Nothing to draw from: the animation plays again.
      plat::Log::Warning("Remarque: aucune nextAction dans animation " + CurrentActionName() + " de " +
                         GetObject().Name() + ", elle est rejouée");
      return hasCurrent ? _currentAnimation : 0;
    }
    const auto& next = animations[_currentAnimation].nextAction;
    action = next[plat::Random::Range(0, static_cast<int>(next.size()))];
  }
  for (size_t i = 0; i < animations.size(); ++i)
    if (animations[i].actionName == action) return static_cast<int>(i);
  plat::Log::Error("SpriteController: Next action non trouvé: " + GetObject().Name() + " ->" + action +
                   " _currentAnimation:" + std::to_string(_currentAnimation));
  return 0;
}

void SpriteController::SetParamsNextAnimation(bool isStartAnimation, const std::string& action) {
  // If this happens at the start, _currentAnimation stays -1, which keeps FixedUpdate idle.
  if (!_definition || Animations().empty()) {
    plat::Log::Error("Attention: aucune animation pour " + GetObject().Name());
    return;
  }
  // 1. which animation
  _currentAnimation = (isStartAnimation && action.empty()) ? SelectFirstAnimation() : SelectNextAnimation(action);
  AnimDefinitionAnimation& animation = Animations()[_currentAnimation];

  // 2. where it starts from
  plat::Transform& transform = GetTransform();
  // Movement and scaling are interpolated from these values, so the new animation continues from
  // where the previous one left the sprite.
  _startScaleCurrentAnimation = transform.LocalScale();
  _startPositionCurrentAnimation = transform.LocalPosition();
  _elapsedTimeCurrentAnimation = 0.0f;

  // 3. frames missing from the definition: corrected in the shared record, for every user.
  const int frameCount = static_cast<int>(_definition->frames.size());
  // Frame numbers in the records count from 1. With 10 frames, an endFrame of 12 becomes 10 and a
  // startFrame of 11 becomes 10, leaving a single frame to play. With no frames there is nothing
  // to clamp to.
  if (frameCount > 0) {
    if (animation.endFrame > frameCount) {
      plat::Log::Warning("Remarque: manque sprite endFrame dans animation " + animation.actionName + " de " +
                         GetObject().Name());
      animation.endFrame = frameCount;
    }
    if (animation.startFrame > frameCount) {
      plat::Log::Warning("Remarque: manque sprite startFrame dans animation " + animation.actionName + " de " +
                         GetObject().Name());
      animation.startFrame = frameCount;
    }
  }

  // 4. pace and direction
  _currentFrame = animation.startFrame - 1;
  // From here _delayTimer is the time each frame of this animation stays up, not a running timer;
  // _frameTimer is the one that counts.
  _delayTimer = animation.delay != 0.0f ? animation.delay : _frameTime;
  // An animation whose end lies before its start plays backwards; equal numbers count as forwards
  // and give one frame.
  _direction = animation.endFrame < animation.startFrame ? -1 : 1;
  // Both end frames count: 3 to 6, or 6 to 3, is four frames, so a delay of 0.1 gives 0.4 s. Moves
  // and resizes are spread over this time.
  _durationCurrentAnimation =
      _delayTimer * static_cast<float>(std::abs(animation.endFrame - animation.startFrame) + 1);

  // 5. moving
  if (animation.dxdy.x != 0.0f || animation.dxdy.y != 0.0f) {
    // The fraction is dropped towards zero: 2.9 becomes 2 and -2.9 becomes -2.
    _dx = static_cast<int>(std::trunc(animation.dxdy.x));
    _dy = static_cast<int>(std::trunc(animation.dxdy.y));
    _isMoving = true;
  } else {
    _dx = 0;
    _dy = 0;
    _isMoving = false;
  }

  // 6. mirroring or resizing
  _isFliping = animation.isFlip;
  // Clears a resize left by an animation that was cut short. A mirror takes precedence, so ds has
  // no effect on an animation with isFlip.
  _isResizing = false;
  const plat::Vector3 scale = transform.LocalScale();
  if (_isFliping) {
    // The depth scale is kept rather than zeroed: a flat sprite shows no difference, and a
    // zero would leave its transform (and its children's) without an inverse.
    _targetScaleCurrentAnimation = {-scale.x, scale.y, scale.z};
    // Toggled at once, though the scale is still turning. Comparing it with _isFliping in step 7
    // therefore recovers the earlier facing: an unmirrored sprite that flips has true against true
    // and keeps _dx, while a mirrored one has false against true and negates it.
    _isCurrentlyFlipped = !_isCurrentlyFlipped;
  } else if (animation.ds != 0.0f) {
    // Relative to the original scale, not the present one, so a ds of 0.5 played twice stays at
    // half size instead of shrinking to a quarter.
    _targetScaleCurrentAnimation = _originalScale * animation.ds;
    _isResizing = true;
  }

  // 7. movement follows the way the sprite faced when the animation began
  if (_isCurrentlyFlipped != _isFliping) _dx = -_dx;

  // 8. where it goes
  _targetPositionCurrentAnimation = {_startPositionCurrentAnimation.x + static_cast<float>(_dx),
                                     _startPositionCurrentAnimation.y + static_cast<float>(_dy), 0.0f};
}

// ---- the fixed-step tick -----------------------------------------------------------------

void SpriteController::FixedUpdate() {
  // Returning before the timers advance freezes the animation, so a sprite that was paused or out
  // of sight resumes where it stood.
  if (!_isInit || !_isVisible || _isPaused || _currentAnimation < 0) return;
  const float step = static_cast<float>(plat::Time::DeltaTime());
  _elapsedTimeCurrentAnimation += step;
  // With steps of 0.02 and a delay of 0.1, the timer holds 0.084 after four steps and 0.105 after
  // five, so the frame changes on the fifth.
  _frameTimer += step + kFrameTimerMargin;

  if (_frameTimer >= _delayTimer) {
    const AnimDefinitionAnimation& animation = Animations()[_currentAnimation];
    // Adding 1 turns the 0-based index into the record's numbering. From 1 to 3 the indices are 0,
    // 1, 2, and from 3 to 1 they are 2, 1, 0. The last frame also keeps its full delay, since the
    // end is only noticed when the timer next runs out.
    if (_currentFrame + 1 != animation.endFrame) {
      _currentFrame += _direction;
    } else if (!_isFliping) {
      // Settles the transform first, because SetParamsNextAnimation reads it as the next starting
      // point and overwrites the targets. While a mirror is still turning this branch is not
      // taken: the last frame is held and the end is tested again one delay later.
      FinishMoveAndResize();
      SetParamsNextAnimation(false, "");
    }
    ShowFrame(_currentFrame);
    _frameTimer = 0.0f;
  }

  // If a new animation was chosen just above, its elapsed time is 0, so this step leaves it at its
  // starting scale and x, y position.
  plat::Transform& transform = GetTransform();
  if (_isFliping) {
    // A mirror has its own duration, independent of the frames. Over 0.5 s, an x scale going from
    // 1 to -1 is 0 at 0.25 s. A duration of zero or less turns the sprite in one step.
    float t = _flipingDuration > 0 ? _elapsedTimeCurrentAnimation / _flipingDuration : 1.0f;
    if (t >= 1.0f) {
      t = 1.0f;
      _isFliping = false;
    }
    transform.SetLocalScale(LerpVector(_startScaleCurrentAnimation, _targetScaleCurrentAnimation, t));
  } else if (_isResizing) {
    float t = _durationCurrentAnimation > 0 ? _elapsedTimeCurrentAnimation / _durationCurrentAnimation : 1.0f;
    if (t >= 1.0f) {
      t = 1.0f;
      _isResizing = false;
    }
    transform.SetLocalScale(LerpVector(_startScaleCurrentAnimation, _targetScaleCurrentAnimation, t));
  }
  if (_isMoving) {
    // A move of 40 over 0.4 s stands at 10 after 0.1 s. Capping t at 1 stops the sprite on its
    // target even when the last step overshoots.
    float t = _durationCurrentAnimation > 0 ? _elapsedTimeCurrentAnimation / _durationCurrentAnimation : 1.0f;
    if (t >= 1.0f) {
      t = 1.0f;
      _isMoving = false;
    }
    transform.SetLocalPosition(LerpVector(_startPositionCurrentAnimation, _targetPositionCurrentAnimation, t));
  }
}

// An animation that ends reaches its displacement and scale exactly, whatever the rounding of
// its last step, so that repeated walks do not fall short.
void SpriteController::FinishMoveAndResize() {
  plat::Transform& transform = GetTransform();
  // A cleared flag means FixedUpdate already reached the target. Mirrors need no case here, as the
  // only call is made when none is running.
  if (_isMoving) {
    transform.SetLocalPosition(_targetPositionCurrentAnimation);
    _isMoving = false;
  }
  if (_isResizing) {
    transform.SetLocalScale(_targetScaleCurrentAnimation);
    _isResizing = false;
  }
}

void SpriteController::Update() {
  // A pending index was range-checked by ShowFrame, the only place that sets it, so it can be used
  // directly below.
  if (_pendingFrame < 0) return;
  const auto& load = _frames[_pendingFrame];
  if (!load->IsDone()) return;
  // A picture that arrives after the animation has moved on is dropped, so an old frame cannot
  // replace a newer one. A load that ends without a sprite leaves the present picture up.
  if (load->Result() && _pendingFrame == _currentFrame) ApplySprite(load->Result());
  _pendingFrame = -1;
}

// ---- frames ------------------------------------------------------------------------------

std::shared_ptr<const plat::Sprite> SpriteController::FrameSprite(int index) const {
  if (index < 0 || index >= static_cast<int>(_frames.size())) return nullptr;
  return _frames[index]->Result();
}

void SpriteController::ShowFrame(int index) {
  if (index < 0 || index >= static_cast<int>(_frames.size())) {
    plat::Log::Error(GetObject().Name() + " erreur sprite =>" + std::to_string(index));
    return;
  }
  const auto& load = _frames[index];
  // Only the latest request is remembered; the previous picture stays up until Update finds this
  // load done.
  if (!load->IsDone()) {
    _pendingFrame = index;
    return;
  }
  _pendingFrame = -1;
  if (load->Result()) ApplySprite(load->Result());
}

void SpriteController::ApplySprite(const std::shared_ptr<const plat::Sprite>& sprite) {
  if (_spriteRenderer != nullptr)
    _spriteRenderer->SetSprite(sprite);
  else if (_image != nullptr)
    _image->sprite = sprite;
}

// ---- hit tests ---------------------------------------------------------------------------

bool SpriteController::IsTouchInSpriteBounds(plat::Vector2 point, const plat::SpriteRenderer& renderer) {
  const plat::Rect bounds = renderer.Bounds();
  if (bounds.IsEmpty()) return false;
  return bounds.Contains(point);
}

// Maps the world point to a texel of the shown sprite, then searches a square of texels around it.
// A sprite drawn through an interface image has no renderer here and answers false.
bool SpriteController::IsTouchOnOpaquePixel(float x, float y) const {
  if (_spriteRenderer == nullptr) return false;
  const plat::DrawItem item = _spriteRenderer->BuildDrawItem();
  const std::optional<plat::Vector2> texel = item.TexelAt({x, y});
  if (!texel || !item.sprite) return false;
  const plat::Texture* texture = item.sprite->GetTexture();
  const plat::RectInt& rect = item.sprite->TextureRect();
  // The fraction is dropped, so 10.9 searches 10 pixels each way; zero or a negative radius tests
  // just the one texel.
  const int radius = static_cast<int>(std::max(0.0f, _detectionRadius));
  const int cx = static_cast<int>(std::floor(texel->x));
  const int cy = static_cast<int>(std::floor(texel->y));
  // Keeps the search inside the frame's own rectangle, so pixels of other frames on the same
  // texture do not count. With cx at 5, radius 10 and a rectangle starting at 0, columns 0 to 15
  // are read.
  const int x0 = std::max({cx - radius, rect.x, 0});
  const int x1 = std::min(cx + radius, rect.XMax() - 1);
  const int y0 = std::max({cy - radius, rect.y, 0});
  const int y1 = std::min(cy + radius, rect.YMax() - 1);
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px)
      if (texture->GetPixel(px, py).a > 0) return true;
  return false;
}
