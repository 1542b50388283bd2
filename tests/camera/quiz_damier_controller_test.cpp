// QuizDamierController: the board hidden at its first frame, the six squares shown on
// "OnToggleQuizDamierOnOff" true and hidden on false, and the random layout's bounds over many
// seeds (2 + 4, 3 + 3 or 4 + 2 squares, none narrower than 160, each row exactly 700 wide and
// edge to edge from -350).

#include "camera/quiz_damier_controller.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "camera/carre_damier.h"
#include "frame/core/so_manager.h"
#include "platform/runtime/object.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace {

constexpr double kStep = 1.0 / 60.0;

class QuizDamierControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::Object* board = plat::Object::Create("QuizDamier");
    for (int i = 0; i < 6; ++i) {
      plat::Object* o = plat::Object::Create("CarreDamier" + std::to_string(i), board);
      o->AddComponent<plat::RectTransform>()->SetSizeDelta({100, 100});
      auto* group = o->AddComponent<plat::CanvasGroup>();
      plat::Object* mark = plat::Object::Create("PtInterro", o);
      auto* markGroup = mark->AddComponent<plat::CanvasGroup>();
      squares.push_back(o->AddComponentWith<CarreDamier>([&](CarreDamier& c) {
        c._canvasGroupCarre = group;
        c._canvasGroupPtInterro = markGroup;
      }));
    }
    controller = board->AddComponentWith<QuizDamierController>([&](QuizDamierController& d) { d._arrCarreDamier = squares; });
    toggle = SOManager::Channel<BoolGameEvent>("OnToggleQuizDamierOnOff");
    rt.Step(kStep);
  }

  int ActiveSquares() const {
    return static_cast<int>(std::count_if(squares.begin(), squares.end(),
                                          [](CarreDamier* c) { return c->GetObject().ActiveSelf(); }));
  }

  plat::Runtime rt;
  std::vector<CarreDamier*> squares;
  QuizDamierController* controller = nullptr;
  std::shared_ptr<BoolGameEvent> toggle;
};

TEST_F(QuizDamierControllerTest, HiddenAtFirstThenShownAndHiddenByTheChannel) {
  EXPECT_EQ(ActiveSquares(), 0);
  squares[2]->isVisible = false;
  squares[2]->_canvasGroupCarre->SetAlpha(0.3f);
  toggle->Raise(true);
  EXPECT_EQ(ActiveSquares(), 6);
  for (CarreDamier* c : squares) {
    EXPECT_TRUE(c->isVisible);
    EXPECT_FLOAT_EQ(c->_canvasGroupCarre->Alpha(), 1.0f);
    EXPECT_FLOAT_EQ(c->_canvasGroupPtInterro->Alpha(), 1.0f);
  }
  toggle->Raise(false);
  EXPECT_EQ(ActiveSquares(), 0);
}

TEST_F(QuizDamierControllerTest, LayoutStaysWithinItsBoundsOverManySeeds) {
  std::map<int, int> topCounts;
  for (uint64_t seed = 1; seed <= 400; ++seed) {
    plat::Random::InitState(seed);
    toggle->Raise(true);
    struct Square {
      float left, width;
    };
    std::vector<Square> rows[2];
    for (CarreDamier* c : squares) {
      const plat::Vector3 p = c->GetTransform().LocalPosition();
      const float width = c->GetObject().GetComponent<plat::RectTransform>()->SizeDelta().x;
      EXPECT_FLOAT_EQ(c->GetObject().GetComponent<plat::RectTransform>()->SizeDelta().y, 225.0f);
      ASSERT_TRUE(p.y == 112.0f || p.y == -112.0f) << "seed " << seed;
      EXPECT_GE(width, 160.0f) << "seed " << seed;
      EXPECT_EQ(width, static_cast<float>(static_cast<int>(width))) << "whole widths, seed " << seed;
      EXPECT_EQ(p.x, static_cast<float>(static_cast<int>(p.x))) << "whole positions, seed " << seed;
      rows[p.y > 0 ? 0 : 1].push_back({p.x - width / 2, width});
    }
    const int top = static_cast<int>(rows[0].size());
    ++topCounts[top];
    ASSERT_TRUE(top >= 2 && top <= 4) << "seed " << seed;
    // The first `top` squares of the board order form the top row, left to right.
    for (int i = 0; i < 6; ++i)
      EXPECT_EQ(squares[i]->GetTransform().LocalPosition().y > 0, i < top) << "seed " << seed;
    for (auto& row : rows) {
      std::sort(row.begin(), row.end(), [](const Square& a, const Square& b) { return a.left < b.left; });
      float sum = 0;
      float edge = -350;
      for (const Square& s : row) {
        // x is the centre rounded up to a whole unit: the left edge is within half a unit.
        EXPECT_NEAR(s.left, edge, 0.5f) << "seed " << seed;
        edge += s.width;
        sum += s.width;
      }
      EXPECT_FLOAT_EQ(sum, 700.0f) << "seed " << seed;
      if (row.size() == 2) {
        EXPECT_LE(row[0].width, 540.0f) << "seed " << seed;
      }
    }
  }
  // Every split of the rows comes up.
  EXPECT_GT(topCounts[2], 0);
  EXPECT_GT(topCounts[3], 0);
  EXPECT_GT(topCounts[4], 0);
}

}  // namespace
