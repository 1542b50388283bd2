// QuizButton: its fade callback (inactive and opaque again at exactly 0), full opacity when
// enabled, and the first-frame nudge of an icon that reaches below its canvas.

#include "camera/quiz_button.h"

#include <gtest/gtest.h>

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

class QuizButtonTest : public ::testing::Test {
 protected:
  // The canvas takes the screen's size (no scaler: one unit a pixel).
  void SetUp() override { plat::Screen::Set(1000, 600); }
  void TearDown() override { plat::Screen::Reset(); }
  // An icon 200 high at scale `scale` whose centre is `y` below the middle of a 600-high canvas.
  QuizButton* MakeIcon(float y, float scale) {
    plat::Object* canvasObject = plat::Object::Create("Canvas");
    canvasObject->AddComponent<plat::Canvas>();
    plat::Object* o = plat::Object::Create("Icone", canvasObject);
    auto* rect = o->AddComponent<plat::RectTransform>();
    rect->SetSizeDelta({200, 200});
    rect->SetAnchoredPosition({40, y});
    o->GetTransform().SetLocalScale({scale, scale, scale});
    o->AddComponent<plat::CanvasGroup>();
    return o->AddComponent<QuizButton>();
  }
  static float Alpha(QuizButton* b) { return b->GetObject().GetComponent<plat::CanvasGroup>()->Alpha(); }

  plat::Runtime rt;
};

TEST_F(QuizButtonTest, FadeEndsInactiveAndOpaque) {
  QuizButton* button = MakeIcon(0, 1);
  button->ChangeCanvasGroupAlphaValue(0.4f);
  EXPECT_FLOAT_EQ(Alpha(button), 0.4f);
  EXPECT_TRUE(button->GetObject().ActiveSelf());
  button->ChangeCanvasGroupAlphaValue(0.0f);
  EXPECT_FALSE(button->GetObject().ActiveSelf());
  EXPECT_FLOAT_EQ(Alpha(button), 1.0f);
  button->GetObject().GetComponent<plat::CanvasGroup>()->SetAlpha(0.2f);
  button->GetObject().SetActive(true);
  EXPECT_FLOAT_EQ(Alpha(button), 1.0f) << "shown again fully";
}

TEST_F(QuizButtonTest, AnIconBelowItsCanvasIsRaisedAtItsFirstFrame) {
  struct Case {
    float y, scale, expectedY;
  };
  // The canvas reaches down to -300; the icon's half height is 100 x its scale.
  for (const Case& c : {Case{-100, 1, -100}, Case{-200, 1, -200}, Case{-280, 1, -203}, Case{-280, 0.5f, -253}}) {
    QuizButton* button = MakeIcon(c.y, c.scale);
    EXPECT_FLOAT_EQ(button->BackupLocalScale(), c.scale);
    rt.Step(kStep);
    EXPECT_NEAR(button->GetTransform().LocalPosition().y, c.expectedY, 1e-3f) << "from " << c.y;
    EXPECT_NEAR(button->GetTransform().LocalPosition().x, 40, 1e-3f);
  }
}

}  // namespace
