/*
 * Drives interface controls with simulated fingers and keys, then checks what they report and how
 * they are drawn. Input is queued on the touch and key devices and takes effect when the runtime
 * steps, so a step follows each gesture before its result is checked. The canvas matches the 1024
 * x 768 screen one to one, which lets positions be worked out directly in pixels, with the origin
 * at the bottom left.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/input/device_input.h"
#include "platform/input/touch_input.h"
#include "platform/render/render_target.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/input_field.h"
#include "platform/ui/interface_renderer.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_image.h"
#include "tests/platform/ui/ui_fixture.h"

using namespace plat;

namespace {

class ControlsTest : public testsupport::UiFixture {
 protected:
  TouchInput& touch = *TouchInput::Current();
  // A 200 x 100 image centred on the screen (canvas units = pixels at 1024 x 768).
  UiImage* CentredImage(const std::string& name, Object* parent) {
    // All anchors and the pivot are in the middle, so the image covers x 412 to 612 and y 334 to
    // 434.
    return Element<UiImage>(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {200, 100},
                            {0, 0});
  }
  void Drag(Vector2 from, Vector2 to, int steps = 4) {
    touch.FingerDown(0, from);
    rt.Step(0.02);
    for (int i = 1; i <= steps; ++i) {
      // One move per frame, evenly spaced: 480 to 540 in four steps passes 495, 510, 525 and 540.
      // The cast is needed because i / steps would be an integer division.
      touch.FingerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
      rt.Step(0.02);
    }
    touch.FingerUp(0, to);
    rt.Step(0.02);
  }
};

}  // namespace

TEST_F(ControlsTest, GroupOpacitiesMultiplyAndAStoppedGroupEndsTheChain) {
  Object* outer = rt.CreateObject("outer", root);
  outer->AddComponent<RectTransform>();
  auto* g1 = outer->AddComponent<CanvasGroup>();
  Object* inner = rt.CreateObject("inner", outer);
  inner->AddComponent<RectTransform>();
  auto* g2 = inner->AddComponent<CanvasGroup>();
  UiImage* image = CentredImage("image", inner);
  image->color.a = 0.8f;
  g1->alpha = 0.5f;
  g2->alpha = 0.5f;
  // The image's own opacity times both groups: 0.8 * 0.5 * 0.5.
  EXPECT_FLOAT_EQ(image->DrawnAlpha(), 0.2f);
  g2->ignoreParentGroups = true;
  // The outer group no longer counts: 0.8 * 0.5.
  EXPECT_FLOAT_EQ(image->DrawnAlpha(), 0.4f);
  g2->SetEnabled(false);  // a disabled group counts for nothing
  // The same number for another reason: the inner group drops out along with its stop, so the
  // outer 0.5 applies again.
  EXPECT_FLOAT_EQ(image->DrawnAlpha(), 0.4f);
  // The setter limits the value to 1.
  g2->SetAlpha(3);
  EXPECT_EQ(g2->alpha, 1.0f);
}

TEST_F(ControlsTest, ButtonsClickOnATapButNotAfterADragOrUnderAMutedGroup) {
  UiImage* face = CentredImage("button", root);
  auto* button = face->GetObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });
  touch.Tap({512, 384});
  rt.Step(0.02);
  EXPECT_EQ(clicks, 1);
  touch.Tap({700, 384});  // outside its 200 units
  rt.Step(0.02);
  EXPECT_EQ(clicks, 1);
  Drag({480, 384}, {540, 384});  // pressed and released on it, but dragged
  EXPECT_EQ(clicks, 1);
  auto* group = root->AddComponent<CanvasGroup>();
  // The group sits on the root, so it mutes the button from above.
  group->interactable = false;
  touch.Tap({512, 384});
  rt.Step(0.02);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ControlsTest, ScrollContentIsClampedOrSpringsBack) {
  // A 200 x 100 viewport and a 200 x 300 list whose top is at the viewport's top.
  UiImage* view = CentredImage("view", root);
  // Stretched across the viewport's top edge and hung from its own top, so a position of 0 lines
  // up the tops. 300 of content in a 100 high view leaves 200 to travel.
  auto* list = Element("list", &view->GetObject(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 300}, {0, 0});
  auto* scroll = view->GetObject().AddComponent<ScrollRect>();
  scroll->content = list->GetObject().GetRef();
  scroll->horizontal = false;

  scroll->movementType = MovementType::Clamped;
  Drag({512, 384}, {512, 384 + 150});
  EXPECT_NEAR(list->AnchoredPosition().y, 150, 1e-3f);  // within its 200 of travel
  // Would reach 300 without the clamp.
  Drag({512, 384}, {512, 384 + 150});
  EXPECT_NEAR(list->AnchoredPosition().y, 200, 1e-3f);  // the bottom reached the bottom
  Drag({512, 384}, {512, 384 - 500});
  EXPECT_NEAR(list->AnchoredPosition().y, 0, 1e-3f);    // the top back at the top

  scroll->movementType = MovementType::Elastic;
  touch.FingerDown(0, {512, 384});
  rt.Step(0.02);
  touch.FingerMove(0, {512, 384 - 100});
  rt.Step(0.02);
  const float pulled = list->AnchoredPosition().y;
  EXPECT_LT(pulled, 0);     // past the top edge
  EXPECT_GT(pulled, -100);  // but it resists
  touch.FingerUp(0, {512, 384 - 100});
  // After release, 1.2 s of frames give the spring time to settle, hence the looser tolerance.
  rt.StepFrames(60, 0.02);
  EXPECT_NEAR(list->AnchoredPosition().y, 0, 0.02f);
}

TEST_F(ControlsTest, SliderToggleAndInputFieldFollowTheirInput) {
  UiImage* track = CentredImage("track", root);  // x 412..612
  auto* slider = track->GetObject().AddComponent<Slider>();
  slider->minValue = 0;
  slider->maxValue = 10;
  slider->wholeNumbers = true;
  std::vector<float> values;
  slider->onValueChanged.Add([&](float v) { values.push_back(v); });
  // 200 pixels stand for 0 to 10, so 20 pixels make one unit. At 566 the value is 7.7, rounded to
  // 8, and 700 lies past the end and gives 10. The release at the same place reports nothing new.
  Drag({432, 384}, {700, 384}, 2);
  EXPECT_EQ(values, (std::vector<float>{1, 8, 10}));  // 432, 566, 700 px

  UiImage* box = Element<UiImage>("toggle", root, {0, 0}, {0, 0}, {0, 0}, {50, 50}, {0, 0});
  auto* toggle = box->GetObject().AddComponent<Toggle>();
  Object* mark = rt.CreateObject("mark", &box->GetObject());
  toggle->checkMark = mark->GetRef();
  // The mark starts out active; by the end of this step the toggle, which is off, has hidden it.
  rt.Step(0.02);
  EXPECT_FALSE(mark->ActiveSelf());
  touch.Tap({25, 25});
  rt.Step(0.02);
  EXPECT_TRUE(toggle->IsOn());
  EXPECT_TRUE(mark->ActiveSelf());

  // In the bottom right corner, covering x 924 to 1024 and y 0 to 40.
  UiImage* field = Element<UiImage>("field", root, {1, 0}, {1, 0}, {1, 0}, {100, 40}, {0, 0});
  auto* input = field->GetObject().AddComponent<InputField>();
  input->characterLimit = 4;
  std::vector<std::string> ended;
  input->onEndEdit.Add([&](const std::string& t) { ended.push_back(t); });
  std::vector<std::string> changed;
  input->onValueChanged.Add([&](const std::string& t) { changed.push_back(t); });
  input->SetText("Zoé", false);  // set by code: shown, not reported
  EXPECT_EQ(input->Text(), "Zoé");
  EXPECT_TRUE(changed.empty());
  // Reported, unlike the call above, which makes the empty string the first entry in the list of
  // changes.
  input->SetText("");
  DeviceInput& keys = *DeviceInput::Current();
  keys.TypeText("ignored");  // not focused yet
  rt.Step(0.02);
  EXPECT_FALSE(keys.IsTextEntryActive());
  touch.Tap({1000, 20});
  rt.Step(0.02);
  EXPECT_TRUE(keys.IsTextEntryActive());  // the focused field holds the keyboard
  keys.TypeText("Léa");
  rt.Step(0.02);
  keys.TypeText("na!");
  rt.Step(0.02);
  // Typing stops at the limit of 4: the "n" still fits, the "a!" is dropped. The é counts once
  // although it takes two bytes.
  EXPECT_EQ(input->Text(), "Léan");  // four code points
  keys.PressKey(Key::Backspace);
  rt.Step(0.02);
  keys.PressKey(Key::Return);
  rt.Step(0.02);
  EXPECT_EQ(ended, (std::vector<std::string>{"Léa"}));
  EXPECT_FALSE(input->IsFocused());
  EXPECT_FALSE(keys.IsTextEntryActive());
  EXPECT_EQ(changed, (std::vector<std::string>{"", "Léa", "Léan", "Léa"}));

  // A finger going down elsewhere ends the edit; on the field itself it does not.
  touch.Tap({1000, 20});
  rt.Step(0.02);
  ASSERT_TRUE(input->IsFocused());
  touch.Tap({990, 30});
  rt.Step(0.02);
  EXPECT_TRUE(input->IsFocused());
  touch.Tap({500, 400});
  rt.Step(0.02);
  EXPECT_FALSE(input->IsFocused());
  EXPECT_FALSE(keys.IsTextEntryActive());
  // Losing focus reports the text again even though it was not edited this time.
  EXPECT_EQ(ended, (std::vector<std::string>{"Léa", "Léa"}));
}

TEST_F(ControlsTest, TheCanvasIsDrawnOverTheTargetWithItsOpacityAndFill) {
  RenderTarget target(1024, 768);
  target.Clear({0, 0, 0, 255});
  UiImage* red = CentredImage("red", root);
  red->color = {1, 0, 0, 1};
  UiImage* half = Element<UiImage>("half", root, {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0});
  half->color = {1, 1, 1, 1};
  half->GetObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  UiImage* gauge = Element<UiImage>("gauge", root, {1, 1}, {1, 1}, {1, 1}, {100, 10}, {0, 0});
  gauge->color = {0, 1, 0, 1};
  gauge->fillMethod = FillMethod::Horizontal;
  gauge->fillAmount = 0.25f;

  // The result counts the images drawn: red, half and gauge.
  EXPECT_EQ(InterfaceRenderer::Render(target), 3);
  EXPECT_EQ(target.GetPixel(512, 384), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(target.GetPixel(405, 384), (Color32{0, 0, 0, 255}));  // left of the red image
  const Color32 grey = target.GetPixel(50, 50);
  // White at half opacity over black is 127.5, so either rounding passes.
  EXPECT_NEAR(grey.r, 128, 1);
  // The gauge spans x 924 to 1024, and its filled quarter ends at 949: 934 is inside it, 964 is
  // not.
  EXPECT_EQ(target.GetPixel(1024 - 90, 763), (Color32{0, 255, 0, 255}));  // the filled quarter
  EXPECT_EQ(target.GetPixel(1024 - 60, 763), (Color32{0, 0, 0, 255}));

  root->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_EQ(InterfaceRenderer::Render(target), 0);
}
