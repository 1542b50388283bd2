/*
 * Shows, hides and lays out the squares of a board on a channel's signal. The channel is fetched
 * in Awake and listened to only while the component is enabled; Start hides the squares until the
 * first signal. Turning on activates the squares first, then Changesize draws widths from left to
 * right.
 */
#include "camera/quiz_damier_controller.h"

#include <cmath>

#include "camera/carre_damier.h"
#include "frame/core/so_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/random.h"
#include "platform/ui/rect_transform.h"

void QuizDamierController::Awake() {
  _OnToggleQuizDamierOnOff = SOManager::Channel<BoolGameEvent>("OnToggleQuizDamierOnOff");
}

void QuizDamierController::OnEnable() {
  if (_OnToggleQuizDamierOnOff)
    _OnToggleQuizDamierOnOff->AddListener(this, &QuizDamierController::OnToggleQuizDamierOnOff);
}

void QuizDamierController::OnDisable() {
  if (_OnToggleQuizDamierOnOff)
    _OnToggleQuizDamierOnOff->RemoveListener(this, &QuizDamierController::OnToggleQuizDamierOnOff);
}

void QuizDamierController::Start() { Hide(); }

void QuizDamierController::OnToggleQuizDamierOnOff(bool isOn) {
  if (!isOn) {
    Hide();
    return;
  }
  for (CarreDamier* carre : _arrCarreDamier) {
    if (carre == nullptr) continue;
    carre->GetObject().SetActive(true);
    carre->ShowCarre();
  }
  Changesize();
}

void QuizDamierController::Hide() {
  for (CarreDamier* carre : _arrCarreDamier)
    if (carre != nullptr) carre->GetObject().SetActive(false);
}

void QuizDamierController::Changesize() {
  const int total = static_cast<int>(_arrCarreDamier.size());
  if (total != 6) plat::Log::Warning("Attention: le damier du quiz attend 6 cases, il en a " + std::to_string(total));
  const int top = plat::Random::Range(2, 5);  // 2, 3 or 4
  // Half-open index ranges, {0, 4} and {4, 6} for a top row of 4. The clamp to total keeps a
  // shorter list from being read past its end.
  const int rows[2][2] = {{0, std::min(top, total)}, {std::min(top, total), total}};
  for (int row = 0; row < 2; ++row) {
    const int begin = rows[row][0];
    const int count = rows[row][1] - begin;
    int remaining = kBoardWidth;
    for (int j = 0; j < count; ++j) {
      int width = remaining;
      if (j < count - 1) {
        // Leaves the minimum for each square still to come: the first of 3 may take up to 700 -
        // 320 = 380. Four squares need 640, so a row of up to 4 fits.
        const float most = static_cast<float>(remaining - kMinSquareWidth * (count - 1 - j));
        width = static_cast<int>(plat::Random::Range(static_cast<float>(kMinSquareWidth), most));
      }
      CarreDamier* carre = _arrCarreDamier[begin + j];
      if (carre != nullptr) {
        // Left edge plus half the width: after a square of 200, one of 201 is centred at 200 - 350
        // + 100.5 = -49.5, rounded up to -49.
        const int x = static_cast<int>(std::ceil((kBoardWidth - remaining) - kBoardWidth / 2.0f + width / 2.0f));
        const float y = row == 0 ? kRowY : -kRowY;
        if (auto* rect = carre->GetObject().GetComponent<plat::RectTransform>()) rect->SetSizeDelta({static_cast<float>(width), kSquareHeight});
        carre->GetTransform().SetLocalPosition({static_cast<float>(x), y, 0});
      }
      // A null square still uses up its width, leaving a gap.
      remaining -= width;
    }
  }
}
