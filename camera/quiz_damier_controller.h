#pragma once
// QuizDamierController: the quiz board laid over a quiz photo: six squares in two rows drawn
// at random each time the board is turned on ("OnToggleQuizDamierOnOff"). Depends on the
// event channels, CarreDamier (the squares), the interface's rect transforms and the shared
// random source.
//
// Layout (canvas units): the board is 700 wide, centred on x = 0; the top row (y = 112) gets
// a = 2, 3 or 4 squares, the bottom row (y = -112) the other 6 - a; in each row every square
// is 160 to (what is left - 160 per square still to come) wide and the last one takes the
// rest, so the squares sit edge to edge from x = -350 and fill 700. Squares are 225 high.

#include <memory>
#include <vector>

#include "frame/core/game_event.h"
#include "platform/runtime/component.h"

class CarreDamier;

class QuizDamierController : public plat::Component {
 public:
  static constexpr int kBoardWidth = 700;
  static constexpr int kMinSquareWidth = 160;
  static constexpr float kSquareHeight = 225.0f;
  static constexpr float kRowY = 112.0f;

  // ---- authored fields ----
  // The six squares in board order: the first ones form the top row, left to right.
  std::vector<CarreDamier*> _arrCarreDamier;

  // ---- channel ----
  // On: every square shown, then a new layout; off: the board hidden.
  void OnToggleQuizDamierOnOff(bool isOn);

  // ---- operations ----
  // Every square object inactive.
  void Hide();
  // Draws a new layout of the squares.
  void Changesize();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  std::shared_ptr<BoolGameEvent> _OnToggleQuizDamierOnOff;
};
