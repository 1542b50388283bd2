/*
 * Tests the tree of volume groups that scales sounds: a group's effective gain is its own volume
 * combined with those of its parents up to Master. Volumes are in decibels, from -80 to 20, and
 * are changed by name through exposed parameters or directly by group id. The ready-made game tree
 * is checked first, then range handling, trees built by hand and the conversions.
 */
#include "platform/audio/audio_mixer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/runtime/log.h"

namespace plat {
namespace {

// Plain decibel formula without the cut to zero at -80, used for expected values well above that
// floor.
float Db(float db) { return std::pow(10.0f, db / 20.0f); }

TEST(AudioMixerTest, GameMixerTree) {
  AudioMixer mixer = AudioMixer::CreateGameMixer();
  struct Case {
    const char* group;
    const char* parent;
  };
  const std::vector<Case> cases = {{"InGame", "Master"}, {"Other", "InGame"}, {"Voice", "InGame"},
                                   {"Ambiance", "InGame"}, {"AmbianceMenu", "Master"}};
  for (const Case& c : cases) {
    MixerGroupId id = mixer.FindGroup(c.group);
    // Fatal, because the id is used to look up the parent and its name.
    ASSERT_NE(id, kNoMixerGroup) << c.group;
    EXPECT_EQ(mixer.GroupName(mixer.Parent(id)), c.parent) << c.group;
  }
  EXPECT_EQ(mixer.Parent(mixer.Master()), kNoMixerGroup);
  // The order of the names is part of the check.
  EXPECT_EQ(mixer.ParameterNames(),
            (std::vector<std::string>{"InGameVolume", "AmbianceVolume", "AmbianceMenuVolume"}));
  for (const std::string& name : mixer.ParameterNames()) EXPECT_EQ(mixer.GetFloat(name), 0.0f) << name;
}

TEST(AudioMixerTest, ExposedParametersDriveTheChainGains) {
  AudioMixer mixer = AudioMixer::CreateGameMixer();
  ASSERT_TRUE(mixer.SetFloat("InGameVolume", -6.0f));
  ASSERT_TRUE(mixer.SetFloat("AmbianceVolume", -10.0f));
  EXPECT_EQ(mixer.GetFloat("InGameVolume"), -6.0f);
  EXPECT_NEAR(mixer.EffectiveGain(mixer.FindGroup("Other")), Db(-6), 1e-6);
  EXPECT_NEAR(mixer.EffectiveGain(mixer.FindGroup("Voice")), Db(-6), 1e-6);
  // Decibels add along the chain: -10 for Ambiance and -6 for its parent InGame make -16. Other
  // and Voice have no change of their own and show only the -6.
  EXPECT_NEAR(mixer.EffectiveGain(mixer.FindGroup("Ambiance")), Db(-16), 1e-6);
  EXPECT_FLOAT_EQ(mixer.EffectiveGain(mixer.FindGroup("AmbianceMenu")), 1.0f);

  // The loading screen silences the whole game but not the menu music.
  mixer.SetFloat("InGameVolume", -80.0f);
  for (const char* g : {"InGame", "Other", "Voice", "Ambiance"})
    EXPECT_EQ(mixer.EffectiveGain(mixer.FindGroup(g)), 0.0f) << g;
  EXPECT_FLOAT_EQ(mixer.EffectiveGain(mixer.FindGroup("AmbianceMenu")), 1.0f);

  mixer.SetGroupVolumeDb(mixer.Master(), -20.0f);
  EXPECT_NEAR(mixer.EffectiveGain(mixer.FindGroup("AmbianceMenu")), 0.1f, 1e-6);
  EXPECT_FLOAT_EQ(mixer.EffectiveGain(kNoMixerGroup), 1.0f);  // no group: the mixer is bypassed
  // An id that no group has gives silence, unlike kNoMixerGroup just above, which gives full gain.
  EXPECT_EQ(mixer.EffectiveGain(99), 0.0f);
}

TEST(AudioMixerTest, ParameterValuesAreKeptInRange) {
  struct Case {
    float written;
    float read;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // -3.5 comes last on purpose: it is the value that must still be there after the NaN is refused.
  const std::vector<Case> cases = {{-80.0f, -80.0f}, {-200.0f, -80.0f}, {-inf, -80.0f},
                                   {20.0f, 20.0f},   {35.0f, 20.0f},    {inf, 20.0f},
                                   {-3.5f, -3.5f}};
  AudioMixer mixer = AudioMixer::CreateGameMixer();
  for (const Case& c : cases) {
    ASSERT_TRUE(mixer.SetFloat("AmbianceMenuVolume", c.written));
    EXPECT_EQ(mixer.GetFloat("AmbianceMenuVolume"), c.read) << c.written;
  }
  LogCapture log;
  EXPECT_FALSE(mixer.SetFloat("AmbianceMenuVolume", std::numeric_limits<float>::quiet_NaN()));
  EXPECT_EQ(mixer.GetFloat("AmbianceMenuVolume"), -3.5f);
  EXPECT_FALSE(mixer.SetFloat("MusicVolume", 0.0f));
  EXPECT_EQ(mixer.GetFloat("MusicVolume"), std::nullopt);
  // SetFloat and GetFloat each warn about the unknown name, which makes two.
  EXPECT_EQ(log.Count("unknown exposed parameter \"MusicVolume\""), 2);
  EXPECT_TRUE(log.Contains("NaN volume refused"));
}

TEST(AudioMixerTest, CustomTreesRefuseBadGroupsAndParameters) {
  AudioMixer mixer;
  LogCapture log;
  // The one good group and the one good parameter log nothing. The three bad groups (name taken,
  // name empty, parent unknown) and the two bad parameters (name taken, group unknown) log one
  // line each, hence the 5 at the end.
  MixerGroupId music = mixer.AddGroup("Music", mixer.Master());
  EXPECT_NE(music, kNoMixerGroup);
  EXPECT_EQ(mixer.AddGroup("Music", mixer.Master()), kNoMixerGroup);
  EXPECT_EQ(mixer.AddGroup("", mixer.Master()), kNoMixerGroup);
  EXPECT_EQ(mixer.AddGroup("Lost", 42), kNoMixerGroup);
  EXPECT_TRUE(mixer.ExposeParameter("MusicVolume", music));
  EXPECT_FALSE(mixer.ExposeParameter("MusicVolume", mixer.Master()));
  EXPECT_FALSE(mixer.ExposeParameter("Other", 42));
  // Master and Music; refused groups leave no trace.
  EXPECT_EQ(mixer.GroupCount(), 2);
  EXPECT_EQ(log.Lines().size(), 5u);
}

TEST(AudioMixerTest, DecibelConversions) {
  struct Case {
    float db;
    float linear;
  };
  // At -80 the formula would give 0.0001, which the 1e-6 tolerance tells apart from the expected
  // 0.
  const std::vector<Case> cases = {{0.0f, 1.0f}, {-20.0f, 0.1f}, {-40.0f, 0.01f}, {20.0f, 10.0f},
                                   {-80.0f, 0.0f}, {-100.0f, 0.0f}};
  for (const Case& c : cases) EXPECT_NEAR(AudioMixer::DbToLinear(c.db), c.linear, 1e-6) << c.db;
  EXPECT_NEAR(AudioMixer::LinearToDb(0.5f), -6.0206f, 1e-3);
  EXPECT_EQ(AudioMixer::LinearToDb(0.0f), -80.0f);
  // 20 * log10(0.0001) is exactly the -80 floor. Zero and negative input, which have no logarithm,
  // land there too.
  EXPECT_EQ(AudioMixer::LinearToDb(0.0001f), -80.0f);  // a fade to nothing lands on silence
  EXPECT_EQ(AudioMixer::LinearToDb(-1.0f), -80.0f);
}

}  // namespace
}  // namespace plat
