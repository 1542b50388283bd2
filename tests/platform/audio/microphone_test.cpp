/*
 * Runs microphone captures on simulated time. Start opens a capture of a given length and rate,
 * Advance fills its buffer from the device's signal, and End hands the buffer over as a clip.
 * Signals are plain functions of time in seconds, so single samples can be predicted exactly. Some
 * tests go through an AudioSystem or a Runtime, others drive a bare Microphone, and refusals are
 * checked by the log lines they leave.
 */
#include "platform/audio/microphone.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/headless_microphone_input.h"
#include "platform/audio/wav_file.h"
#include "platform/runtime/log.h"
#include "platform/runtime/runtime.h"
#include "tests/support/temp_dir.h"

namespace plat {
namespace {

TEST(MicrophoneTest, HeadlessMachineHasNoDevice) {
  AudioSystem system;
  LogCapture log;
  EXPECT_TRUE(system.Mic().Devices().empty());
  EXPECT_FALSE(system.Mic().Start("", false, 2, 44000));
  EXPECT_EQ(system.Mic().End(""), nullptr);
  // The capture was set up before all three calls, so the total covers them together and any extra
  // line breaks the test.
  EXPECT_EQ(log.Lines().size(), 2u);
}

// The card recorder: two seconds at 44000 Hz, ended after two seconds of frames.
TEST(MicrophoneTest, TwoSecondCaptureFillsAndStopsByItself) {
  AudioSystem system;
  // The signal changes at exactly 1.0 s: frame 43999 lies just before it and reads 0.5, while
  // frame 44000 falls on it and reads -2.0, outside the sample range on purpose.
  system.Mic().AddDevice("mic", [](double t) { return t < 1.0 ? 0.5f : -2.0f; });
  ASSERT_TRUE(system.Mic().Start("", false, 2, 44000));
  for (int i = 0; i < 60; ++i) system.Advance(1.0 / 60.0);
  EXPECT_TRUE(system.Mic().IsRecording("mic"));
  // Sixty steps of 1/60 s must give exactly 44000 frames, although 1/60 has no exact binary form;
  // rounding each step on its own could drift.
  EXPECT_EQ(system.Mic().Position("mic"), 44000);
  system.SetListenerPause(true);  // input goes on under the listener pause
  // With the first 60 steps this makes 2.5 s, half a second more than the capture holds, so the
  // position has to stop at 88000.
  for (int i = 0; i < 90; ++i) system.Advance(1.0 / 60.0);
  EXPECT_FALSE(system.Mic().IsRecording("mic"));
  EXPECT_EQ(system.Mic().Position("mic"), 88000);

  AudioClipPtr clip = system.Mic().End("mic");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->FrameCount(), 88000);
  EXPECT_EQ(clip->SampleRate(), 44000);
  EXPECT_EQ(clip->Sample(43999, 0), 0.5f);
  EXPECT_EQ(clip->Sample(44000, 0), -1.0f);  // clamped
  // 88000 mono frames of 2 bytes plus the 44-byte header.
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
  // Half a second at 100 Hz writes frames 0 to 49, so 49 is the last captured sample and 50 the
  // first one still at zero.
  EXPECT_EQ(half->Sample(49, 0), 0.25f);
  EXPECT_EQ(half->Sample(50, 0), 0.0f);

  ASSERT_TRUE(system.Mic().Start("b", true, 1, 100));
  system.Advance(1.25);
  EXPECT_TRUE(system.Mic().IsRecording("b"));
  // 1.25 s is 125 frames; in a looping buffer of 100 that leaves the position at 25.
  EXPECT_EQ(system.Mic().Position("b"), 25);
  system.Advance(3600.0);  // a long stall refills the buffer once, not an hour's worth
  // 3600 s is 360000 frames, a whole number of turns of the 100-frame buffer, so the position
  // lands on 25 again.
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
  // One line for each refusal: no length, no rate, and a device that was never added.
  EXPECT_EQ(log.Lines().size(), 3u);
}

// A window backend's device: opened for each capture, closed whenever the capture ends.
TEST(MicrophoneTest, DeviceControlOpensAndClosesAroundEachCapture) {
  // Declared outside the block because the control's callbacks hold them by reference and stop
  // still runs while mic is being destroyed.
  std::vector<std::string> journal;
  bool refuse = false;
  {
    Microphone mic;
    Microphone::CaptureControl control;
    control.start = [&](int rate) {
      journal.push_back("start " + std::to_string(rate));
      return !refuse;
    };
    control.stop = [&] { journal.push_back("stop"); };
    mic.AddDevice("usb", {}, control);
    ASSERT_TRUE(mic.Start("usb", false, 1, 100));
    mic.Advance(1.5);  // full: closed by itself
    ASSERT_TRUE(mic.Start("usb", false, 1, 100));
    ASSERT_TRUE(mic.Start("usb", false, 1, 200));  // a restart closes the running one first
    EXPECT_NE(mic.End("usb"), nullptr);
    refuse = true;  // the permission is withdrawn
    LogCapture log;
    EXPECT_FALSE(mic.Start("usb", false, 1, 100));
    EXPECT_FALSE(mic.IsRecording("usb"));
    EXPECT_TRUE(log.Contains("refused"));
    refuse = false;
    ASSERT_TRUE(mic.Start("usb", true, 1, 100));
  }  // going away with a capture running closes the device
  // The start callback writes to the journal before it answers, so the refused attempt shows as a
  // "start 100" with no "stop" after it. That is why two starts stand side by side near the end;
  // the last pair comes from the looping capture closed by the destructor.
  EXPECT_EQ(journal, (std::vector<std::string>{"start 100", "stop", "start 100", "stop", "start 200", "stop",
                                               "start 100", "start 100", "stop"}));
}

// The recording permission: a capture starts only while it is granted; asking again after a
// refusal may change it, and a question left open changes nothing.
TEST(MicrophoneTest, CaptureNeedsTheRecordingPermission) {
  struct Case {
    PermissionState state;
    PermissionState answer;
    PermissionState afterRequest;
  };
  // Columns are the state before, the answer waiting for a request, and the state after it. In the
  // first row the waiting answer is Refused, yet a permission already granted stays granted.
  const std::vector<Case> cases = {
      {PermissionState::Granted, PermissionState::Refused, PermissionState::Granted},
      {PermissionState::NotAsked, PermissionState::Granted, PermissionState::Granted},
      {PermissionState::NotAsked, PermissionState::Refused, PermissionState::Refused},
      {PermissionState::NotAsked, PermissionState::NotAsked, PermissionState::NotAsked},
      {PermissionState::Refused, PermissionState::Granted, PermissionState::Granted},
      {PermissionState::Refused, PermissionState::Refused, PermissionState::Refused},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(MicrophonePermission::Name(c.state)) + " asked, answer " +
                 MicrophonePermission::Name(c.answer));
    Microphone mic;
    mic.AddDevice("mic");
    mic.Permission().Set(c.state);
    mic.Permission().SetAnswer(c.answer);
    LogCapture log;
    EXPECT_EQ(mic.Start("", false, 1, 100), c.state == PermissionState::Granted);
    if (c.state != PermissionState::Granted) {
      EXPECT_TRUE(log.Contains("no permission to record"));
    }
    // In the granted row a capture is running by now; ending it lets the second Start begin from
    // an idle device.
    mic.End("");
    mic.Permission().Request();
    EXPECT_EQ(mic.Permission().State(), c.afterRequest);
    EXPECT_EQ(mic.Start("", false, 1, 100), c.afterRequest == PermissionState::Granted);
  }
}

// A headless runtime records the stand-in tone until a real device is plugged in, which then
// becomes the first (and only) device.
TEST(MicrophoneTest, HeadlessStandInGivesWayToARealDevice) {
  {
    Runtime runtime;
    AudioSystem* system = Audio::System();
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(system->Mic().Devices(), std::vector<std::string>{HeadlessMicrophoneInput::kDeviceName});
    ASSERT_TRUE(system->Mic().Start("", false, 1, 44000));
    // 70 frames at 1/60 s are about 1.17 s, enough to fill the one-second capture.
    runtime.StepFrames(70, 1.0 / 60.0);
    AudioClipPtr clip = system->Mic().End("");
    ASSERT_NE(clip, nullptr);
    float peak = 0.0f;
    // The peak is searched over the whole clip because no particular frame has to fall on the
    // crest of the tone.
    for (int64_t f = 0; f < clip->FrameCount(); ++f) peak = std::max(peak, clip->Sample(f, 0));
    EXPECT_NEAR(peak, HeadlessMicrophoneInput::kDefaultToneAmplitude, 0.01f);
  }
  Microphone mic;
  HeadlessMicrophoneInput::InstallDefault(mic);
  ASSERT_TRUE(mic.Start("", true, 1, 100));
  mic.AddDevice("usb", [](double) { return 0.75f; });  // the running stand-in capture is dropped
  EXPECT_EQ(mic.Devices(), std::vector<std::string>{"usb"});
  EXPECT_FALSE(mic.IsRecording(HeadlessMicrophoneInput::kDeviceName));
  ASSERT_TRUE(mic.Start("", false, 1, 100));
  mic.Advance(1.0);
  AudioClipPtr clip = mic.End("");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->Sample(50, 0), 0.75f);
}

TEST(MicrophoneTest, HeadlessInputPlaysAToneOrAFile) {
  Microphone::Signal tone = HeadlessMicrophoneInput::Tone(1000.0f, 0.5f);
  EXPECT_FLOAT_EQ(tone(0.0), 0.0f);
  EXPECT_NEAR(tone(0.00025), 0.5f, 1e-5f);  // a quarter period
  EXPECT_NEAR(tone(0.00075), -0.5f, 1e-5f);
  // An amplitude of 3.0 is limited to full scale, so the crest reads 1.0.
  EXPECT_NEAR(HeadlessMicrophoneInput::Tone(1000.0f, 3.0f)(0.00025), 1.0f, 1e-5f);

  // A stereo file at 4 Hz: the channels are averaged and each frame lasts a quarter second.
  testsupport::TempDir dir;
  const std::string path = (dir.Path() / "voice.wav").string();
  // The three frames average to about 0.25, -0.5 and 0.25, and together last 0.75 s.
  ASSERT_TRUE(WavFile::Write(path, *AudioClip::FromInt16("voice", 4, 2, {16384, 0, -16384, -16384, 8192, 8192})));
  Microphone::Signal once = HeadlessMicrophoneInput::FromFile(path, false);
  Microphone::Signal looped = HeadlessMicrophoneInput::FromFile(path, true);
  struct Case {
    double at;
    float once;
    float looped;
  };
  // 0.3 s falls in frame 1. At 0.75 s the file is over: the single pass gives silence and the
  // looped one is back at frame 0. At 1.0 s the loop stands 0.25 s into its second turn, on frame
  // 1.
  const std::vector<Case> cases = {{0.0, 0.25f, 0.25f}, {0.3, -0.5f, -0.5f}, {0.6, 0.25f, 0.25f},
                                   {0.75, 0.0f, 0.25f}, {1.0, 0.0f, -0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.at);
    EXPECT_NEAR(once(c.at), c.once, 1e-4f);
    EXPECT_NEAR(looped(c.at), c.looped, 1e-4f);
  }
  LogCapture log;
  Microphone::Signal missing = HeadlessMicrophoneInput::FromFile((dir.Path() / "none.wav").string(), true);
  // An unreadable file still gives a signal that can be called, even when looping was asked for,
  // and it yields silence.
  EXPECT_EQ(missing(0.5), 0.0f);
  EXPECT_TRUE(log.Contains("none.wav"));
}

}  // namespace
}  // namespace plat
