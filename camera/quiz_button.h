#pragma once
// QuizButton: the component of every answer icon of the quiz question screen: whether it is the
// right answer of the question on screen, its fade-out, and a first-frame nudge that keeps it
// inside the bottom of its canvas. Depends on the interface (group opacity, rect transforms,
// canvas) and the tween callbacks by name.

#include "platform/tween/tween_message_target.h"

class QuizButton : public plat::TweenMessageTarget {
 public:
  // This icon is the right answer (set per question).
  bool isBonneReponse = false;

  // Per-step callback of the fade "hideAnim": at exactly 0 the icon goes inactive and its
  // opacity back to 1.
  void ChangeCanvasGroupAlphaValue(float value);
  float BackupLocalScale() const { return _backupLocalScale; }

 protected:
  void Awake() override;
  void OnEnable() override;
  void Start() override;

 private:
  void SetGroupAlpha(float value);
  // The icon's vertical scale at creation.
  float _backupLocalScale = 1.0f;
};
