/*
 * Tests the AudioSystem that owns the sources and the mixer and moves time forward through
 * Advance. The first fixture looks at clocks, the listener's pause and volume, the journal of
 * starts and the removal of sources. The second turns on the rendered mix and feeds it constant
 * signals, so that a single sample shows the gain applied. Ducking and the stems per group are
 * checked there too, since they act while a step is rendered.
 */
#include "platform/audio/audio_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/log.h"

namespace plat {
namespace {

// A silent clip of an exact length (8 kHz frames).
AudioClipPtr ClipOf(double seconds, const std::string& name = "clip") {
  // Rounding keeps the frame count exact when seconds * 8000 is not a whole number in binary.
  return AudioClip::Silent(name, 8000, 1, static_cast<int64_t>(std::llround(seconds * 8000)));
}

class AudioSystemTest : public ::testing::Test {
 protected:
  // The clip, loop and pitch are set before Play, so the start already has its final settings.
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

TEST_F(AudioSystemTest, ListenerPauseFreezesAllButSourcesThatIgnoreIt) {
  AudioSource& music = Playing(10.0);
  AudioSource& ad = Playing(10.0);
  ad.SetIgnoreListenerPause(true);
  system.Advance(1.0);

  system.SetListenerPause(true);
  // Started while the listener is paused, it is playing but stays at 0 until the pause ends.
  AudioSource& startedDuringPause = Playing(10.0);
  system.Advance(2.0);
  EXPECT_DOUBLE_EQ(music.Time(), 1.0);
  EXPECT_TRUE(music.IsPlaying());  // still playing: routines waiting on it keep waiting
  EXPECT_DOUBLE_EQ(startedDuringPause.Time(), 0.0);
  EXPECT_DOUBLE_EQ(ad.Time(), 3.0);

  system.SetListenerPause(false);
  system.Advance(0.5);
  EXPECT_DOUBLE_EQ(music.Time(), 1.5);
  EXPECT_DOUBLE_EQ(startedDuringPause.Time(), 0.5);
  // The system's own clock runs through the pause: 1 + 2 + 0.5 = 3.5, while music has moved only
  // 1.5.
  EXPECT_DOUBLE_EQ(system.Now(), 3.5);
}

TEST_F(AudioSystemTest, JournalRecordsEveryStart) {
  AudioMixer& mixer = system.Mixer();
  AudioSource& voice = system.CreateSource();
  voice.SetClip(ClipOf(1.0, "dino_trex1_fr"));
  voice.SetOutputGroup(mixer.FindGroup("Voice"));
  voice.SetVolume(0.6f);
  voice.SetPitch(1.2f);
  voice.SetPanStereo(-1.0f);
  system.Advance(0.5);
  voice.Play();

  AudioSource& music = system.CreateSource();
  music.SetClip(ClipOf(30.0, "menu_music"));
  music.SetOutputGroup(mixer.FindGroup("AmbianceMenu"));
  music.SetLoop(true);
  system.Advance(0.25);
  music.Play();
  voice.Play();  // replays are starts too

  // A reference to the live journal, not a copy, so the checks further down see later starts and
  // removals.
  const auto& journal = system.Journal();
  ASSERT_EQ(journal.size(), 3u);
  // Points at the oldest record, which the smaller capacity below removes; it must not be read
  // after that.
  const AudioPlayRecord& first = journal[0];
  EXPECT_EQ(first.sourceId, voice.Id());
  EXPECT_EQ(first.clipName, "dino_trex1_fr");
  EXPECT_EQ(first.groupName, "Voice");
  EXPECT_FLOAT_EQ(first.volume, 0.6f);
  EXPECT_FLOAT_EQ(first.pitch, 1.2f);
  EXPECT_FLOAT_EQ(first.panStereo, -1.0f);
  EXPECT_FALSE(first.loop);
  EXPECT_DOUBLE_EQ(first.startTime, 0.5);
  EXPECT_EQ(journal[1].clipName, "menu_music");
  EXPECT_EQ(journal[1].groupName, "AmbianceMenu");
  EXPECT_TRUE(journal[1].loop);
  // Start times are on the system's clock: 0.5 + 0.25.
  EXPECT_DOUBLE_EQ(journal[1].startTime, 0.75);
  EXPECT_EQ(journal[2].clipName, "dino_trex1_fr");
  EXPECT_EQ(DescribePlay(journal[1]), "clip 'menu_music' group AmbianceMenu volume 1 pitch 1 pan 0 loop yes at 0.75 s");

  system.SetJournalCapacity(2);  // the oldest go first
  ASSERT_EQ(journal.size(), 2u);
  EXPECT_EQ(journal[0].clipName, "menu_music");
  // With room for two, this start pushes out the older menu_music record and leaves the voice
  // replay in front.
  music.Play();
  EXPECT_EQ(journal[0].clipName, "dino_trex1_fr");
  system.ClearJournal();
  EXPECT_TRUE(journal.empty());
}

TEST_F(AudioSystemTest, EffectiveGainCombinesSourceGroupAndListener) {
  AudioMixer& mixer = system.Mixer();
  AudioSource& s = system.CreateSource();
  s.SetOutputGroup(mixer.FindGroup("Ambiance"));
  s.SetVolume(0.5f);
  mixer.SetFloat("AmbianceVolume", -20.0f);
  system.SetListenerVolume(0.5f);
  // Source 0.5, group -20 dB = 0.1 and listener 0.5 multiply to 0.025. Ignoring the listener
  // volume removes the last factor and gives 0.05.
  EXPECT_NEAR(system.EffectiveGain(s), 0.5f * 0.1f * 0.5f, 1e-6);
  s.SetIgnoreListenerVolume(true);
  EXPECT_NEAR(system.EffectiveGain(s), 0.05f, 1e-6);
  s.SetMute(true);
  EXPECT_EQ(system.EffectiveGain(s), 0.0f);
  s.SetMute(false);
  // The source plays in Ambiance, so silencing the parent InGame must reach it as well.
  mixer.SetFloat("InGameVolume", -80.0f);
  EXPECT_EQ(system.EffectiveGain(s), 0.0f);
}

TEST_F(AudioSystemTest, BadStepsAreRefused) {
  AudioSource& s = Playing(1.0);
  LogCapture log;
  // A refused step must leave both the sources and the system clock where they were.
  for (double bad : {-0.1, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
    system.Advance(bad);
  EXPECT_EQ(log.Count("Advance refused"), 3);
  EXPECT_EQ(s.Time(), 0.0);
  EXPECT_EQ(system.Now(), 0.0);
}

TEST_F(AudioSystemTest, DestroyedSourcesLeaveTheOthers) {
  AudioSource& a = Playing(1.0);
  AudioSource& b = Playing(1.0);
  system.DestroySource(&a);
  EXPECT_EQ(system.SourceCount(), 1);
  system.Advance(0.5);
  EXPECT_DOUBLE_EQ(b.Time(), 0.5);
  LogCapture log;
  // A null pointer is refused with a message, and the remaining source is not touched.
  system.DestroySource(nullptr);
  EXPECT_TRUE(log.Contains("does not own"));
  EXPECT_EQ(system.SourceCount(), 1);
}

// --- the mix ---

class AudioMixTest : public ::testing::Test {
 protected:
  // At 1000 Hz one frame is one millisecond, so a step of 0.01 s renders 10 frames.
  static constexpr int kRate = 1000;
  // Plays a constant signal. With no output group the mixer is bypassed, so the value reaches the
  // mix unscaled unless a test changes something. In stereo the right channel is negated, which
  // shows if channels are swapped or merged.
  AudioSource& Constant(float value, double seconds, int channels = 1) {
    std::vector<float> samples(static_cast<size_t>(seconds * kRate) * static_cast<size_t>(channels), value);
    if (channels == 2)
      for (size_t i = 1; i < samples.size(); i += 2) samples[i] = -value;
    AudioSource& s = system.CreateSource();
    s.SetClip(AudioClip::FromFloat("dc", kRate, channels, samples));
    s.Play();
    return s;
  }
  // Takes all the waiting frames out of the buffer, as left and right samples in turn, so each
  // call returns only what was rendered since the last one.
  std::vector<float> Read() {
    std::vector<float> out(system.MixFramesAvailable() * 2);
    system.ReadMix(out);
    return out;
  }
  AudioSystem system;
};

TEST_F(AudioMixTest, NothingIsRenderedUntilEnabled) {
  // Plays for 0.1 s before the mix is enabled; those frames are not rendered afterwards.
  Constant(0.5f, 1.0);
  system.Advance(0.1);
  EXPECT_EQ(system.MixFramesAvailable(), 0u);
  system.EnableMix(kRate);
  system.Advance(0.1);
  EXPECT_EQ(system.MixFramesAvailable(), 100u);
  system.DisableMix();
  EXPECT_EQ(system.MixFramesAvailable(), 0u);
}

TEST_F(AudioMixTest, GainAndPanLaw) {
  struct Case {
    float pan;
    float left;
    float right;
  };
  // Panning only turns down the far side: at 0.5 the left gain is 1 - 0.5, giving 0.25, and the
  // right stays at 0.5. In the centre both sides keep the full value.
  const std::vector<Case> cases = {{0.0f, 0.5f, 0.5f}, {-1.0f, 0.5f, 0.0f}, {1.0f, 0.0f, 0.5f},
                                   {0.5f, 0.25f, 0.5f}, {-0.5f, 0.5f, 0.25f}};
  system.EnableMix(kRate);
  AudioSource& s = Constant(0.5f, 10.0);
  for (const Case& c : cases) {
    s.SetPanStereo(c.pan);
    system.Advance(0.01);
    std::vector<float> out = Read();
    // 10 frames of two samples each.
    ASSERT_EQ(out.size(), 20u);
    EXPECT_NEAR(out[0], c.left, 1e-6) << c.pan;
    EXPECT_NEAR(out[1], c.right, 1e-6) << c.pan;
  }
  s.SetPanStereo(0.0f);
  s.SetVolume(0.5f);
  s.SetOutputGroup(system.Mixer().FindGroup("Voice"));
  system.Mixer().SetFloat("InGameVolume", -20.0f);
  system.Advance(0.01);
  // Source volume 0.5, signal 0.5 and InGame at -20 dB = 0.1, which Voice gets from its parent.
  EXPECT_NEAR(Read()[0], 0.5f * 0.5f * 0.1f, 1e-6);
  s.SetMute(true);
  system.Advance(0.01);
  EXPECT_EQ(Read()[0], 0.0f);
}

TEST_F(AudioMixTest, StereoSourcesKeepTheirChannelsAndSourcesAdd) {
  system.EnableMix(kRate);
  Constant(0.25f, 1.0, 2);
  Constant(0.5f, 1.0);
  system.Advance(0.01);
  std::vector<float> out = Read();
  // Left is 0.25 + 0.5; right is -0.25 + 0.5, because the mono source goes to both sides.
  EXPECT_NEAR(out[0], 0.75f, 1e-6);
  EXPECT_NEAR(out[1], 0.25f, 1e-6);
}

TEST_F(AudioMixTest, EndsWithTheClipMidFrame) {
  system.EnableMix(kRate);
  Constant(0.5f, 0.05);
  system.Advance(0.1);
  std::vector<float> out = Read();
  ASSERT_EQ(out.size(), 200u);
  // 0.05 s is 50 frames, so frame 49 is the last with sound. The index is doubled because the
  // samples alternate left and right, and the rest of the step is filled with zeros.
  EXPECT_NEAR(out[2 * 49], 0.5f, 1e-6);
  EXPECT_EQ(out[2 * 50], 0.0f);
  EXPECT_EQ(out[2 * 99], 0.0f);
}

TEST_F(AudioMixTest, PausedSourcesAreSilent) {
  system.EnableMix(kRate);
  // The three values add up to a different sum for each combination, so the result tells which
  // sources were heard. In the end 0.75 is 0.25 + 0.5, without the source paused by itself.
  Constant(0.125f, 1.0).Pause();
  Constant(0.25f, 1.0);                                 // frozen by the listener pause
  Constant(0.5f, 1.0).SetIgnoreListenerPause(true);     // plays through it
  system.SetListenerPause(true);
  system.Advance(0.01);
  EXPECT_NEAR(Read()[0], 0.5f, 1e-6);
  system.SetListenerPause(false);
  system.Advance(0.01);
  EXPECT_NEAR(Read()[0], 0.75f, 1e-6);
}

TEST_F(AudioMixTest, FrameCountFollowsTimeAndTheBufferIsBounded) {
  // The second argument limits the buffer to 0.5 s, which is 22050 frames.
  system.EnableMix(44100, 0.5);
  for (int i = 0; i < 3; ++i) system.Advance(1.0 / 60.0);
  EXPECT_EQ(system.MixFramesAvailable(), 2205u);  // 735 a frame, no frame lost to rounding
  // Ten seconds would be 441000 frames; what is kept stops at the limit instead of growing while
  // nobody reads.
  system.Advance(10.0);
  EXPECT_EQ(system.MixFramesAvailable(), 22050u);
  std::vector<float> half(2 * 1000);
  // A partial read takes just the 1000 frames that fit in the span and leaves the rest waiting.
  EXPECT_EQ(system.ReadMix(half), 1000u);
  EXPECT_EQ(system.MixFramesAvailable(), 21050u);
}

TEST_F(AudioMixTest, TheMusicDucksUnderTheVoiceAndComesBack) {
  // The game's mixer: Ambiance down 9 dB in 0.15 s while a Voice source sounds, back in 0.6 s.
  system.EnableMix(kRate);
  AudioSource& music = Constant(0.5f, 100.0);
  music.SetLoop(true);
  music.SetOutputGroup(system.Mixer().FindGroup("Ambiance"));
  const MixerGroupId ambiance = system.Mixer().FindGroup("Ambiance");
  // Advances in steps of 10 ms, so the ducking moves gradually as in a running game, and then
  // empties the buffer. The step count is rounded, as products such as 0.3 * 100 may not be exact.
  auto stepFor = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(std::lround(seconds * 100)); ++i) system.Advance(0.01);
    Read();
  };
  stepFor(0.5);
  EXPECT_EQ(system.Mixer().DuckingDb(ambiance), 0.0f);
  AudioSource& voice = Constant(0.5f, 1.0);
  voice.SetOutputGroup(system.Mixer().FindGroup("Voice"));
  stepFor(0.05);
  // 0.05 s of the 0.15 s way down is a third of 9 dB.
  EXPECT_NEAR(system.Mixer().DuckingDb(ambiance), -3.0f, 0.01f);  // a third of the way down
  stepFor(0.5);
  EXPECT_NEAR(system.Mixer().DuckingDb(ambiance), -9.0f, 1e-4f);
  system.Advance(0.01);
  const std::vector<float> ducked = Read();
  // The voice is not ducked and adds its full 0.5; the music, at -9 dB, adds about 0.18.
  EXPECT_NEAR(ducked[0], 0.5f + 0.5f * AudioMixer::DbToLinear(-9.0f), 1e-5);
  // The 1 s voice has played only 0.56 s here and is still running at the next check, so the music
  // comes back because of the mute and not because the clip ended.
  voice.SetMute(true);  // a muted voice is not heard, so it keys nothing
  stepFor(0.3);
  // 0.3 s of the 0.6 s way back recovers half of the 9 dB.
  EXPECT_NEAR(system.Mixer().DuckingDb(ambiance), -4.5f, 0.1f);  // half way back
  stepFor(0.4);
  EXPECT_EQ(system.Mixer().DuckingDb(ambiance), 0.0f);
  EXPECT_EQ(system.Mixer().DuckingDb(system.Mixer().FindGroup("Other")), 0.0f);  // effects are never ducked
}

TEST_F(AudioMixTest, TheGroupsPartsAddUpToTheMix) {
  system.EnableMix(kRate);
  AudioMixer& mixer = system.Mixer();
  // A stem covers a group with its children, and ReadStem takes the position in this list, not the
  // group id.
  system.SetMixStems({mixer.FindGroup("Voice"), mixer.FindGroup("InGame"), mixer.FindGroup("AmbianceMenu")});
  Constant(0.125f, 1.0).SetOutputGroup(mixer.FindGroup("Voice"));
  Constant(0.25f, 1.0).SetOutputGroup(mixer.FindGroup("Other"));
  Constant(0.5f, 1.0).SetOutputGroup(mixer.FindGroup("AmbianceMenu"));
  system.Advance(0.02);
  std::vector<float> mix = Read();
  std::vector<float> stem(mix.size());
  // AmbianceMenu is ducked by the voice too, by 6 dB over 0.15 s. A step of 0.02 s gets 0.8 dB of
  // the way, and the first frame of that step already has this gain.
  const std::vector<float> expected = {0.125f, 0.375f, 0.5f * AudioMixer::DbToLinear(-6.0f * 0.02f / 0.15f)};
  for (size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(system.ReadStem(i, stem), mix.size() / 2) << i;
    EXPECT_NEAR(stem[0], expected[i], 1e-4) << i;  // InGame holds Voice and Other
  }
  // The Voice stem is not added again, since the InGame stem of 0.375 already contains it.
  EXPECT_NEAR(mix[0], 0.375f + expected[2], 1e-4);
  // Only stems 0 to 2 were set, so position 3 reads no frames.
  EXPECT_EQ(system.ReadStem(3, stem), 0u);
}

}  // namespace
}  // namespace plat
