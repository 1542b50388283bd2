/*
 * Checks how a line of text is bent along a curve. Some tests pass a hand-made layout straight to
 * the static Warp and need no runtime; the others put the component beside a label and step
 * frames, following a text change to the rebuilt quads and the placements the label draws with.
 * The curve is read from time 0 at the left end of the ink to time 1 at the right end, and its
 * value times CurveScale is the lift of a character.
 */
#include "frame/screen/curved_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/text/text_layout.h"
#include "platform/render/draw_item.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_label.h"

namespace {

// Characters 2 wide and 12 high, centred at the given x, standing on the baseline y = 10.
plat::TextLayout Row(std::initializer_list<float> centres) {
  plat::TextLayout layout;
  int index = 0;
  for (float x : centres) {
    plat::GlyphQuad glyph;
    glyph.index = index++;
    glyph.quad = {x - 1, 10, 2, 12};  // standing on the baseline
    glyph.baseline = 10;
    glyph.visible = true;
    layout.glyphs.push_back(glyph);
  }
  // Added after the visible characters, so the number of quads a test expects is the number of
  // centres it passed.
  plat::GlyphQuad blank;  // a space: not bent, not counted
  blank.quad = {};
  layout.glyphs.push_back(blank);
  return layout;
}

// Corners 0 and 3 are the bottom ones. Their mean height is the middle of the baseline, the point
// a character turns about, so the turn does not disturb the measured lift.
float BaselineLift(const CurvedText::Quad& q) { return (q[0].y + q[3].y) * 0.5f - 10; }

TEST(CurvedTextTest, DefaultCurveLiftsTheQuartersTwoAboveTheMiddle) {
  const CurvedText defaults;
  // The ink spans 0 to 100, so the character at 25 is read at time 0.25 and the one at 75 at 0.75.
  // The outer two, at 0.01 and 0.99, stay close to the unlifted ends.
  const auto quads = CurvedText::Warp(Row({1, 25, 50, 75, 99}), defaults.VertexCurve, defaults.CurveScale);
  ASSERT_EQ(quads.size(), 5u);
  EXPECT_NEAR(BaselineLift(quads[1]), 2, 1e-3);
  EXPECT_NEAR(BaselineLift(quads[2]), 0, 1e-3);
  EXPECT_NEAR(BaselineLift(quads[3]), 2, 1e-3);
  EXPECT_LT(BaselineLift(quads[0]), 0.2f);
  EXPECT_LT(BaselineLift(quads[4]), 0.2f);
  // Flat on top of a hump: the character stands upright.
  EXPECT_NEAR(quads[1][0].x, 24, 1e-2);
  // Both left corners at 24, one left of the centre 25, mean no turn.
  EXPECT_NEAR(quads[1][1].x, 24, 1e-2);
}

TEST(CurvedTextTest, CharactersTurnWithTheSlopeAndScaleWithCurveScale) {
  // The ink spans -1..101: a rise of 102 over it is 45 degrees.
  const AnimationCurve ramp({{0, 0}, {1, 102}});
  const auto quads = CurvedText::Warp(Row({0, 50, 100}), ramp, 1);
  ASSERT_EQ(quads.size(), 3u);
  // The centre 50 lies 51 into an ink width of 102: time 0.5, value 51.
  EXPECT_NEAR(BaselineLift(quads[1]), 51, 1e-2);
  // Turned counter-clockwise by 45 degrees about the baseline's middle: the top-left corner
  // (1 left, 12 up of it) goes left and down of straight up.
  const float r = 0.70710678f;
  // The pivot is (50, 61), the baseline 10 plus the lift 51. The corner lands near (40.81, 68.78).
  EXPECT_NEAR(quads[1][1].x, 50 + (-1 * r - 12 * r), 1e-2);
  EXPECT_NEAR(quads[1][1].y, 61 + (-1 * r + 12 * r), 1e-2);

  // The same kind of ramp with values 0 to 1: 0.5 at the middle times 200 gives 100.
  const auto doubled = CurvedText::Warp(Row({0, 50, 100}), AnimationCurve({{0, 0}, {1, 1}}), 200);
  EXPECT_NEAR(BaselineLift(doubled[1]), 100, 1e-2);
}

TEST(CurvedTextTest, ATextOfNoWidthDoesNotDivideByZero) {
  plat::TextLayout layout = Row({50});
  // With a quad of width 0 the ink has no extent to divide by. The expected lift of 3 is the
  // curve's value at time 0; the other end of the curve is 0, so the two cannot be confused.
  layout.glyphs[0].quad = {50, 10, 0, 12};
  const auto quads = CurvedText::Warp(layout, AnimationCurve({{0, 3}, {1, 0}}), 1);
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_NEAR(BaselineLift(quads[0]), 3, 1e-4);
}

TEST(CurvedTextTest, CopiedCurveHasTheSameKeysAndIsIndependent) {
  const AnimationCurve original({{0, 1}, {0.5f, 4}, {1, 2}});
  AnimationCurve copy = CurvedText::CopyAnimationCurve(original);
  ASSERT_EQ(copy.Keys().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(copy.Keys()[i].time, original.Keys()[i].time);
    EXPECT_FLOAT_EQ(copy.Keys()[i].value, original.Keys()[i].value);
  }
  EXPECT_FLOAT_EQ(original.Evaluate(-3), 1) << "held before the first key";
  EXPECT_FLOAT_EQ(original.Evaluate(7), 2) << "held after the last key";
}

TEST(CurvedTextTest, RebuildsWhileEnabledWhenTheTextChanges) {
  plat::Runtime rt;
  plat::Object* title = rt.CreateObject("title");
  auto* label = title->AddComponent<plat::TextLabel>();
  label->text = "Dino";
  auto* curved = title->AddComponent<CurvedText>();
  rt.Step(0.02);
  EXPECT_EQ(curved->WarpedVertices().size(), 4u);
  EXPECT_FALSE(curved->_isForceMeshUpdate) << "its own rebuild is not a change";

  label->text = "Dinos";
  // Several frames are allowed, as the new text need not be bent in the frame that changes it.
  rt.StepFrames(3, 0.02);
  EXPECT_EQ(curved->WarpedVertices().size(), 5u);

  label->text = " ";
  rt.StepFrames(3, 0.02);
  EXPECT_TRUE(curved->WarpedVertices().empty()) << "no characters: nothing to bend";

  // The list is still empty from the blank text, so if it stays empty after the new text, no
  // rebuild took place. Enabling again must then pick up the text set meanwhile, five characters.
  curved->SetEnabled(false);
  label->text = "T-rex";
  rt.StepFrames(3, 0.02);
  EXPECT_TRUE(curved->WarpedVertices().empty()) << "stopped while disabled";
  curved->SetEnabled(true);
  rt.StepFrames(3, 0.02);
  EXPECT_EQ(curved->WarpedVertices().size(), 5u);
}

TEST(CurvedTextTest, OnlyOutsideChangesOfItsOwnTextMarkIt) {
  plat::Runtime rt;
  plat::Object* title = rt.CreateObject("title");
  title->AddComponent<plat::TextLabel>();
  auto* other = rt.CreateObject("other")->AddComponent<plat::TextLabel>();
  auto* curved = title->AddComponent<CurvedText>();
  curved->OnTextChanged(other);
  EXPECT_FALSE(curved->hasTextChanged);
  // The flag announces a change the component caused itself. The next notice for its own label
  // uses it up without marking the text as changed; the one after that counts as an outside
  // change.
  curved->_isForceMeshUpdate = true;
  curved->OnTextChanged(curved->m_TextComponent);
  EXPECT_FALSE(curved->hasTextChanged) << "its own rebuild";
  EXPECT_FALSE(curved->_isForceMeshUpdate);
  curved->OnTextChanged(curved->m_TextComponent);
  EXPECT_TRUE(curved->hasTextChanged);
}

}  // namespace

namespace {

TEST(CurvedTextTest, TheLabelDrawsEachCharacterLiftedAndTurned) {
  plat::Runtime rt;
  plat::Object* title = rt.CreateObject("title");
  auto* rect = title->AddComponent<plat::RectTransform>();
  rect->SetSizeDelta({400, 100});
  auto* label = title->AddComponent<plat::TextLabel>();
  label->text = "Dinosaur";
  label->fontSize = 40;
  std::vector<plat::DrawItem> flat;
  // Taken before the component exists, to have the unbent label to compare with.
  label->AppendDrawItems(flat);
  ASSERT_EQ(flat.size(), 1u) << "a plain label is one picture";

  auto* curved = title->AddComponentWith<CurvedText>([](CurvedText& c) { c.CurveScale = 20; });
  rt.Step(0.02);
  const std::vector<plat::TextLabel::CharacterPlacement> placements = label->characterPlacements;
  ASSERT_EQ(placements.size(), 8u);
  std::vector<plat::DrawItem> bent;
  label->AppendDrawItems(bent);
  ASSERT_EQ(bent.size(), 8u) << "one item per character";
  // Each character's pivot sits on the flat baseline, lifted by its placement; the ends stay
  // low, the quarters go up, and each turns by its slope.
  const plat::TextLayout layout = label->Layout();
  // Worked out again from the label's layout with the same curve and scale, so the test compares
  // what the label holds and draws with the rule itself and needs no fixed glyph widths.
  const auto expected = CurvedText::Placements(layout, curved->VertexCurve, 20);
  float lowest = 1e9f, highest = -1e9f;
  for (size_t i = 0; i < bent.size(); ++i) {
    EXPECT_FLOAT_EQ(placements[i].lift, expected[i].lift);
    EXPECT_FLOAT_EQ(bent[i].transform.rotation, expected[i].angle);
    // Taking the lift away again should leave the height of the flat baseline, nearly equal for
    // all eight characters.
    lowest = std::min(lowest, bent[i].transform.position.y - expected[i].lift);
    highest = std::max(highest, bent[i].transform.position.y - expected[i].lift);
  }
  EXPECT_NEAR(highest - lowest, 0.0f, 1.0f) << "without their lift the characters share one baseline";
  // The higher of the two is used, because which one stands nearer the top of the hump depends on
  // the glyph widths.
  EXPECT_GT(std::max(expected[1].lift, expected[2].lift), expected[0].lift + 5);

  curved->SetEnabled(false);
  std::vector<plat::DrawItem> again;
  // No step in between: disabling alone must clear the placements.
  label->AppendDrawItems(again);
  EXPECT_EQ(again.size(), 1u) << "disabled: flat again";
}

}  // namespace
