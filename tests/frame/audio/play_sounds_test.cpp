/*
 * Runs sound entries through up to a minute of simulated time at 60 frames per second and checks
 * when they start, repeat and stop. The journal answers how often and when a clip was started,
 * while the manager's pool shows what is playing or cached at the moment. Entries can start with
 * the object, after a random delay or on a numbered animation step, and the tests combine these.
 * Handlers on the shared klaxon channel capture local counters, so each test that adds one removes
 * it again.
 */
#include "frame/audio/play_sounds.h"

#include <gtest/gtest.h>

#include "frame/core/so_manager.h"
#include "platform/runtime/random.h"
#include "tests/frame/audio/audio_test_support.h"

using namespace plat;
using audiotest::AudioFixture;

namespace {

class PlaySoundsTest : public AudioFixture {
 protected:
  // Sets only the clip key. All else keeps its default, including the delays of 3 to 10 s, so a
  // test that wants no repeats has to set both delays to 0.
  static PlaySoundClass Entry(const char* key) {
    PlaySoundClass entry;
    entry.soundRef = AssetReference(key);
    return entry;
  }
  PlaySounds* Make(std::vector<PlaySoundClass> entries) {
    return Object::Create("Figure")->AddComponentWith<PlaySounds>(
        [&](PlaySounds& p) { p._arrSounds = std::move(entries); });
  }
  int PlayingCopies(const std::string& name) const {
    int n = 0;
    // IsPlaying is needed as well, because a finished sound kept in the cache is still active
    // under its name.
    for (const auto& entry : manager->Pool()) n += entry.IsActive() && entry.IsPlaying() && entry.Name() == name;
    return n;
  }
  std::vector<double> StartTimes(const std::string& clip) const {
    std::vector<double> out;
    for (const auto& record : Audio::System()->Journal())
      if (record.clipName == clip) out.push_back(record.startTime);
    return out;
  }
};

TEST_F(PlaySoundsTest, WithoutDelaysAnEntryPlaysAtStartOnly) {
  PlaySoundClass entry = Entry("short");
  entry.isLaunchAtStart = true;
  entry.minDelayForLaunch = 0;
  entry.maxDelayForLaunch = 0;
  entry.volume = 0.4f;
  Make({entry});
  // 30 s is three times the longest default delay, so an entry that still repeated would show up
  // more than once.
  Step(60 * 30);
  ASSERT_EQ(JournalCount("short"), 1);
  EXPECT_FLOAT_EQ(System().Journal().front().volume, 0.4f);
  EXPECT_NE(FindByName("short"), nullptr) << "kept in cache";
}

TEST_F(PlaySoundsTest, WithTheDefaultDelaysItRepeatsEveryThreeToTenSecondsAndRaisesTheKlaxon) {
  Random::InitState(11);
  int klaxons = 0;
  auto klaxon = SOManager::Channel<BoolGameEvent>("OnKlaxonOnOff");
  ASSERT_NE(klaxon, nullptr);
  // Counts only raises that switch the klaxon on, which allows the comparison with the number of
  // starts below.
  klaxon->AddHandler(this, "count", [&](const bool& on) { klaxons += on ? 1 : 0; });
  PlaySoundClass entry = Entry("short");
  entry.isRaiseKlaxone = true;
  Make({entry});
  Step(60 * 60);
  std::vector<double> starts = StartTimes("short");
  // Follows from the delays over 60 s: 60 / 10 gives at least 6 starts and 60 / 3 at most 20.
  ASSERT_GE(starts.size(), 6u);
  ASSERT_LE(starts.size(), 20u);
  // The 0.05 s of slack is three frames, as a start can only fall on a frame.
  EXPECT_GE(starts.front(), 3.0 - 0.05);
  EXPECT_LE(starts.front(), 10.0 + 0.05);
  for (size_t i = 1; i < starts.size(); ++i) {
    EXPECT_GE(starts[i] - starts[i - 1], 3.0 - 0.05) << i;
    EXPECT_LE(starts[i] - starts[i - 1], 10.0 + 0.05) << i;
  }
  EXPECT_EQ(klaxons, static_cast<int>(starts.size()));
  // Still the pool's initial length: the repeats reuse sources instead of adding new ones.
  EXPECT_EQ(manager->Pool().size(), 20u);
  klaxon->RemoveHandler(this, "count");
}

TEST_F(PlaySoundsTest, AnimationStepsPlayTheirEntriesAndLoopsStopWithTheObject) {
  PlaySoundClass step2 = Entry("short");
  // With no start flag and both delays at 0, the animation step is the only thing that can play
  // this entry.
  step2.playWithAnimationEvent = 2;
  step2.minDelayForLaunch = step2.maxDelayForLaunch = 0;
  PlaySoundClass loop = Entry("music");
  loop.isLaunchAtStart = true;
  loop.isLoop = true;
  loop.minDelayForLaunch = loop.maxDelayForLaunch = 0;
  PlaySounds* sounds = Make({step2, loop});
  Step(3);
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("music"));
  // No entry has step 1, so it must play nothing; the single journal entry expected below comes
  // from step 2.
  sounds->OnAnimationEvent(1);
  sounds->OnAnimationEvent(2);
  Step(2);
  EXPECT_EQ(JournalCount("short"), 1);
  // The music follows its figure.
  sounds->GetObject().GetTransform().SetPosition({42, 0, 0});
  Step();
  EXPECT_FLOAT_EQ(FindByName("music")->object->GetTransform().Position().x, 42.0f);

  // No frame is stepped before the next check, so the loop has to stop as part of the destruction
  // itself. The sounds pointer must not be used after this.
  rt->DestroyImmediate(&sounds->GetObject());
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("music"));
}

TEST_F(PlaySoundsTest, ALoopedEntryWithDelaysPlaysOneCopyThatStopsWithTheObject) {
  struct Case {
    const char* what;
    bool isLaunchAtStart;
  };
  for (Case c : {Case{"launched at start", true}, Case{"started by its first delay", false}}) {
    SCOPED_TRACE(c.what);
    Random::InitState(11);
    // Both cases share one runtime and one journal, so the counts have to start from zero again.
    System().ClearJournal();
    int klaxons = 0;
    auto klaxon = SOManager::Channel<BoolGameEvent>("OnKlaxonOnOff");
    ASSERT_NE(klaxon, nullptr);
    // Unlike the handler in the repeat test, this counts each raise, whether on or off.
    klaxon->AddHandler(this, "count", [&](const bool&) { ++klaxons; });
    PlaySoundClass loop = Entry("music");
    loop.isLoop = true;
    loop.isLaunchAtStart = c.isLaunchAtStart;
    loop.isRaiseKlaxone = true;  // default delays: a draw every 3 to 10 s
    loop.playWithAnimationEvent = 4;
    PlaySounds* sounds = Make({loop});
    // 40 s covers several delays of at most 10 s. Those that run out while the loop plays must
    // neither start a second copy nor sound the klaxon.
    Step(60 * 40);
    EXPECT_EQ(JournalCount("music"), 1);
    EXPECT_EQ(PlayingCopies("music"), 1);
    EXPECT_EQ(klaxons, c.isLaunchAtStart ? 0 : 1) << "only the delay that started it sounds the klaxon";
    sounds->OnAnimationEvent(4);  // the entry's animation step while it plays
    Step(2);
    EXPECT_EQ(JournalCount("music"), 1);

    // Stopped from elsewhere, the next delay starts it again (from the cache), still once.
    AudioManager::StopAddressableSoundFromString("music", false);
    // 11 s is longer than the longest delay, so at least one must run out and find the loop
    // stopped.
    Step(60 * 11);
    EXPECT_EQ(JournalCount("music"), 2);
    EXPECT_EQ(PlayingCopies("music"), 1);

    rt->DestroyImmediate(&sounds->GetObject());
    Step();
    EXPECT_EQ(PlayingCopies("music"), 0) << "no copy outlives the object";
    // The handler refers to this pass's klaxons counter, which ends with the loop body, so it has
    // to go before the next case.
    klaxon->RemoveHandler(this, "count");
    // Leaves nothing playing for the next case, which uses the same manager.
    AudioManager::StopAllSounds(false, false);
    Step();
  }
}

}  // namespace
