#include "camera/quiz_button.h"

#include "platform/runtime/object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

void QuizButton::Awake() {
  _backupLocalScale = GetTransform().LocalScale().y;
  On("ChangeCanvasGroupAlphaValue", ValueHandler([this](float value) { ChangeCanvasGroupAlphaValue(value); }));
}

void QuizButton::OnEnable() { SetGroupAlpha(1.0f); }

void QuizButton::Start() {
  // An icon authored too low for a short screen is raised to sit 3 units above its bottom.
  // Icons are children of the screen's canvas, so positions are canvas units here.
  plat::Canvas* canvas = plat::Canvas::Of(GetObject());
  auto* rect = GetObject().GetComponent<plat::RectTransform>();
  if (canvas == nullptr || rect == nullptr) return;
  const float h = canvas->Rect().Size().y;
  const float ih = rect->Size().y;
  const plat::Vector3 position = GetTransform().LocalPosition();
  if (position.y - _backupLocalScale * ih / 2 < -h / 2) {
    GetTransform().SetLocalPosition({position.x, -h / 2 + _backupLocalScale * ih / 2 - 3, 1});
  }
}

void QuizButton::ChangeCanvasGroupAlphaValue(float value) {
  if (value == 0.0f) {
    GetObject().SetActive(false);
    value = 1.0f;
  }
  SetGroupAlpha(value);
}

void QuizButton::SetGroupAlpha(float value) {
  if (auto* group = GetObject().GetComponent<plat::CanvasGroup>()) group->SetAlpha(value);
}
