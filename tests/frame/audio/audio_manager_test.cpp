/*
 * Drives the static AudioManager calls through plays, stops, fades, scene changes and failures,
 * and checks what is left behind. A play by address is first listed in LoadingSounds, takes a
 * source of the pool once its clip is loaded, and gives both source and clip back at its end
 * unless it was asked to stay cached. A play of a ready clip skips the loading and is in the
 * journal at once. Time passes only through Step, so the place of each Step decides whether a
 * sound is still loading, playing or ended. Leaks show in ActiveSources and in the asset reference
 * counts.
 */
#include "frame/audio/audio_manager.h"

#include <gtest/gtest.h>

#include "platform/runtime/log.h"
#include "profiles/preferences_manager.h"
#include "tests/frame/audio/audio_test_support.h"

using namespace plat;
using audiotest::AudioFixture;

namespace {

// Adds the scenes and a clip maker to the shared audio fixture. Game is open when a test begins,
// Other replaces it, Overlay is opened on top of it, and Album is the scene whose unload leaves
// cached sounds alone.
class AudioManagerTest : public AudioFixture {
 protected:
  // The base set-up runs first because the lines after it use rt. The names are registered before
  // a scene is loaded by name.
  void SetUp() override {
    AudioFixture::SetUp();
    for (const char* name : {"Game", "Other", "Overlay", "Album"}) rt->Scenes().Register(name, {});
    rt->Scenes().LoadScene("Game");
    Step();  // the manager's first frame: it now hears scene unloads
  }
  // A silent clip ready to play, with no asset behind it. At 1000 samples a second, 0.05 s gives
  // 50 samples.
  static AudioClipPtr Clip(const std::string& name, double seconds) {
    return AudioClip::Silent(name, 1000, 1, static_cast<int64_t>(seconds * 1000));
  }
};

// No frame passes between the play and its stop, so the stop meets a load that is still pending
// rather than a playing sound.
TEST_F(AudioManagerTest, StopWhileLoadingCancelsThePlayAndReturnsTrue) {
  for (bool byVoice : {false, true}) {
    auto* waiter = MakeWaiter();
    if (byVoice)
      waiter->Wait(AudioManager::PlayAddressableVoiceFromString("voice_a", true));
    else
      waiter->Wait(AudioManager::PlayAddressableSoundFromString("short"));
    // The voice is pending under its full key, with the language added, while play and stop are
    // given the short key and true to have it added.
    std::string name = byVoice ? "voice_a_en" : "short";
    EXPECT_EQ(manager->LoadingSounds(), std::vector<std::string>{name});
    EXPECT_TRUE(byVoice ? AudioManager::StopAddressableVoiceFromString("voice_a", true)
                        : AudioManager::StopAddressableSoundFromString("short"));
    // The full key works for both turns of the loop here: the sound call takes it as it stands,
    // and the first stop has already removed the pending play.
    EXPECT_FALSE(AudioManager::StopAddressableSoundFromString(name)) << "only one play was pending";
    // Elsewhere two frames are enough for a load to finish and its sound to start, so after three
    // an empty journal shows that the play was really cancelled.
    Step(3);
    EXPECT_TRUE(waiter->resumed) << name;
    EXPECT_EQ(JournalCount(name), 0) << "a cancelled sound never starts";
    EXPECT_EQ(ActiveSources(), 0);
    EXPECT_EQ(Assets::ReferenceCount<AudioClip>(name), 0) << "the discarded load is released";
    EXPECT_FALSE(AudioManager::IsVoicePlaying());
  }
}

// The first round makes the pool grow from 20 to 21. The second asks for the same number again and
// must find all its sources in the pool, which shows that ended sounds give theirs back.
TEST_F(AudioManagerTest, TwentyFirstOverlappingSoundGrowsThePoolWhichThenStays) {
  ASSERT_EQ(manager->Pool().size(), 20u);
  for (int round = 0; round < 2; ++round) {
    // All 21 are requested before a frame passes, so none can end early and lend its source to
    // another.
    for (int i = 0; i < 21; ++i) AudioManager::PlayAddressableSoundFromString("long");
    Step(2);
    EXPECT_EQ(System().PlayingSourceCount(), 21) << "round " << round;
    EXPECT_EQ(manager->Pool().size(), 21u) << "round " << round;
    Step(70);  // every sound has ended and freed its source
    EXPECT_EQ(ActiveSources(), 0);
    EXPECT_EQ(Assets::ReferenceCount<AudioClip>("long"), 0);
  }
  // Index 20 is the source added beyond the first 20. It is free by now but still bears the name
  // of the clip it played.
  EXPECT_EQ(manager->Pool()[20].Name(), "long");
}

TEST_F(AudioManagerTest, LoopedSoundsWaiterResumesOnlyAtTheStop) {
  auto* waiter = MakeWaiter();
  waiter->Wait(AudioManager::PlayAddressableSoundFromString("music", nullptr, std::nullopt, true));
  Step(150);  // five loops of the clip
  EXPECT_FALSE(waiter->resumed);
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("music"));
  ASSERT_TRUE(AudioManager::StopAddressableSoundFromString("music"));
  // The stop itself does not resume the waiter; its routine needs a frame to see that the sound is
  // over.
  Step();
  EXPECT_TRUE(waiter->resumed);
  EXPECT_EQ(ActiveSources(), 0);
}

TEST_F(AudioManagerTest, CachedSoundReplaysItsClipWithoutLoadingUntilTheScenesAreReplaced) {
  // The last two arguments are the loop and the cache: played once, then kept.
  AudioManager::PlayAddressableSoundFromString("short", nullptr, std::nullopt, false, true);
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("short")) << "the first play loads";
  // Twelve frames of 1/60 s are 0.2 s, enough for the clip to load and play to its end.
  Step(12);
  const auto* cached = FindByName("short");
  ASSERT_NE(cached, nullptr) << "kept active with its clip";
  EXPECT_FALSE(cached->IsPlaying());
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("short"), 1);

  auto* waiter = MakeWaiter();
  // The replay has other properties than the first play, so the journal can show that a cached
  // source takes the new ones and does not keep the old.
  waiter->Wait(AudioManager::PlayAddressableSoundFromString("short", nullptr, AudioProperties(0.5f, 1.2f, -1.0f),
                                                            false, true));
  // Checked before any Step: a play that had to load would still be silent here, as the first one
  // was.
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("short")) << "the replay starts at once";
  ASSERT_EQ(JournalCount("short"), 2);
  // Front and back of the journal are the first play and the replay; the same id means that the
  // cached source was used again and no second one taken.
  EXPECT_EQ(System().Journal().front().sourceId, System().Journal().back().sourceId);
  EXPECT_FLOAT_EQ(System().Journal().back().volume, 0.5f);
  EXPECT_FLOAT_EQ(System().Journal().back().panStereo, -1.0f);
  EXPECT_TRUE(manager->LoadingSounds().empty());
  Step(12);
  EXPECT_TRUE(waiter->resumed);
  EXPECT_NE(FindByName("short"), nullptr) << "still cached after the replay";
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("short"), 1);

  // A plain load replaces the open scenes, and the cached clip is released within the call, with
  // no frame needed.
  rt->Scenes().LoadScene("Other");
  EXPECT_EQ(ActiveSources(), 0);
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("short"), 0);
  AudioManager::PlayAddressableSoundFromString("short", nullptr, std::nullopt, false, true);
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("short")) << "loaded again after the release";
}

TEST_F(AudioManagerTest, UnloadingAnOverlayLeavesTheSoundsOfTheSceneBeneath) {
  AudioManager::PlayAddressableSoundFromString("short", nullptr, std::nullopt, false, true);
  AudioManager::PlayAddressableSoundFromString("music", nullptr, std::nullopt, true, false,
                                               AudioManagerMixerGroup::Ambiance);
  Step(12);
  // Additive keeps Game open beneath, so the later unload closes one scene while another remains.
  rt->Scenes().LoadScene("Overlay", LoadSceneMode::Additive);
  rt->Scenes().UnloadSceneAsync("Overlay");
  Step(2);
  // Makes sure the overlay is really gone; if its unload were still under way, the two checks
  // below would prove nothing.
  ASSERT_EQ(rt->Scenes().SceneCount(), 1);
  EXPECT_NE(FindByName("short"), nullptr) << "the cached clip stays";
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("music")) << "the scene's music goes on";

  // Replacing the scenes releases both.
  rt->Scenes().LoadScene("Other");
  EXPECT_EQ(ActiveSources(), 0);
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("short"), 0);

  // The album's unload keeps everything, even with nothing left open.
  rt->Scenes().LoadScene("Album");
  AudioManager::PlayAddressableSoundFromString("short", nullptr, std::nullopt, false, true);
  Step(12);
  rt->Scenes().UnloadSceneAsync("Album");
  Step();
  // With no scene left, the kept clip cannot be explained by another scene still being open, as it
  // could with the overlay.
  ASSERT_EQ(rt->Scenes().SceneCount(), 0);
  EXPECT_NE(FindByName("short"), nullptr);
}

// The menu music is told apart by its AmbianceMenu group alone; the sound and the voice beside it
// are there to be stopped.
TEST_F(AudioManagerTest, MenuMusicSurvivesSceneChangesAndStopAllThatSparesIt) {
  AudioManager::PlayAddressableSoundFromString("music", nullptr, std::nullopt, true, false,
                                               AudioManagerMixerGroup::AmbianceMenu);
  AudioManager::PlayAddressableSoundFromString("long");
  AudioManager::PlayAddressableVoiceFromString("voice_a", true);
  Step(2);
  rt->Scenes().LoadScene("Other");
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("music")) << "a scene change spares the menu music";
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("long"));

  AudioManager::PlayAddressableSoundFromString("long");
  Step(2);
  // Requested after the last Step, so the stop below meets one sound that plays and one that still
  // loads, and must deal with both.
  AudioManager::PlayAddressableSoundFromString("short");  // still loading
  // The second argument spares the AmbianceMenu group; the same call with false, further down,
  // ends the music too.
  AudioManager::StopAllSounds(false, true);
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("music"));
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("long"));
  EXPECT_TRUE(manager->LoadingSounds().empty());
  Step(3);
  EXPECT_EQ(JournalCount("short"), 0) << "the pending load was discarded";

  AudioManager::StopAllSounds(false, false);
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("music"));
  Step();
  EXPECT_EQ(ActiveSources(), 0);
}

TEST_F(AudioManagerTest, StopsByGroupAndWithAFadeAtTheGivenSpeed) {
  // Both are looped, so neither can end by itself and only a stop explains its silence.
  AudioManager::PlayAddressableVoiceFromString("voice_a", true, nullptr, std::nullopt, true);
  AudioManager::PlayAddressableSoundFromString("music", nullptr, std::nullopt, true);
  Step(2);
  AudioManager::StopAllSoundsByMixer(AudioManagerMixerGroup::Voice, false);
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("voice_a_en"));
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("music"));

  // Speed 3: from volume 1 to silence in a third of a second, then stopped and freed.
  ASSERT_TRUE(AudioManager::StopAddressableSoundFromString("music", true, 3.0f));
  // Ten frames of 1/60 s at speed 3 take 10 x 3 / 60 = 0.5 off the volume.
  Step(10);
  const auto* music = FindByName("music");
  ASSERT_NE(music, nullptr);
  EXPECT_NEAR(music->Source()->Volume(), 0.5f, 0.01f);
  EXPECT_TRUE(music->IsPlaying());
  // 22 frames in all would take off 1.1, a little more than the full volume, so the fade is over
  // and the source freed.
  Step(12);
  EXPECT_FALSE(AudioManager::IsSoundPlayingByName("music"));
  EXPECT_EQ(ActiveSources(), 0);

  // The freed source does not carry the fade into its next sound.
  AudioManager::PlaySound(Clip("next", 1.0));
  // A fade left on the source would have brought the volume down to 0.75 by now.
  Step(5);
  EXPECT_FLOAT_EQ(FindByName("next")->Source()->Volume(), 1.0f);
}

TEST_F(AudioManagerTest, PlaysRouteGroupsPropertiesAndFollowTheirTarget) {
  struct Case {
    AudioManagerMixerGroup group;
    const char* mixerGroup;
  };
  // Each clip is named after its mixer group, so the last journal record can be matched to its
  // case by name as well as by group.
  for (Case c : {Case{AudioManagerMixerGroup::Other, "Other"}, Case{AudioManagerMixerGroup::Voice, "Voice"},
                 Case{AudioManagerMixerGroup::Ambiance, "Ambiance"},
                 Case{AudioManagerMixerGroup::AmbianceMenu, "AmbianceMenu"}}) {
    AudioManager::PlaySound(Clip(c.mixerGroup, 0.05), nullptr, AudioProperties(0.3f, 0.8f, 1.0f), false, c.group);
    const AudioPlayRecord& record = System().Journal().back();
    EXPECT_EQ(record.clipName, c.mixerGroup);
    EXPECT_EQ(record.groupName, c.mixerGroup);
    EXPECT_FLOAT_EQ(record.volume, 0.3f);
    EXPECT_FLOAT_EQ(record.pitch, 0.8f);
    EXPECT_FLOAT_EQ(record.panStereo, 1.0f);
  }

  Object* animal = Object::Create("Animal");
  animal->GetTransform().SetPosition({100, 20, 0});
  // Giving a transform makes the sound spatial (blend 1) and ties its source to the target.
  AudioManager::PlaySound(Clip("roar", 1.0), &animal->GetTransform());
  const auto* roar = FindByName("roar");
  ASSERT_NE(roar, nullptr);
  EXPECT_FLOAT_EQ(roar->Source()->SpatialBlend(), 1.0f);
  animal->GetTransform().SetPosition({-300, 5, 0});
  // The source takes over the target's position during a frame, not when the target moves.
  Step();
  EXPECT_FLOAT_EQ(roar->object->GetTransform().Position().x, -300.0f);

  // Each value counts only if the flag before it is true: the volume becomes 0.25, while the pitch
  // of 2 is ignored and stays 1.
  AudioManager::ChangeVolumeAndSpeechByName("roar", true, 0.25f, false, 2.0f);
  EXPECT_FLOAT_EQ(roar->Source()->Volume(), 0.25f);
  EXPECT_FLOAT_EQ(roar->Source()->Pitch(), 1.0f);

  AudioManager::Force2d(true);
  AudioManager::PlaySound(Clip("roar2d", 1.0), &animal->GetTransform());
  EXPECT_FLOAT_EQ(FindByName("roar2d")->Source()->SpatialBlend(), 0.0f);
  AudioManager::Force2d(false);
}

// For zh-Hans the voice keys end in "cmn", not in the language code itself.
TEST_F(AudioManagerTest, VoiceKeysGetTheInstructionLanguageAndSetTheVoiceFlag) {
  std::string saved = PreferencesManager::languageForInstructionStandIn;
  PreferencesManager::languageForInstructionStandIn = "zh-Hans";
  auto* waiter = MakeWaiter();
  waiter->Wait(AudioManager::PlayAddressableVoiceFromString("voice_cherche1", true));
  // The flag is already set while the voice loads, so a caller can rely on it right after the
  // request.
  EXPECT_TRUE(AudioManager::IsVoicePlaying());
  Step(2);
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("voice_cherche1_cmn"));
  Step(15);  // 0.2 s
  EXPECT_TRUE(waiter->resumed);
  EXPECT_FALSE(AudioManager::IsVoicePlaying());

  // A complete key is played as given; a sound outside the Voice group leaves the flag clear.
  AudioManager::PlayAddressableVoiceFromString("voice_bravo1_fr", false);
  Step(2);
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("voice_bravo1_fr"));
  EXPECT_TRUE(AudioManager::StopAddressableVoiceFromString("voice_bravo1_fr", false));
  AudioManager::PlayAddressableSoundFromString("short");
  EXPECT_FALSE(AudioManager::IsVoicePlaying());
  // The language is static and outlives the test, so it must be put back. The checks above are
  // EXPECTs, which go on after a failure; an ASSERT would leave before this line and hand zh-Hans
  // to the next test.
  PreferencesManager::languageForInstructionStandIn = saved;
}

TEST_F(AudioManagerTest, RequestsThatCannotPlayLogAndEndAtOnce) {
  // The play is kept as a function so that it runs inside the loop, once the log capture and the
  // waiter exist.
  struct Case {
    const char* what;
    std::function<RoutineHandle()> play;
    const char* line;  // expected error line, or "" for none
    int frames;        // frames before the routine has ended
  };
  std::vector<Case> cases = {
      {"null clip", [] { return AudioManager::PlaySound(nullptr); }, "Clip is null", 0},
      {"empty address", [] { return AudioManager::PlayAddressableSoundFromString(""); }, "adresse du son est vide", 0},
      {"empty voice", [] { return AudioManager::PlayAddressableVoiceFromString("", true); }, "adresse du son est vide",
       0},
      {"unknown key",
       [] { return AudioManager::PlayAddressableVoiceFromString("nokey", false, nullptr, std::nullopt, false, false,
                                                                AudioManagerMixerGroup::Voice); },
       "not succed", 2},
  };
  for (const Case& c : cases) {
    LogCapture log;
    auto* waiter = MakeWaiter();
    waiter->Wait(c.play());
    // With 0 frames the routine must already have ended when the call returned. The unknown key
    // gets 2, since its failure is known only after the load was tried.
    Step(c.frames);
    EXPECT_TRUE(waiter->resumed) << c.what;
    EXPECT_TRUE(log.Contains(c.line)) << c.what;
    EXPECT_EQ(ActiveSources(), 0) << c.what;
    EXPECT_TRUE(manager->LoadingSounds().empty()) << c.what << ": a failed load is no longer pending";
    EXPECT_FALSE(AudioManager::IsVoicePlaying()) << c.what;
  }
  EXPECT_EQ(System().Journal().size(), 0u);

  // Muted: every request ends at once, silently.
  manager->muteSound = true;
  auto* waiter = MakeWaiter();
  waiter->Wait(AudioManager::PlayAddressableSoundFromString("short"));
  EXPECT_TRUE(waiter->resumed);
  EXPECT_TRUE(manager->LoadingSounds().empty());
  manager->muteSound = false;

  // Without a manager.
  rt->DestroyImmediate(&manager->GetObject());
  LogCapture log;
  EXPECT_FALSE(AudioManager::PlaySound(Clip("x", 1.0)).IsValid());
  EXPECT_FALSE(AudioManager::PlayAddressableSoundFromString("short").IsValid());
  EXPECT_EQ(log.Count("No Audio Manager found in the scene."), 2);
  EXPECT_FALSE(AudioManager::StopAddressableSoundFromString("short"));
}

// A routine outlives the source it was started for when a scene change frees that source. The test
// gives the same source to a new sound before the old routine runs again, so a routine that did
// not check whose sound it holds would stop or free the wrong one.
TEST_F(AudioManagerTest, AnEarlierSoundsRoutineNeverFreesASourceReusedByALaterOne) {
  auto* waiter = MakeWaiter();
  waiter->Wait(AudioManager::PlayAddressableSoundFromString("long"));
  Step(2);
  ASSERT_EQ(FindByName("long"), &manager->Pool()[0]);
  rt->Scenes().LoadScene("Other");  // frees the source under the running routine
  // A ready clip needs no loading, so it takes the source before the old routine gets its next
  // frame.
  AudioManager::PlaySound(Clip("fresh", 1.0));
  ASSERT_EQ(FindByName("fresh"), &manager->Pool()[0]) << "the freed source is the first free one";
  Step(2);
  EXPECT_TRUE(waiter->resumed) << "the earlier sound's routine ended with its sound";
  EXPECT_TRUE(AudioManager::IsSoundPlayingByName("fresh"));
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("long"), 0);

  // A sound to be kept in cache, freed while it plays: its routine keeps no load on the free source.
  AudioManager::PlayAddressableSoundFromString("long", nullptr, std::nullopt, false, true);
  Step(2);
  const auto* cached = FindByName("long");
  ASSERT_NE(cached, nullptr);
  // The cached sound is still playing here, so its routine has yet to reach the point where it
  // would leave the load on the source for a replay.
  rt->Scenes().LoadScene("Game");
  Step(2);
  EXPECT_FALSE(cached->IsActive());
  EXPECT_EQ(cached->handle->handle, nullptr);
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("long"), 0) << "the load is released, not left on a free source";
}

TEST_F(AudioManagerTest, LogSoundsNamesEveryPlay) {
  AssetReference reference("long");
  struct Case {
    std::function<void()> play;
    const char* line;
  };
  std::vector<Case> cases = {
      {[] { AudioManager::PlaySound(Clip("roar", 0.1)); }, "Playing Audio: roar"},
      {[] { AudioManager::PlayAddressableSoundFromString("short"); }, "Playing Audio soundAddress: short"},
      {[&] { AudioManager::PlayAddressableSoundFromRef(reference); }, "Playing Audio assetReference: long"},
  };
  // Each play is made twice, first with logging off and then on, so the line is shown to depend on
  // the switch.
  for (const Case& c : cases) {
    manager->logSounds = false;
    LogCapture quiet;
    c.play();
    EXPECT_FALSE(quiet.Contains(c.line));
    manager->logSounds = true;
    LogCapture log;
    c.play();
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
  }
  manager->logSounds = false;
}

TEST_F(AudioManagerTest, OverlappingPlaysOfOneReferenceShareItsLoadAndReleaseItOnce) {
  AssetReference reference("short");
  AudioManager::PlayAddressableSoundFromRef(reference);
  AudioManager::PlayAddressableSoundFromRef(reference);
  // Each play has its own entry, although both wait for the one load of the reference.
  EXPECT_EQ(manager->LoadingSounds(), (std::vector<std::string>{"short", "short"}));
  // Captures from before the frames in which both sounds end, as a second release would be logged
  // there.
  LogCapture log;
  Step(12);
  EXPECT_EQ(JournalCount("short"), 2);
  EXPECT_EQ(ActiveSources(), 0);
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("short"), 0);
  EXPECT_FALSE(log.Contains("déjà libéré")) << "the shared load is released once";
}

TEST_F(AudioManagerTest, OnlyTheFirstManagerRegistersAndItsDestructionFreesThePool) {
  Object* second = Object::Create("Second");
  second->AddComponent<AudioManager>();
  // Gives the second manager its first frame, in which it could have taken the place of the
  // registered one.
  Step();
  EXPECT_EQ(AudioManager::Instance(), manager);
  AudioManager::PlayAddressableSoundFromString("short", nullptr, std::nullopt, false, true);
  Step(12);
  // The cached clip is idle but still referenced, so the manager has something to release when it
  // is destroyed.
  ASSERT_EQ(Assets::ReferenceCount<AudioClip>("short"), 1);
  rt->DestroyImmediate(&manager->GetObject());
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  EXPECT_EQ(Assets::ReferenceCount<AudioClip>("short"), 0);
}

}  // namespace
