/*
 * Ties the audio system to the lifetime and clock of a Runtime. Audio::System() gives the one
 * system of the running Runtime and null when there is none, and stepping that Runtime moves
 * sources along and updates component sources. A Runtime therefore has to be alive before a test
 * touches a source or a component.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include "platform/audio/audio_source_component.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/time.h"

using namespace plat;

namespace {

TEST(AudioTest, OneSystemPerRuntimeAdvancedByUnscaledTimeAndHeldByTheGlobalPause) {
  Runtime rt;
  AudioSystem* system = Audio::System();
  ASSERT_NE(system, nullptr);
  EXPECT_EQ(Audio::System(), system);
  AudioSource& source = system->CreateSource();
  // 10000 frames at 1000 Hz last 10 s, far beyond the 1.1 s played here, so the source cannot stop
  // by reaching its end.
  source.SetClip(AudioClip::Silent("s", 1000, 1, 10000));
  source.Play();

  Time::SetTimeScale(0.0);  // scaled time stands still; sound goes on
  rt.StepFrames(10, 0.1);
  EXPECT_NEAR(source.Time(), 1.0, 1e-9);
  Time::SetTimeScale(1.0);

  rt.SetAudioPaused(true);
  rt.StepFrames(5, 0.1);
  EXPECT_NEAR(source.Time(), 1.0, 1e-9);
  EXPECT_TRUE(source.IsPlaying()) << "paused sources still count as playing";
  rt.SetAudioPaused(false);
  rt.Step(0.1);
  EXPECT_NEAR(source.Time(), 1.1, 1e-9);
}

TEST(AudioTest, NoRuntimeNoSystemAndANewRuntimeGetsAFreshOne) {
  EXPECT_EQ(Audio::System(), nullptr);
  // Held weakly so the test does not keep the system alive itself; a shared pointer here would
  // make expired() false.
  std::weak_ptr<AudioSystem> first;
  {
    Runtime rt;
    first = Audio::SharedSystem();
    first.lock()->CreateSource();
  }
  EXPECT_TRUE(first.expired()) << "the system ends with its runtime";
  Runtime rt;
  EXPECT_EQ(Audio::System()->SourceCount(), 0);
}

TEST(AudioSourceComponentTest, SourceLivesWithTheComponentFollowsItAndStopsWhenDisabled) {
  Runtime rt;
  Object* object = Object::Create("Speaker");
  object->SetActive(false);
  auto* component = object->AddComponent<AudioSourceComponent>();
  ASSERT_NE(component->Source(), nullptr) << "usable before its object is ever active";
  EXPECT_EQ(Audio::System()->SourceCount(), 1);
  object->SetActive(true);
  component->Source()->SetClip(AudioClip::Silent("s", 1000, 1, 10000));
  component->Source()->Play();
  object->GetTransform().SetPosition({3, 4, 0});
  // The new transform position is read after a step, not straight after SetPosition.
  rt.Step(0.1);
  EXPECT_FLOAT_EQ(component->Source()->Position().x, 3.0f);
  object->SetActive(false);
  EXPECT_FALSE(component->Source()->IsPlaying());
  rt.DestroyImmediate(object);
  EXPECT_EQ(Audio::System()->SourceCount(), 0);
}

}  // namespace
