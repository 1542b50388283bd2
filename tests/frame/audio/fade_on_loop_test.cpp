/*
 * Lets a short clip loop in simulated time and checks that each pass lowers the volume by a third
 * of its starting level, until it is silent after three. The same steps run for both ways of
 * fading, through the mixer parameter and through the source's own volume. The frame counts are
 * chosen so that each check falls after one fade has ended and before the next loop begins.
 */
#include "frame/audio/fade_on_loop.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

using namespace plat;

namespace {

// A half-second clip looping under FadeOnLoop; the frames are 10 ms, each fade 0.2 s.
struct LoopingMusic {
  Runtime rt;
  Object* object = Object::Create("Music");
  AudioSourceComponent* source = object->AddComponent<AudioSourceComponent>();
  FadeOnLoop* fade = nullptr;

  explicit LoopingMusic(bool useMixer) {
    source->Source()->SetClip(AudioClip::Silent("music", 1000, 1, 500));
    source->Source()->SetLoop(true);
    source->Source()->SetOutputGroup(source->Mixer()->FindGroup("Ambiance"));
    // The source has its clip, loop flag and mixer group and is already playing when FadeOnLoop is
    // added below.
    source->Source()->Play();
    fade = object->AddComponentWith<FadeOnLoop>([&](FadeOnLoop& f) {
      f._useMixer = useMixer;
      f._secondsForEachFade = 0.2f;
    });
  }
  float MixerVolume() const { return std::pow(10.0f, *source->Mixer()->GetFloat("AmbianceVolume") / 20.0f); }
};

TEST(FadeOnLoopTest, EachOfThreeLoopsLowersAThirdUntilSilent) {
  struct Case {
    bool useMixer;
    float last;  // the mixer stops at its silence, the source at 0
  };
  for (Case c : {Case{true, 0.0001f}, Case{false, 0.0f}}) {
    // Built anew for each case, with its own runtime, so the second case starts at full volume
    // with no loops counted.
    LoopingMusic music(c.useMixer);
    auto volume = [&] { return c.useMixer ? music.MixerVolume() : music.source->Source()->Volume(); };
    // 40 frames are 0.4 s, short of the first loop at 0.5 s.
    music.rt.StepFrames(40, 0.01);
    EXPECT_FLOAT_EQ(volume(), 1.0f) << "no loop yet";
    const float expected[] = {2.0f / 3.0f, 1.0f / 3.0f, c.last};
    for (int loop = 0; loop < 3; ++loop) {
      // The checks fall at 0.9, 1.4 and 1.9 s. The loops come at 0.5, 1.0 and 1.5 s and their 0.2
      // s fades end at 0.7, 1.2 and 1.7 s, so no check lands inside a fade.
      music.rt.StepFrames(50, 0.01);  // one more loop and its whole fade
      EXPECT_NEAR(volume(), expected[loop], 1e-4f) << "mixer " << c.useMixer << " loop " << loop + 1;
      EXPECT_FLOAT_EQ(music.fade->_nbLoop, static_cast<float>(loop + 1));
    }
    if (c.useMixer) {
      EXPECT_FLOAT_EQ(*music.source->Mixer()->GetFloat("AmbianceVolume"), -80.0f);
      EXPECT_FLOAT_EQ(music.source->Source()->Volume(), 1.0f) << "the mixer fades, not the source";
    }
  }
}

TEST(FadeOnLoopTest, AStoppedSourceIsNoLoop) {
  LoopingMusic music(true);
  music.rt.StepFrames(30, 0.01);
  // Stopped at 0.3 s, before the clip has come round once, so whatever the stop does to the source
  // must not be counted as a loop.
  music.source->Source()->Stop();
  music.rt.StepFrames(5, 0.01);
  EXPECT_FLOAT_EQ(music.fade->_nbLoop, 0.0f);
}

}  // namespace
