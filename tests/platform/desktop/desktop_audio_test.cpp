#include "platform/desktop/desktop_audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/audio_system.h"
#include "platform/audio/headless_microphone_input.h"
#include "platform/runtime/log.h"

namespace plat {
namespace {

// Sets SDL's sound driver for one test: "dummy" (a device that plays nothing and records
// silence) or one that does not exist (a machine without sound).
class DesktopAudioTest : public ::testing::Test {
 protected:
  void UseDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }
  void TearDown() override { setenv("SDL_AUDIODRIVER", "dummy", 1); }
};

TEST_F(DesktopAudioTest, OutputDeviceTakesTheMixAndTheMicrophoneRecords) {
  UseDriver("dummy");
  DesktopAudio audio;
  ASSERT_TRUE(audio.HasOutput());
  AudioSystem system;
  HeadlessMicrophoneInput::InstallDefault(system.Mic());  // as the runtime's system starts
  audio.Attach(system);
  EXPECT_TRUE(system.IsMixEnabled());
  EXPECT_EQ(system.MixSampleRate(), audio.OutputRate());
  system.Advance(0.1);
  audio.Feed(system);
  EXPECT_EQ(system.MixFramesAvailable(), 0u);  // handed to the device

  ASSERT_FALSE(audio.CaptureDevices().empty());
  EXPECT_EQ(system.Mic().Devices(), audio.CaptureDevices());  // in place of any stand-in
  EXPECT_TRUE(system.Mic().Permission().IsGranted());
  ASSERT_TRUE(system.Mic().Start("", false, 1, 44000));
  system.Advance(0.5);
  EXPECT_TRUE(system.Mic().IsRecording(""));
  system.Advance(0.6);
  EXPECT_FALSE(system.Mic().IsRecording(""));  // full: the device is closed again
  AudioClipPtr clip = system.Mic().End("");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->FrameCount(), 44000);
  // A second capture opens the device again.
  EXPECT_TRUE(system.Mic().Start("", false, 1, 44000));
  EXPECT_NE(system.Mic().End(""), nullptr);
}

TEST_F(DesktopAudioTest, MachineWithoutSoundIsSilentAndRefusesToRecord) {
  UseDriver("no-such-driver");
  LogCapture log;
  DesktopAudio audio;
  EXPECT_FALSE(audio.HasOutput());
  EXPECT_TRUE(audio.CaptureDevices().empty());
  AudioSystem system;
  audio.Attach(system);
  EXPECT_FALSE(system.IsMixEnabled());
  system.Advance(0.1);
  audio.Feed(system);
  EXPECT_EQ(system.Mic().Permission().State(), PermissionState::Refused);
  system.Mic().Permission().Request();  // asking again changes nothing
  EXPECT_FALSE(system.Mic().Permission().IsGranted());
  EXPECT_FALSE(system.Mic().Start("", false, 2, 44000));
  EXPECT_EQ(system.Mic().End(""), nullptr);
  EXPECT_FALSE(log.Lines().empty());
}

TEST_F(DesktopAudioTest, MicrophoneOutlivingTheDeviceRefusesNewCaptures) {
  UseDriver("dummy");
  AudioSystem system;
  {
    DesktopAudio audio;
    audio.Attach(system);
    ASSERT_FALSE(system.Mic().Devices().empty());
    ASSERT_TRUE(system.Mic().Start("", true, 1, 44000));
  }
  system.Advance(0.2);  // the closed device gives silence
  EXPECT_NE(system.Mic().End(""), nullptr);
  EXPECT_FALSE(system.Mic().Start("", false, 1, 44000));
}

}  // namespace
}  // namespace plat
