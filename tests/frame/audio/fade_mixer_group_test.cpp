/*
 * Runs volume fades as routines on a component, at ten frames per second, and compares what they
 * write with values worked out by hand. A fade makes its first write inside StartRoutine, using
 * the time of the last frame, so the tests step the runtime once before starting one. Each later
 * frame then moves it on by 0.1 s. The mixer holds decibels while the fades are linear in volume,
 * hence the conversions; an audio source's own volume is linear already.
 */
#include "frame/audio/fade_mixer_group.h"

#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

using namespace plat;

namespace {

constexpr double kFrame = 0.1;  // ten frames per second: easy fractions

// Starts fades and records the parameter after each frame.
class FadeMixerGroupTest : public ::testing::Test {
 protected:
  // Declared first so that the runtime exists when the initialisers below create an object and ask
  // for the mixer.
  Runtime rt;
  Object* owner = Object::Create("Owner");
  // Serves as the component that the routines run on. It is an audio source so that the source
  // fade test can cast it back and fade its volume.
  Component* host = owner->AddComponent<AudioSourceComponent>();
  AudioMixer& mixer = Audio::System()->Mixer();

  float Db(const char* p) const { return *mixer.GetFloat(p); }
  // Amplitude decibels: 20 dB is a factor of ten, so 0 dB gives 1, -20 dB gives 0.1 and -80 dB
  // gives 0.0001.
  static float Lin(float db) { return static_cast<float>(std::pow(10.0, db / 20.0)); }
};

TEST_F(FadeMixerGroupTest, FirstWriteAtOnceAndLastAtTheTarget) {
  rt.Step(kFrame);  // the frame time the first write uses
  mixer.SetFloat("AmbianceVolume", 0.0f);
  RoutineHandle fade = host->StartRoutine(FadeMixerGroup::StartFade(&mixer, "AmbianceVolume", 0.5f, 0.5f));
  // elapsed 0.1 of 0.5: 1 + (0.5 - 1) * 0.2 = 0.9
  EXPECT_NEAR(Lin(Db("AmbianceVolume")), 0.9f, 1e-4f);
  std::vector<float> seen;
  // The first write already used 0.1 s, so four frames bring the fade to its full 0.5 s. The last
  // two frames show that the value stays at the target after the routine has ended.
  for (int i = 0; i < 6; ++i) {
    rt.Step(kFrame);
    seen.push_back(Lin(Db("AmbianceVolume")));
  }
  const std::vector<float> expected = {0.8f, 0.7f, 0.6f, 0.5f, 0.5f, 0.5f};
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4f) << i;
  EXPECT_FALSE(fade.IsRunning());
  EXPECT_NEAR(FadeMixerGroup::GetAudioMixerVolume("AmbianceVolume", &mixer), 0.5f, 1e-4f);
}

TEST_F(FadeMixerGroupTest, FadeToZeroEndsAtMinus80DecibelsAndZeroDurationWritesNothing) {
  rt.Step(kFrame);
  host->StartRoutine(FadeMixerGroup::StartFade(&mixer, "InGameVolume", 0.3f, 0.0f));
  rt.StepFrames(5, kFrame);
  // Zero has no finite decibel value, as its logarithm is minus infinity. The fade therefore stops
  // at a floor of 0.0001, and 20 * log10(0.0001) = -80.
  EXPECT_FLOAT_EQ(Db("InGameVolume"), -80.0f);
  EXPECT_TRUE(std::isfinite(Db("InGameVolume")));

  // From silence back up: the start reads 10^(-80/20), not minus infinity.
  host->StartRoutine(FadeMixerGroup::StartFade(&mixer, "InGameVolume", 0.2f, 1.0f));
  rt.StepFrames(3, kFrame);
  EXPECT_NEAR(Db("InGameVolume"), 0.0f, 1e-4f);

  mixer.SetFloat("AmbianceMenuVolume", -6.0f);
  // With no duration the routine finishes inside StartRoutine without touching the parameter. It
  // does not jump to the target: that would show as 0 dB instead of -6.
  RoutineHandle none = host->StartRoutine(FadeMixerGroup::StartFade(&mixer, "AmbianceMenuVolume", 0.0f, 1.0f));
  EXPECT_FALSE(none.IsRunning());
  EXPECT_FLOAT_EQ(Db("AmbianceMenuVolume"), -6.0f);

  // A missing parameter or mixer ends at once.
  EXPECT_FALSE(host->StartRoutine(FadeMixerGroup::StartFade(&mixer, "NoSuch", 1.0f, 1.0f)).IsRunning());
  EXPECT_FALSE(host->StartRoutine(FadeMixerGroup::StartFade(nullptr, "InGameVolume", 1.0f, 1.0f)).IsRunning());
}

TEST_F(FadeMixerGroupTest, TwoFadesOfOneParameterBothRunToTheirEnds) {
  rt.Step(kFrame);
  RoutineHandle down = host->StartRoutine(FadeMixerGroup::StartFade(&mixer, "AmbianceVolume", 0.4f, 0.2f));
  RoutineHandle up = host->StartRoutine(FadeMixerGroup::StartFade(&mixer, "AmbianceVolume", 0.8f, 1.0f));
  // With the first write counted, three frames bring the shorter fade to 0.4 s and its last value.
  // Its routine still reports running, because it ends only when a later frame resumes it.
  rt.StepFrames(3, kFrame);
  EXPECT_TRUE(down.IsRunning());
  EXPECT_TRUE(up.IsRunning());
  rt.StepFrames(2, kFrame);
  EXPECT_FALSE(down.IsRunning());
  EXPECT_TRUE(up.IsRunning());
  rt.StepFrames(4, kFrame);
  EXPECT_FALSE(up.IsRunning());
  // Starting a second fade does not cancel the first, so both write the same parameter for a
  // while. The longer one writes last, and its target is what remains.
  EXPECT_NEAR(FadeMixerGroup::GetAudioMixerVolume("AmbianceVolume", &mixer), 1.0f, 1e-4f);
}

TEST_F(FadeMixerGroupTest, SourceFadeIsLinearAndUnclamped) {
  auto* source = static_cast<AudioSourceComponent*>(host);
  source->Source()->SetVolume(0.8f);
  rt.Step(kFrame);
  host->StartRoutine(FadeMixerGroup::StartFadeAudioSource(source->RefAs<AudioSourceComponent>(), 0.4f, 0.0f));
  // One frame of 0.1 s out of 0.4 s is a quarter of the way: 0.8 + (0 - 0.8) * 0.25 = 0.6.
  EXPECT_NEAR(source->Source()->Volume(), 0.6f, 1e-5f);
  rt.StepFrames(3, kFrame);
  // Exactly zero: the 0.0001 floor belongs to the decibel conversion, which a source's volume does
  // not go through.
  EXPECT_FLOAT_EQ(source->Source()->Volume(), 0.0f);
}

}  // namespace
