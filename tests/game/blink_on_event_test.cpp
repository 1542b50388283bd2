// BlinkOnEvent: a named object blinks three times over 1.8 s and comes back; other names do
// nothing; a request during a blink still comes back to the resting place.

#include "game/blink_on_event.h"

#include <gtest/gtest.h>

#include "frame/core/so_manager.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

constexpr double kFrame = 0.05;

class BlinkOnEventTest : public ::testing::Test {
 protected:
  void SetUp() override {
    button = plat::Object::Create("BtPhoto");
    button->GetTransform().SetLocalPosition({10, 20, 0});
    blink = button->AddComponent<BlinkOnEvent>();
    channel = SOManager::Channel<StringGameEvent>("OnBtBlink");
    rt.Step(kFrame);
  }
  float X() const { return button->GetTransform().LocalPosition().x; }
  plat::Runtime rt;
  plat::Object* button = nullptr;
  BlinkOnEvent* blink = nullptr;
  std::shared_ptr<StringGameEvent> channel;
};

TEST_F(BlinkOnEventTest, BlinksThreeTimesAndReturns) {
  channel->Raise("BtPhoto");
  std::vector<float> xs;  // sampled mid-way in each 0.3 s half
  rt.StepFrames(3, kFrame);
  for (int half = 0; half < 6; ++half) {
    xs.push_back(X());
    rt.StepFrames(6, kFrame);
  }
  EXPECT_EQ(xs, (std::vector<float>{1000, 10, 1000, 10, 1000, 10}));
  EXPECT_FALSE(blink->IsBlinking());
  EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(BlinkOnEventTest, OtherNamesAreIgnored) {
  channel->Raise("BtAlbum");
  channel->Raise("");
  EXPECT_FALSE(blink->IsBlinking());
  EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(BlinkOnEventTest, RequestWhileParkedStillReturnsHome) {
  channel->Raise("BtPhoto");
  rt.StepFrames(2, kFrame);
  ASSERT_FLOAT_EQ(X(), 1000);
  channel->Raise("BtPhoto");
  rt.StepFrames(60, kFrame);
  EXPECT_FALSE(blink->IsBlinking());
  EXPECT_FLOAT_EQ(X(), 10);
}

TEST_F(BlinkOnEventTest, DeactivationMidBlinkPutsTheObjectBack) {
  channel->Raise("BtPhoto");
  ASSERT_FLOAT_EQ(X(), 1000);
  button->SetActive(false);
  EXPECT_FLOAT_EQ(X(), 10);
}

}  // namespace
