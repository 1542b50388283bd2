// CarreDamier: the question mark's exit (0.5 s) and return (2 s), the square's fade-out to
// inactive (1 s, no longer tappable), and a disabled square stopping only its own named tweens
// while the other squares' tweens of the same names run on.

#include "camera/carre_damier.h"

#include <gtest/gtest.h>

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas_group.h"

namespace {

// One frame at 60 per second; every wait in these tests is counted in these steps.
constexpr double kStep = 1.0 / 60.0;

class CarreDamierTest : public ::testing::Test {
 protected:
  // Builds a square with a question mark object under it, each with its own canvas group, so that
  // the two can fade independently. The callback hands both groups to the component, and the tests
  // read the alphas back through those same fields.
  CarreDamier* MakeSquare(const std::string& name) {
    plat::Object* o = plat::Object::Create(name);
    auto* group = o->AddComponent<plat::CanvasGroup>();
    plat::Object* mark = plat::Object::Create("PtInterro", o);
    auto* markGroup = mark->AddComponent<plat::CanvasGroup>();
    return o->AddComponentWith<CarreDamier>([&](CarreDamier& c) {
      c._canvasGroupCarre = group;
      c._canvasGroupPtInterro = markGroup;
    });
  }
  static plat::Object& Mark(CarreDamier* c) { return c->_canvasGroupPtInterro->GetObject(); }
  // Adding 0.5 before the cast rounds to the nearest frame, so 0.55 s gives 33 frames even if the
  // division lands just under 33.
  void Seconds(double s) { rt.StepFrames(static_cast<int>(s / kStep + 0.5), kStep); }

  plat::Runtime rt;
};

TEST_F(CarreDamierTest, QuestionMarkLeavesAndComesBack) {
  CarreDamier* c = MakeSquare("Carre");
  c->ShowCarre();
  c->HidePtInterro();
  EXPECT_FALSE(c->isVisible);
  // Half of the 0.5 s exit: 15 frames. One frame moves the alpha by about 0.033, so the 0.05
  // tolerance allows for one frame of offset.
  Seconds(0.25);
  EXPECT_NEAR(c->_canvasGroupPtInterro->Alpha(), 0.5f, 0.05f);
  Seconds(0.3);
  EXPECT_FLOAT_EQ(c->_canvasGroupPtInterro->Alpha(), 0.0f);
  EXPECT_FLOAT_EQ(Mark(c).GetTransform().LocalScale().x, 0.0f);
  EXPECT_TRUE(c->GetObject().ActiveSelf()) << "a square whose mark is away stays on the board";

  c->ShowPtInterro();
  EXPECT_TRUE(c->isVisible);
  // Showing the mark flips the flag at once, but the scale has not moved yet.
  EXPECT_FLOAT_EQ(Mark(c).GetTransform().LocalScale().x, 0.0f);
  Seconds(0.55);
  EXPECT_FLOAT_EQ(c->_canvasGroupPtInterro->Alpha(), 1.0f);
  // 2.05 s in all since the mark was shown, just past the 2 s return.
  Seconds(1.5);
  EXPECT_FLOAT_EQ(Mark(c).GetTransform().LocalScale().x, 1.0f);
  EXPECT_FLOAT_EQ(Mark(c).GetTransform().LocalScale().y, 1.0f);
}

TEST_F(CarreDamierTest, RemovedSquareFadesOutThenGoesInactive) {
  CarreDamier* c = MakeSquare("Carre");
  c->ShowCarre();
  c->HideCarre();
  EXPECT_FALSE(c->isVisible);
  Seconds(0.5);
  EXPECT_TRUE(c->GetObject().ActiveSelf());
  EXPECT_NEAR(c->_canvasGroupCarre->Alpha(), 0.5f, 0.05f);
  Seconds(0.55);
  EXPECT_FALSE(c->GetObject().ActiveSelf());
  EXPECT_NEAR(c->_canvasGroupCarre->Alpha(), 0.0f, 1e-5f);
  // Shown again by the next board, fully.
  c->ShowCarre();
  EXPECT_TRUE(c->GetObject().ActiveSelf());
  EXPECT_TRUE(c->isVisible);
  EXPECT_FLOAT_EQ(c->_canvasGroupCarre->Alpha(), 1.0f);
}

TEST_F(CarreDamierTest, DisablingOneSquareStopsOnlyItsOwnTweens) {
  CarreDamier* a = MakeSquare("CarreA");
  CarreDamier* b = MakeSquare("CarreB");
  // Both squares run tweens of the same names at the same time, so a stop by name alone would
  // freeze the second one too.
  for (CarreDamier* c : {a, b}) {
    c->ShowCarre();
    c->HidePtInterro();
  }
  Seconds(0.2);
  a->GetObject().SetActive(false);
  // Read after the disabling, in the middle of the exit (0.2 s of 0.5 s), so any later change
  // means a tween is still running.
  const float frozen = a->_canvasGroupPtInterro->Alpha();
  const float frozenScale = Mark(a).GetTransform().LocalScale().x;
  Seconds(0.5);
  EXPECT_FLOAT_EQ(a->_canvasGroupPtInterro->Alpha(), frozen);
  EXPECT_FLOAT_EQ(Mark(a).GetTransform().LocalScale().x, frozenScale);
  EXPECT_FLOAT_EQ(b->_canvasGroupPtInterro->Alpha(), 0.0f) << "the other square's \"anim1\" ran on";
  EXPECT_FLOAT_EQ(Mark(b).GetTransform().LocalScale().x, 0.0f) << "the other square's \"anim3\" ran on";
}

}  // namespace
