/*
 * Checks two components that pass their authored clips to the audio manager: one has a clip for
 * each animation event of a figure, the other a single clip with its own settings. The fixture
 * supplies the manager and the runtime. What was started is read from the audio system's journal,
 * and the spatial blend from the pool source that carries the clip's name.
 */
#include "frame/audio/play_sound.h"

#include <gtest/gtest.h>

#include "frame/audio/play_audio_clip.h"
#include "tests/frame/audio/audio_test_support.h"

using namespace plat;
using audiotest::AudioFixture;

namespace {

using PlaySoundTest = AudioFixture;

TEST_F(PlaySoundTest, EachEventPlaysItsClipFollowingTheFigureAndAMissingClipNothing) {
  // The clips are made in memory and handed over directly, so their names need no entry in the
  // test manifest.
  auto clip = [](const char* name) { return AudioClip::Silent(name, 1000, 1, 100); };
  PlaySound* figure = Object::Create("Figure")->AddComponentWith<PlaySound>([&](PlaySound& p) {
    p.animalSound = clip("cri");
    p.walking = clip("marche");
    p.eating = clip("mange");
    p.running = clip("court");
    p.attacking = clip("attaque");
    p.death = clip("mort");
    // no sleeping clip
  });
  figure->AnimalSound();
  figure->Walking();
  figure->Eating();
  figure->Running();
  figure->Attacking();
  figure->Death();
  // Has no clip, so it must pass quietly; a play of any kind would add a seventh name to the list
  // compared below.
  figure->Sleeping();
  std::vector<std::string> played;
  for (const auto& record : System().Journal()) {
    played.push_back(record.clipName);
    EXPECT_EQ(record.groupName, "Other");
    EXPECT_FALSE(record.loop);
  }
  EXPECT_EQ(played, (std::vector<std::string>{"cri", "marche", "mange", "court", "attaque", "mort"}));
  // 1 is fully positional, which a sound that follows its figure needs in order to be heard from
  // where the figure stands.
  EXPECT_FLOAT_EQ(FindByName("cri")->Source()->SpatialBlend(), 1.0f);
}

TEST_F(PlaySoundTest, PlayAudioClipPlaysItsAuthoredClipUnfollowed) {
  PlayAudioClip* player = Object::Create("Jingle")->AddComponentWith<PlayAudioClip>([](PlayAudioClip& p) {
    p._audioClip = AudioClip::Silent("jingle", 1000, 1, 100);
    // The order is volume, pitch, stereo pan, as the journal checks below confirm.
    p._audioProperties = AudioProperties(0.7f, 1.1f, 0.5f);
    p._isLoop = true;
    p._audioMixerGroup = AudioManagerMixerGroup::AmbianceMenu;
  });
  player->PlayAudio();
  // Stops the test here if nothing was played, since front() on an empty journal would be
  // undefined.
  ASSERT_EQ(System().Journal().size(), 1u);
  const AudioPlayRecord& record = System().Journal().front();
  EXPECT_EQ(record.clipName, "jingle");
  EXPECT_EQ(record.groupName, "AmbianceMenu");
  EXPECT_TRUE(record.loop);
  EXPECT_FLOAT_EQ(record.volume, 0.7f);
  EXPECT_FLOAT_EQ(record.pitch, 1.1f);
  EXPECT_FLOAT_EQ(record.panStereo, 0.5f);
  // 0 is plain stereo with no position in the scene, so the authored pan decides the side.
  EXPECT_FLOAT_EQ(FindByName("jingle")->Source()->SpatialBlend(), 0.0f);
}

}  // namespace
