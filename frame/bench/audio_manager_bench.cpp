// Per-frame cost of the audio manager on the headless backend: one runtime frame with 40
// looped sounds playing from the pool (half following a moving object, a quarter fading out
// and replaced as they end), and the cost of starting and stopping 40 sounds by name.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "frame/audio/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/runtime/object.h"
#include "platform/runtime/runtime.h"

namespace {

constexpr int kSounds = 40;
constexpr double kFrame = 1.0 / 60.0;

struct Scene {
  plat::Runtime rt;
  AudioManager* manager = nullptr;
  std::vector<plat::Object*> animals;
  std::vector<plat::AudioClipPtr> clips;

  Scene() {
    plat::Object* object = plat::Object::Create("AudioManager");
    object->DontDestroyOnLoad();
    manager = object->AddComponent<AudioManager>();
    for (int i = 0; i < kSounds; ++i) {
      clips.push_back(plat::AudioClip::Silent("sound" + std::to_string(i), 24000, 1, 24000 * 3));
      animals.push_back(plat::Object::Create("Animal" + std::to_string(i)));
    }
    rt.Step(kFrame);
  }
  void PlayAll() {
    for (int i = 0; i < kSounds; ++i)
      AudioManager::PlaySound(clips[i], i % 2 == 0 ? &animals[i]->GetTransform() : nullptr,
                              AudioProperties(0.8f, 1.0f, 0.0f), true,
                              static_cast<AudioManagerMixerGroup>(i % 4));
  }
};

void BM_FrameWithFortyPlayingSounds(benchmark::State& state) {
  Scene scene;
  scene.PlayAll();
  int frame = 0;
  for (auto _ : state) {
    for (int i = 0; i < kSounds; i += 2)
      scene.animals[i]->GetTransform().SetPosition({static_cast<float>(frame % 500), 0, 0});
    // Every second a quarter of the sounds fade out and are played again.
    if (++frame % 60 == 0)
      for (int i = 0; i < kSounds; i += 4) {
        AudioManager::StopAddressableSoundFromString(scene.clips[i]->Name(), true, 30.0f);
        AudioManager::PlaySound(scene.clips[i], nullptr, std::nullopt, true);
      }
    scene.rt.Step(kFrame);
  }
  state.counters["pool"] = static_cast<double>(scene.manager->Pool().size());
}
BENCHMARK(BM_FrameWithFortyPlayingSounds);

void BM_StartAndStopFortySounds(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.PlayAll();
    for (int i = 0; i < kSounds; ++i) AudioManager::StopAddressableSoundFromString(scene.clips[i]->Name());
    scene.rt.Step(kFrame);  // the routines see their sounds ended and free the sources
  }
}
BENCHMARK(BM_StartAndStopFortySounds);

}  // namespace

BENCHMARK_MAIN();
