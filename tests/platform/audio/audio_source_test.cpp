/*
 * Follows a single AudioSource through its life: play, pause, stop, loop and finish. A source has
 * no clock of its own here; its position moves when the owning AudioSystem is advanced, by the
 * step times the pitch. Silent clips of known length are enough, as only times and states are
 * checked.
 */
#include "platform/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audio/audio_system.h"
#include "platform/runtime/log.h"

namespace plat {
namespace {

// A silent clip of an exact length (8 kHz frames).
AudioClipPtr ClipOf(double seconds, const std::string& name = "clip") {
  // Rounds to the nearest frame, as a product such as seconds * 8000 may fall just below a whole
  // number and a plain cast would lose a frame.
  return AudioClip::Silent(name, 8000, 1, static_cast<int64_t>(std::llround(seconds * 8000)));
}

class AudioSourceTest : public ::testing::Test {
 protected:
  // Creates a source in the fixture's system and starts it. The reference stays usable until
  // DestroySource is called on it or the fixture ends.
  AudioSource& Playing(double seconds, bool loop = false, float pitch = 1.0f) {
    AudioSource& s = system.CreateSource();
    s.SetClip(ClipOf(seconds));
    s.SetLoop(loop);
    s.SetPitch(pitch);
    s.Play();
    return s;
  }
  AudioSystem system;
};

TEST_F(AudioSourceTest, NonLoopedSourceEndsExactlyAtItsLength) {
  struct Case {
    double length;
    double step;
    float pitch;
    int steps;  // the step on which it ends
  };
  // steps is length / (step * pitch): 2 s at pitch 2 by 0.1 s moves 0.2 a step and takes 10.
  // Several steps have no exact binary form, so their sum can miss the length by a hair, and the
  // end must still fall on the expected step.
  const std::vector<Case> cases = {
      {1.0, 0.1, 1.0f, 10},          // 0.1 x 10 adds up to 0.9999999999999999
      {1.0, 1.0 / 60.0, 1.0f, 60},
      {1.0, 1.0 / 3.0, 1.0f, 3},
      {2.0, 0.1, 2.0f, 10},          // pitch 2 halves the time
      {0.5, 0.1, 0.5f, 10},          // pitch 0.5 doubles it
      {3.0, 0.25, 1.0f, 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.length) + " s by " + std::to_string(c.step) + " at pitch " +
                 std::to_string(c.pitch));
    AudioSource& s = Playing(c.length, false, c.pitch);
    for (int i = 1; i < c.steps; ++i) {
      system.Advance(c.step);
      ASSERT_TRUE(s.IsPlaying()) << "ended early, at step " << i;
    }
    // One step before the end: for the 2 s clip at pitch 2 that is 2 - 0.2 = 1.8.
    EXPECT_NEAR(s.Time(), c.length - c.step * c.pitch, 1e-9);
    system.Advance(c.step);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_TRUE(s.HasFinished());
    EXPECT_EQ(s.State(), AudioSourceState::Finished);
    EXPECT_EQ(s.Time(), 0.0);
    // Removes the finished source, so the next case advances only its own.
    system.DestroySource(&s);
  }
}

TEST_F(AudioSourceTest, LoopedSourceWrapsAndNeverEnds) {
  AudioSource& s = Playing(1.0, /*loop=*/true);
  // The overshoot is kept on each wrap: 0.9 + 0.3 = 1.2 goes on at 0.2, not at 0. The tenth step
  // totals 3.0 and must read as 0, not as a value just under 1.
  const double expected[] = {0.3, 0.6, 0.9, 0.2, 0.5, 0.8, 0.1, 0.4, 0.7, 0.0};
  for (double t : expected) {
    system.Advance(0.3);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_NEAR(s.Time(), t, 1e-9);
    EXPECT_LT(s.Time(), 1.0);
  }
  system.Advance(7.25);  // a long frame wraps many times
  EXPECT_NEAR(s.Time(), 0.25, 1e-9);

  AudioSource& fast = Playing(1.0, true, 2.0f);
  system.Advance(0.3);
  // 0.6 s at pitch 2 covers 1.2 s of the clip, which wraps to 0.2.
  system.Advance(0.3);
  EXPECT_NEAR(fast.Time(), 0.2, 1e-9);
}

TEST_F(AudioSourceTest, ClipWithNoFramesEndsAtOnceEvenLooped) {
  AudioSource& once = Playing(0.0);
  // A loop over zero frames has nowhere to wrap to, so it finishes like a source that does not
  // loop.
  AudioSource& looped = Playing(0.0, true);
  system.Advance(0.016);
  EXPECT_TRUE(once.HasFinished());
  EXPECT_TRUE(looped.HasFinished());
}

TEST_F(AudioSourceTest, SourcePauseStopAndRestart) {
  AudioSource& s = Playing(10.0);
  system.Advance(1.0);
  s.Pause();
  EXPECT_FALSE(s.IsPlaying());
  EXPECT_TRUE(s.IsPaused());
  // The time that passes during a pause is not made up after UnPause.
  system.Advance(1.0);
  EXPECT_DOUBLE_EQ(s.Time(), 1.0);
  s.UnPause();
  system.Advance(1.0);
  EXPECT_DOUBLE_EQ(s.Time(), 2.0);

  s.Play();  // while playing: from the start
  EXPECT_DOUBLE_EQ(s.Time(), 0.0);
  system.Advance(1.0);
  s.Stop();
  EXPECT_EQ(s.State(), AudioSourceState::Stopped);
  EXPECT_DOUBLE_EQ(s.Time(), 0.0);
  system.Advance(1.0);
  EXPECT_DOUBLE_EQ(s.Time(), 0.0);

  s.SetTime(4.0);  // a stopped source starts where it was put
  s.Play();
  system.Advance(1.0);
  EXPECT_DOUBLE_EQ(s.Time(), 5.0);
  // A position past the end is held at the length: 10 s, or 80000 frames at 8 kHz.
  s.SetTime(99.0);
  EXPECT_DOUBLE_EQ(s.Time(), 10.0);
  EXPECT_EQ(s.TimeSamples(), 80000);

  s.SetClip(ClipOf(2.0));  // a new clip stops the source
  EXPECT_EQ(s.State(), AudioSourceState::Stopped);
}

TEST_F(AudioSourceTest, PlayWithoutClipIsRefused) {
  AudioSource& s = system.CreateSource();
  LogCapture log;
  s.Play();
  EXPECT_EQ(s.State(), AudioSourceState::Stopped);
  // A refused Play is not recorded as a start either.
  EXPECT_TRUE(system.Journal().empty());
  EXPECT_TRUE(log.Contains("Play without a clip"));
}

TEST_F(AudioSourceTest, SettersClampAndRefuseNaN) {
  AudioSource& s = system.CreateSource();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  s.SetVolume(1.5f);
  EXPECT_EQ(s.Volume(), 1.0f);
  s.SetVolume(-1.0f);
  EXPECT_EQ(s.Volume(), 0.0f);
  s.SetPitch(-0.4f);  // a fade of the pitch below 0 holds the sound still
  EXPECT_EQ(s.Pitch(), 0.0f);
  s.SetPitch(10.0f);
  EXPECT_EQ(s.Pitch(), AudioSource::kMaxPitch);
  s.SetPanStereo(-3.0f);
  EXPECT_EQ(s.PanStereo(), -1.0f);
  s.SetSpatialBlend(2.0f);
  EXPECT_EQ(s.SpatialBlend(), 1.0f);
  system.SetListenerVolume(4.0f);
  EXPECT_EQ(system.ListenerVolume(), 1.0f);

  // Opened after the clamping calls, so it counts only the five refusals: four NaN values and one
  // unknown group. Out-of-range numbers are clamped, whereas these leave the old value in place.
  LogCapture log;
  s.SetVolume(nan);
  s.SetPitch(nan);
  s.SetPanStereo(nan);
  system.SetListenerVolume(nan);
  s.SetOutputGroup(77);
  EXPECT_EQ(s.Volume(), 0.0f);
  EXPECT_EQ(s.Pitch(), AudioSource::kMaxPitch);
  EXPECT_EQ(s.PanStereo(), -1.0f);
  EXPECT_EQ(s.OutputGroup(), kNoMixerGroup);
  EXPECT_EQ(log.Lines().size(), 5u);
}

TEST_F(AudioSourceTest, ZeroPitchHoldsThePosition) {
  // Pitch 0 still counts as playing, so code that waits for the end of such a source keeps
  // waiting.
  AudioSource& s = Playing(1.0, false, 0.0f);
  system.Advance(5.0);
  EXPECT_TRUE(s.IsPlaying());
  EXPECT_EQ(s.Time(), 0.0);
}

}  // namespace
}  // namespace plat
