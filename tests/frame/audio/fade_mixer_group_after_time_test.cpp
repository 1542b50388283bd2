/*
 * Steps a timed mixer fade through simulated frames of 0.1 s and checks when it may run. The
 * component reads its start volume in the first frame, which the fixture's set-up runs, and each
 * test then moves the mixer parameter by hand to stand for other code using it. One test holds the
 * parameter away from that start volume; the other raises a video event that silences the
 * parameter and later restores it. Results are read either as raw decibels or as linear volume.
 */
#include "frame/audio/fade_mixer_group_after_time.h"

#include <cmath>

#include <gtest/gtest.h>

#include "frame/core/so_manager.h"
#include "platform/audio/audio.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

using namespace plat;

namespace {

class FadeMixerGroupAfterTimeTest : public ::testing::Test {
 protected:
  Runtime rt;
  // Must stay below rt: members are initialised in the order they are declared, and the mixer is
  // taken from the audio system while the fixture is being built.
  AudioMixer& mixer = Audio::System()->Mixer();
  FadeMixerGroupAfterTime* fade = nullptr;

  void SetUp() override {
    fade = Object::Create("MenuMusic")->AddComponentWith<FadeMixerGroupAfterTime>([&](FadeMixerGroupAfterTime& f) {
      f._audioMixer = &mixer;
      f._timeBeforeFade = 1.0f;
      f._secondsForFade = 0.5f;
      f._fadeVolume = 0.6f;
    });
    rt.Step(0.1);  // its first frame reads the start volume
  }
  float Volume() const { return FadeMixerGroup::GetAudioMixerVolume("AmbianceMenuVolume", &mixer); }
};

TEST_F(FadeMixerGroupAfterTimeTest, WaitsWhileTheVolumeIsElsewhereThenFadesOnce) {
  ASSERT_FLOAT_EQ(fade->_startingVolume, 1.0f);
  // -6 dB is about 0.5 linear, not the 1.0 read at the start. The 20 frames below last 2 s, well
  // past the 1 s wait, so only the difference in volume can hold the fade back.
  mixer.SetFloat("AmbianceMenuVolume", -6.0f);  // a loading-screen fade holds it down
  rt.StepFrames(20, 0.1);
  EXPECT_FALSE(fade->_isFadingDone);
  EXPECT_FLOAT_EQ(*mixer.GetFloat("AmbianceMenuVolume"), -6.0f);

  mixer.SetFloat("AmbianceMenuVolume", 0.0f);
  // Eight frames are 0.8 s, too short for a new 1 s wait plus the 0.5 s fade. The fade can finish
  // here only if the time spent held down counted towards the wait.
  rt.StepFrames(8, 0.1);
  EXPECT_TRUE(fade->_isFadingDone);
  // _fadeVolume is the amount taken off, not the target: 1.0 - 0.6 = 0.4.
  EXPECT_NEAR(Volume(), 0.4f, 1e-4f);

  mixer.SetFloat("AmbianceMenuVolume", 0.0f);
  rt.StepFrames(30, 0.1);
  EXPECT_FLOAT_EQ(Volume(), 1.0f) << "the fade happens once";
}

TEST_F(FadeMixerGroupAfterTimeTest, AdvertisingVideoDucksToSilenceAndHoldsTheTimer) {
  auto channel = SOManager::Channel<StringGameEvent>("OnDisplayVideoPub");
  ASSERT_NE(channel, nullptr);
  fade->_timeBeforeFade = 2.5f;
  rt.StepFrames(3, 0.1);
  // Set away from the 0 dB start, so that going back to the volume before the video can be told
  // from going back to the start volume.
  mixer.SetFloat("AmbianceMenuVolume", -3.0f);
  channel->Raise("https://ads.example/video.mp4");
  channel->Raise("https://ads.example/video.mp4");  // already ducked: ignored
  rt.StepFrames(12, 0.1);
  EXPECT_FLOAT_EQ(*mixer.GetFloat("AmbianceMenuVolume"), -80.0f);
  EXPECT_FALSE(fade->_isFadingDone) << "no timed fade while the video plays";
  double heldTime = fade->_time;

  channel->Raise("");
  rt.StepFrames(1, 0.1);
  EXPECT_GE(fade->_time, heldTime);
  rt.StepFrames(11, 0.1);
  EXPECT_NEAR(*mixer.GetFloat("AmbianceMenuVolume"), -3.0f, 1e-3f) << "back to the volume before the video";
  EXPECT_FALSE(fade->_isFadingDone);

  // The timer then goes on from where it stood, and lowers from the remembered volume.
  rt.StepFrames(15, 0.1);
  EXPECT_TRUE(fade->_isFadingDone);
  // -3 dB is about 0.708 linear, so the fade ends near 0.108. Lowering from the start volume of
  // 1.0 would give 0.4 instead.
  EXPECT_NEAR(Volume(), std::pow(10.0f, -3.0f / 20.0f) - 0.6f, 1e-4f);
}

}  // namespace
