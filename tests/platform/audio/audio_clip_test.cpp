/*
 * Pins down what AudioClip promises to its users: the factories return null and log a reason for
 * shapes that cannot exist, and Length, FrameCount and Sample answer alike for float, 16-bit and
 * silent clips. The conversion from float to 16 bits is checked at its limits and on a tie.
 */
#include "platform/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/log.h"

namespace plat {
namespace {

TEST(AudioClipTest, FactoriesRefuseImpossibleShapes) {
  struct Case {
    int rate;
    int channels;
    const char* reason;
  };
  // Covers both ends of the allowed rates and one channel count on each side of mono and stereo.
  const std::vector<Case> cases = {
      {0, 1, "sample rate 0"}, {-44100, 1, "sample rate"}, {AudioClip::kMaxSampleRate + 1, 1, "sample rate"},
      {44100, 0, "channel count 0"}, {44100, 3, "channel count 3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.rate) + " x" + std::to_string(c.channels));
    LogCapture log;
    EXPECT_EQ(AudioClip::FromFloat("a", c.rate, c.channels, {0.0f, 0.0f}), nullptr);
    EXPECT_EQ(AudioClip::FromInt16("a", c.rate, c.channels, {0, 0}), nullptr);
    EXPECT_EQ(AudioClip::Silent("a", c.rate, c.channels, 2), nullptr);
    // Each of the three factories must log the reason once.
    EXPECT_EQ(log.Count(c.reason), 3);
  }
  LogCapture log;
  EXPECT_EQ(AudioClip::Silent("a", 8000, 1, -1), nullptr);
  EXPECT_TRUE(log.Contains("negative frame count"));
}

TEST(AudioClipTest, PartialLastFrameIsDroppedWithAWarning) {
  LogCapture log;
  // Five samples in stereo make two whole frames; the fifth has no partner and is dropped.
  auto clip = AudioClip::FromInt16("a", 8000, 2, {1, 2, 3, 4, 5});
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->FrameCount(), 2);
  EXPECT_EQ(clip->Int16Samples().size(), 4u);
  EXPECT_TRUE(log.Contains("incomplete last frame"));
}

TEST(AudioClipTest, LengthAndSamplesReadTheSameInEveryFormat) {
  // Two frames at a rate of 4 last 2 / 4 = 0.5 s. The three clips share this shape, so one loop
  // can check them all.
  auto f = AudioClip::FromFloat("f", 4, 2, {0.5f, -0.5f, 1.0f, -1.0f});
  auto i = AudioClip::FromInt16("i", 4, 2, {16384, -16384, 32767, -32768});
  auto s = AudioClip::Silent("s", 4, 2, 2);
  for (const auto& clip : {f, i, s}) {
    SCOPED_TRACE(clip->Name());
    EXPECT_DOUBLE_EQ(clip->Length(), 0.5);
    EXPECT_EQ(clip->FrameCount(), 2);
    // Reads outside the clip give silence, not an error, on both the frame and the channel side.
    EXPECT_EQ(clip->Sample(2, 0), 0.0f);   // past the end
    EXPECT_EQ(clip->Sample(-1, 0), 0.0f);
    EXPECT_EQ(clip->Sample(0, 2), 0.0f);   // no third channel
  }
  EXPECT_FLOAT_EQ(f->Sample(1, 1), -1.0f);
  EXPECT_NEAR(i->Sample(0, 0), 0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(i->Sample(1, 1), -1.0f);  // -32768 is clamped to -1
  EXPECT_EQ(s->Sample(1, 1), 0.0f);
  // A silent clip stores no samples at all; its zeros come from Sample.
  EXPECT_TRUE(s->FloatSamples().empty());
  EXPECT_TRUE(s->Int16Samples().empty());
}

TEST(AudioClipTest, FloatToInt16ClampsAndRoundsToNearestEven) {
  struct Case {
    float in;
    int16_t out;
  };
  // The scale is 32767 both ways, so -1 gives -32767 and not -32768. Infinity is clamped like
  // other large values, while NaN becomes 0.
  const std::vector<Case> cases = {
      {0.0f, 0},       {1.0f, 32767},     {-1.0f, -32767},  {2.0f, 32767},
      {-7.0f, -32767}, {0.5f, 16384},     {-0.5f, -16384},  // 16383.5 ties to the even 16384
      {1.0f / 32767.0f, 1},                {std::numeric_limits<float>::infinity(), 32767},
      {std::numeric_limits<float>::quiet_NaN(), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(AudioClip::FloatToInt16(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace plat
