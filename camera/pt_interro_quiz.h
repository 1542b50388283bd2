#pragma once
// PtInterroQuiz: the bobbing question mark that marks, in the world, an animal whose quiz photo
// can be taken: tinted reddish while the quiz is new, drawn just above its animal, never shown
// mirrored. Depends on CibleController (its parent), IQuizMark (what the target sees of it),
// the sprite renderer and the tweens (two endless loops; the fade is a value tween, since a
// sprite's tint is not a faded opacity). RegisterResource makes it the
// built-in resource "PtInterroQuiz" that the target's quiz mode instantiates.

#include "game/quiz_mark.h"
#include "platform/tween/tween_message_target.h"

class CibleController;

class PtInterroQuiz : public plat::TweenMessageTarget, public IQuizMark {
 public:
  // Tint of a new quiz: (1, g, g, 1).
  static constexpr float kNewTintGreen = 119.0f / 255.0f;
  // The endless bob: 60 units up and a fade in from 0.1, each over 2 s.
  static constexpr float kBobHeight = 60.0f;
  static constexpr float kBobSeconds = 2.0f;
  static constexpr float kBobStartAlpha = 0.1f;

  // ---- authored and set by the target ----
  // The target it belongs to (its parent); found at creation when not set.
  CibleController* _cibleController = nullptr;
  bool _isNew = false;

  void SetIsNew(bool isNew) override { _isNew = isNew; }
  bool IsInverseScaleBackup() const { return _isInverseScaleBackup; }
  // Per-step callback of the fade loop: the picture's opacity.
  void ChangeAlpha(float value);

  // Registers the built-in resource "PtInterroQuiz": this component on the question-mark
  // picture of the same key.
  static void RegisterResource();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  bool IsTargetMirrored() const;
  void FollowMirroring(bool isMirrored);

  // The target was mirrored at the last check.
  bool _isInverseScaleBackup = false;
};
