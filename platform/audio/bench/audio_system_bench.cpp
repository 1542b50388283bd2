// Per-frame cost of the headless audio backend: Advance with 40 playing sources, with the mix
// off (what the game pays on a headless run) and on at 48 kHz (what a window backend would pay).
// Every source loops, so all 40 play for the whole run.

#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/audio_system.h"

namespace {

constexpr int kSources = 40;
constexpr double kFrame = 1.0 / 60.0;

void Populate(plat::AudioSystem& system) {
  plat::AudioMixer& mixer = system.Mixer();
  const plat::MixerGroupId groups[] = {mixer.FindGroup("Other"), mixer.FindGroup("Voice"),
                                       mixer.FindGroup("Ambiance"), mixer.FindGroup("AmbianceMenu")};
  std::vector<int16_t> samples(44100 * 3);
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<int16_t>(static_cast<int>((i * 37) % 2000) - 1000);
  auto clip = plat::AudioClip::FromInt16("bench", 44100, 1, std::move(samples));
  for (int i = 0; i < kSources; ++i) {
    plat::AudioSource& source = system.CreateSource();
    source.SetClip(clip);
    source.SetLoop(true);
    source.SetPitch(0.7f + 0.02f * static_cast<float>(i));
    source.SetPanStereo(static_cast<float>(i % 3) - 1.0f);
    source.SetOutputGroup(groups[i % 4]);
    source.Play();
  }
}

void BM_AdvanceHeadless(benchmark::State& state) {
  plat::AudioSystem system;
  Populate(system);
  for (auto _ : state) {
    system.Advance(kFrame);
    benchmark::DoNotOptimize(system.Now());
  }
  state.counters["playing"] = system.PlayingSourceCount();
}
BENCHMARK(BM_AdvanceHeadless);

void BM_AdvanceMixed(benchmark::State& state) {
  plat::AudioSystem system;
  Populate(system);
  system.EnableMix(48000);
  std::vector<float> out(48000 / 30 * 2);
  for (auto _ : state) {
    system.Advance(kFrame);
    benchmark::DoNotOptimize(system.ReadMix(out));
  }
  state.counters["playing"] = system.PlayingSourceCount();
}
BENCHMARK(BM_AdvanceMixed);

}  // namespace

BENCHMARK_MAIN();
