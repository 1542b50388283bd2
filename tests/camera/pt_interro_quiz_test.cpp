// PtInterroQuiz: the question mark a target's quiz mode puts on it, as the built-in resource
// registers it: the reddish tint of a new quiz (white otherwise), drawn just above its target,
// never mirrored (also when the target turns while it is on), and its endless bob and fade.

#include "camera/pt_interro_quiz.h"

#include <gtest/gtest.h>

#include "game/cible_controller.h"
#include "platform/render/sprite_renderer.h"
#include "platform/runtime/resources.h"
#include "tests/game/world_fixture.h"

namespace {

using gametest::Anim;
using gametest::kStep;

class PtInterroQuizTest : public gametest::WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    PtInterroQuiz::RegisterResource();
    WriteFrame("body", 60, 40, [](int, int) { return true; });
  }
  CibleController* MakeCible(float scaleX) {
    auto def = std::make_shared<CibleDefinition>();
    def->id = CibleDefinitionID::dino_trex;
    def->frames = {"body"};
    def->animations = {Anim("normal", 0, 0, {"normal"})};
    plat::Object* o = plat::Object::Create("dino_trex1");
    o->GetTransform().SetLocalScale({scaleX, 2, 1});
    o->AddComponent<plat::SpriteRenderer>()->SetSortingOrder(40);
    return o->AddComponentWith<CibleController>([&](CibleController& c) { c.cibleDefinition = def; });
  }
  static PtInterroQuiz* MarkOf(CibleController* cible) {
    return cible->GetObject().GetComponentInChildren<PtInterroQuiz>();
  }
};

TEST_F(PtInterroQuizTest, TintAndOrderFollowTheTarget) {
  struct Case {
    bool isNew;
    float green;
  };
  for (const Case& c : {Case{true, 119.0f / 255.0f}, Case{false, 1.0f}}) {
    CibleController* cible = MakeCible(2);
    cible->SetQuizMode(true, c.isNew);
    PtInterroQuiz* mark = MarkOf(cible);
    ASSERT_NE(mark, nullptr);
    rt.Step(kStep);
    auto* renderer = mark->GetObject().GetComponent<plat::SpriteRenderer>();
    EXPECT_FLOAT_EQ(renderer->GetColor().r, 1.0f);
    EXPECT_FLOAT_EQ(renderer->GetColor().g, c.green);
    EXPECT_FLOAT_EQ(renderer->GetColor().b, c.green);
    EXPECT_EQ(renderer->SortingOrder(), 41);
  }
}

TEST_F(PtInterroQuizTest, MirroredTargetShowsAnUnmirroredMarkAlsoAfterItTurns) {
  CibleController* cible = MakeCible(-2);
  cible->SetQuizMode(true, true);
  PtInterroQuiz* mark = MarkOf(cible);
  ASSERT_NE(mark, nullptr);
  rt.Step(kStep);
  EXPECT_FLOAT_EQ(mark->GetTransform().LocalScale().x, -1.0f);
  EXPECT_GT(mark->GetTransform().LossyScale().x, 0.0f);
  EXPECT_TRUE(mark->IsInverseScaleBackup());

  cible->GetTransform().SetLocalScale({2, 2, 1});
  rt.Step(kStep);
  EXPECT_FLOAT_EQ(mark->GetTransform().LocalScale().x, 1.0f);
  cible->GetTransform().SetLocalScale({-2, 2, 1});
  rt.Step(kStep);
  EXPECT_FLOAT_EQ(mark->GetTransform().LocalScale().x, -1.0f);
}

TEST_F(PtInterroQuizTest, BobsUpAndFadesInEndlessly) {
  CibleController* cible = MakeCible(1);
  cible->SetQuizMode(true, false);
  PtInterroQuiz* mark = MarkOf(cible);
  ASSERT_NE(mark, nullptr);
  auto* renderer = mark->GetObject().GetComponent<plat::SpriteRenderer>();
  rt.Step(kStep);  // the loops start at the mark's first frame
  const int second = static_cast<int>(1.0 / kStep + 0.5);
  rt.StepFrames(second, kStep);  // half way through a cycle
  EXPECT_NEAR(mark->GetTransform().LocalPosition().y, 30.0f, 3.0f);
  EXPECT_NEAR(renderer->GetColor().a, 0.55f, 0.05f);
  rt.StepFrames(second * 2 * 3, kStep);  // three more cycles: back at the same point
  EXPECT_NEAR(mark->GetTransform().LocalPosition().y, 30.0f, 3.0f);
  EXPECT_NEAR(renderer->GetColor().a, 0.55f, 0.05f);
  cible->SetQuizMode(false, false);
  rt.Step(kStep);
  EXPECT_EQ(MarkOf(cible), nullptr);
}

}  // namespace
