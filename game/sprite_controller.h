#pragma once
// SpriteController: the base of every frame-animated picture (targets, cameramen, decor, the
// guide). Depends on AnimDefinition (frames and animations, shared), the sprite renderer or
// interface image it draws through, the tweens (fades) and the event channels (pauses).
//
// Sections: authored fields; operations; state readers; hooks.
//
// The sprite plays one named animation of its definition at a time, one frame per frame delay
// in the fixed time step, moving, scaling or mirroring itself over the animation, then draws
// one of the animation's successors at random. It only advances once started
// (EndOfInstancing), while a camera sees it and while neither the photo viewer nor a video
// panel is open.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frame/core/game_event.h"
#include "common/anim_definition.h"
#include "game/sprite_controller_type.h"
#include "platform/assets/asset_operation.h"
#include "platform/render/sprite.h"
#include "platform/render/visibility_listener.h"
#include "platform/runtime/math.h"
#include "platform/tween/tween_message_target.h"


namespace plat {
class SpriteRenderer;
class UiImage;
}  // namespace plat

class SpriteController : public plat::TweenMessageTarget, public plat::IVisibilityListener {
 public:
  // ---- authored fields ----
  // Frames per second of animations whose delay is 0.
  int32_t _frameRate = 10;
  // The interface image drawn through when the object has no sprite renderer (found on the
  // object when not given).
  plat::UiImage* _image = nullptr;
  // Name of the first animation; empty draws one at random.
  std::string _startAction;
  // Start playing at the first frame whatever the type.
  bool _autoPlayForDebug = false;
  // Pixel radius of the opaque-pixel test.
  float _detectionRadius = 10.0f;
  // Seconds a mirror takes.
  float _flipingDuration = 0.5f;

  // ---- operations ----
  // Sets the alpha of the renderer's colour, else of the image's, keeping r, g, b. It is also
  // the per-step callback "ChangeAlphaColor" of the fades.
  virtual void ChangeAlphaColor(float value);
  // Alpha 0 at once, then a value tween from `from` to `to` over `time` s ("easeOutQuad").
  virtual void FadeSprite(float from, float to, float time);
  // Whether the sprite is to stand still (a panel opened) or run again (it closed).
  virtual void OnTogglePauseOnOff(bool isPaused);
  // Starts the sprite: takes the placed scale as the original one, draws the first animation,
  // shows the frame and the renderer.
  virtual void EndOfInstancing();
  // Switches to the next animation: `action` by name, or a drawn one (see the .cpp).
  virtual void SetParamsNextAnimation(bool isStartAnimation, const std::string& action);

  // Once started: switch to the named animation at once; before: make it the first one.
  void ChangeToAction(const std::string& action);
  bool IsVisible() const { return _isVisible; }
  // The world point lies in the renderer's axis-aligned bounds, edges included.
  static bool IsTouchInSpriteBounds(plat::Vector2 point, const plat::SpriteRenderer& renderer);
  // Some pixel of the shown frame within _detectionRadius pixels of the world point is not
  // fully transparent.
  bool IsTouchOnOpaquePixel(float x, float y) const;
  int SelectFirstAnimation();
  int SelectNextAnimation(std::string action);

  // ---- state readers ----
  SpriteControllerType GetSpriteControllerType() const { return _spriteControllerType; }
  const AnimDefinitionRef& GetAnimDefinition() const { return _definition; }
  plat::SpriteRenderer* GetSpriteRenderer() const { return _spriteRenderer; }
  plat::UiImage* GetImage() const { return _image; }
  bool IsImage() const { return _isImage; }
  // 0-based index of the frame shown.
  int CurrentFrame() const { return _currentFrame; }
  int CurrentAnimationIndex() const { return _currentAnimation; }
  // The current animation's name; empty before the first one.
  std::string CurrentActionName() const;
  int Direction() const { return _direction; }
  int Dx() const { return _dx; }
  int Dy() const { return _dy; }
  float FrameDelay() const { return _delayTimer; }
  float DurationCurrentAnimation() const { return _durationCurrentAnimation; }
  bool IsCurrentlyFlipped() const { return _isCurrentlyFlipped; }
  bool IsFliping() const { return _isFliping; }
  bool IsMoving() const { return _isMoving; }
  bool IsResizing() const { return _isResizing; }
  bool IsPaused() const { return _isPaused; }
  bool IsInit() const { return _isInit; }
  plat::Vector3 OriginalScale() const { return _originalScale; }
  // The sprite of a frame once loaded (nullptr before, or when the key names none).
  std::shared_ptr<const plat::Sprite> FrameSprite(int index) const;

 protected:
  // The subclass sets these at creation, before the base creation hook runs.
  AnimDefinitionRef _definition;
  SpriteControllerType _spriteControllerType = SpriteControllerType::Decor;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;
  void OnBecameVisible() override { _isVisible = true; }
  void OnBecameInvisible() override { _isVisible = false; }
  // For sprites that know themselves when they are seen (the guide).
  void SetVisible(bool isVisible) { _isVisible = isVisible; }
  // Shows or hides the renderer, else the image.
  void SetRendererShown(bool isShown);

 private:
  void ShowFrame(int index);
  void FinishMoveAndResize();
  void ApplySprite(const std::shared_ptr<const plat::Sprite>& sprite);
  void OnDisplayPhotoOnOff(const std::shared_ptr<SavePhoto>& photo);
  void OnAppVideoOnOff(int targetId);
  std::vector<AnimDefinitionAnimation>& Animations() const;

  plat::SpriteRenderer* _spriteRenderer = nullptr;
  bool _isImage = false;
  // One load per frame key, in the definition's order.
  std::vector<std::shared_ptr<plat::AssetOperation<plat::Sprite>>> _frames;
  // A frame asked for before its picture arrived; shown once it does (-1: none).
  int _pendingFrame = -1;

  int _currentFrame = 0;
  float _frameTime = 0.1f;
  float _frameTimer = 0.0f;
  float _delayTimer = 0.1f;
  int _currentAnimation = -1;
  int _direction = 1;
  int _dx = 0;
  int _dy = 0;
  bool _isCurrentlyFlipped = false;
  bool _isFliping = false;
  bool _isMoving = false;
  bool _isResizing = false;
  plat::Vector3 _originalScale{1, 1, 1};
  float _elapsedTimeCurrentAnimation = 0.0f;
  bool _isVisible = false;
  bool _isPaused = false;
  bool _isInit = false;
  // Which of the two panels holds the sprite still.
  bool _isPausedByPhoto = false;
  bool _isPausedByVideo = false;
  plat::Vector3 _startPositionCurrentAnimation;
  plat::Vector3 _targetPositionCurrentAnimation;
  plat::Vector3 _startScaleCurrentAnimation;
  plat::Vector3 _targetScaleCurrentAnimation;
  float _durationCurrentAnimation = 0.0f;

  std::shared_ptr<SavePhotoGameEvent> _OnToggleDisplayPhotoOnOff;
  std::shared_ptr<IntGameEvent> _OnToggleAppVideoOnOff;
};
