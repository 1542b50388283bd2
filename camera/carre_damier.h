#pragma once
// CarreDamier: one square of the quiz board over a quiz photo: its difficulty, whether it is in
// play, the fades of its question mark and of the square itself. Depends on the tweens (value
// and scale tweens named "anim1", "anim2", "anim3", with their callbacks by name) and the
// interface's group opacity.
//
// The three tween names are the same on every square; a square stops only its own ones.

#include "platform/tween/tween_message_target.h"

namespace plat {
class CanvasGroup;
}

class CarreDamier : public plat::TweenMessageTarget {
 public:
  // Tween names: the question mark's opacity, the square's opacity, the question mark's scale.
  static constexpr const char* kAnimPtInterroAlpha = "anim1";
  static constexpr const char* kAnimCarreAlpha = "anim2";
  static constexpr const char* kAnimPtInterroScale = "anim3";

  // ---- authored fields ----
  // Difficulty of the square's questions (1 to 3).
  int difficulty = 1;
  // The square is in play (false while its question mark is away and once it is removed).
  bool isVisible = true;
  // Opacity of the whole square, and of its question mark (whose scale is animated too).
  plat::CanvasGroup* _canvasGroupCarre = nullptr;
  plat::CanvasGroup* _canvasGroupPtInterro = nullptr;

  // ---- operations ----
  // Back in play, fully shown.
  void ShowCarre();
  // The child tapped it: the question mark shrinks and fades away over 0.5 s.
  void HidePtInterro();
  // After a wrong answer: the question mark springs back over 2 s.
  void ShowPtInterro();
  // After a right answer: the square fades away over 1 s, then goes inactive.
  void HideCarre();

  // ---- tween callbacks ----
  // The square's opacity; at 0 the square is deactivated.
  void ChangeCarreAlphaColor(float value);
  // The question mark's opacity.
  void ChangeTextAlphaColor(float value);

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  plat::Object* PtInterroObject() const;
  // Stops this square's named tweens (value tweens on the square, the scale on its mark).
  void StopOwnTweens();
};
