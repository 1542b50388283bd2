#include "platform/audio/microphone.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_system.h"
#include "platform/audio/wav_file.h"
#include "platform/runtime/log.h"

namespace plat {
namespace {

TEST(MicrophoneTest, HeadlessMachineHasNoDevice) {
  AudioSystem system;
  LogCapture log;
  EXPECT_TRUE(system.Mic().Devices().empty());
  EXPECT_FALSE(system.Mic().Start("", false, 2, 44000));
  EXPECT_EQ(system.Mic().End(""), nullptr);
  EXPECT_EQ(log.Lines().size(), 2u);
}

// The card recorder: two seconds at 44000 Hz, ended after two seconds of frames.
TEST(MicrophoneTest, TwoSecondCaptureFillsAndStopsByItself) {
  AudioSystem system;
  system.Mic().AddDevice("mic", [](double t) { return t < 1.0 ? 0.5f : -2.0f; });
  ASSERT_TRUE(system.Mic().Start("", false, 2, 44000));
  for (int i = 0; i < 60; ++i) system.Advance(1.0 / 60.0);
  EXPECT_TRUE(system.Mic().IsRecording("mic"));
  EXPECT_EQ(system.Mic().Position("mic"), 44000);
  system.SetListenerPause(true);  // input goes on under the listener pause
  for (int i = 0; i < 90; ++i) system.Advance(1.0 / 60.0);
  EXPECT_FALSE(system.Mic().IsRecording("mic"));
  EXPECT_EQ(system.Mic().Position("mic"), 88000);

  AudioClipPtr clip = system.Mic().End("mic");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->FrameCount(), 88000);
  EXPECT_EQ(clip->SampleRate(), 44000);
  EXPECT_EQ(clip->Sample(43999, 0), 0.5f);
  EXPECT_EQ(clip->Sample(44000, 0), -1.0f);  // clamped
  EXPECT_EQ(WavFile::Encode(*clip).size(), 176044u);
}

TEST(MicrophoneTest, EarlyEndKeepsTheFullLengthAndLoopWraps) {
  AudioSystem system;
  system.Mic().AddDevice("a");
  system.Mic().AddDevice("b", [](double) { return 0.25f; });
  ASSERT_TRUE(system.Mic().Start("b", true, 1, 100));
  system.Advance(0.5);
  AudioClipPtr half = system.Mic().End("b");
  ASSERT_NE(half, nullptr);
  EXPECT_EQ(half->FrameCount(), 100);
  EXPECT_EQ(half->Sample(49, 0), 0.25f);
  EXPECT_EQ(half->Sample(50, 0), 0.0f);

  ASSERT_TRUE(system.Mic().Start("b", true, 1, 100));
  system.Advance(1.25);
  EXPECT_TRUE(system.Mic().IsRecording("b"));
  EXPECT_EQ(system.Mic().Position("b"), 25);
  system.Advance(3600.0);  // a long stall refills the buffer once, not an hour's worth
  EXPECT_EQ(system.Mic().Position("b"), 25);
  EXPECT_FALSE(system.Mic().IsRecording("a"));
}

TEST(MicrophoneTest, BadCapturesAreRefused) {
  Microphone mic;
  mic.AddDevice("mic");
  LogCapture log;
  EXPECT_FALSE(mic.Start("mic", false, 0, 44000));
  EXPECT_FALSE(mic.Start("mic", false, 2, 0));
  EXPECT_FALSE(mic.Start("other", false, 2, 44000));
  EXPECT_EQ(log.Lines().size(), 3u);
}

}  // namespace
}  // namespace plat
