// Decoding the generated 1920 x 1080 clip (MPEG-4 part 2, 100 pictures) into a render target of
// the same size, every picture converted, beside the `ffmpeg` command line decoding the same
// file to null in the same run (`-threads 1 -benchmark`, its own measure of the decoding loop):
// once as it decodes (YUV, no conversion) and once converting every picture to RGBA
// (`-pix_fmt rgba`, the same work as ours), with the ratio to the converting peer at the end.
//
// Everything runs pinned to one core: this process, and the ffmpeg it starts (spawned
// directly, no shell; it inherits the affinity). Depends on VideoDecoder and Google Benchmark.

#include <benchmark/benchmark.h>
#include <sched.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/render/render_target.h"
#include "platform/runtime/child_process.h"
#include "platform/video/video_decoder.h"

namespace {

const std::string kClip = std::string(SAFARI_GENERATED_DIR) + "/videos/bench_1920x1080.mp4";

double g_oursFps = 0;
double g_ffmpegFps = 0;  // converting to RGBA

void PinToOneCore() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof(set), &set) != 0) return;
  for (int c = 0; c < CPU_SETSIZE; ++c)
    if (CPU_ISSET(c, &set)) {
      CPU_ZERO(&set);
      CPU_SET(c, &set);
      sched_setaffinity(0, sizeof(set), &set);
      return;
    }
}

void BM_OursDecodeIntoRenderTarget(benchmark::State& state) {
  // Arg 1: every picture converted into the target (the player's work); 0: decoding alone.
  const bool isConverting = state.range(0) != 0;
  plat::RenderTarget target(1920, 1080);
  int64_t frames = 0;
  for (auto _ : state) {
    // The opening (probing the stream) is left out, as ffmpeg's -benchmark leaves it out.
    state.PauseTiming();
    plat::VideoDecoder decoder;
    decoder.SetThreadCount(1);
    const bool isOpen = decoder.Open(kClip);
    state.ResumeTiming();
    if (!isOpen) {
      state.SkipWithError("the benchmark clip cannot be opened (build safari_world_videos)");
      return;
    }
    // As the player does: each picture written into the target while it is decoded.
    if (isConverting) decoder.ConvertWhileDecoding(&target, plat::VideoAspectRatio::FitVertically);
    while (decoder.DecodeNext()) {
      if (isConverting) decoder.ConvertInto(target, plat::VideoAspectRatio::FitVertically);
      ++frames;
    }
    benchmark::DoNotOptimize(target.Row(0));
  }
  state.SetItemsProcessed(frames);
  state.counters["fps"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_OursDecodeIntoRenderTarget)->ArgNames({"convert"})->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Runs ffmpeg once; its "bench: ... rtime=<s>s" line gives the decoding loop's wall time.
double RunFfmpegOnce(bool isRgba, std::string* why) {
  const std::string ffmpeg = SAFARI_FFMPEG;
  if (ffmpeg.empty() || ffmpeg.find("NOTFOUND") != std::string::npos) {
    *why = "ffmpeg is not installed (Debian package ffmpeg)";
    return 0;
  }
  std::vector<std::string> command = {ffmpeg, "-nostdin", "-hide_banner", "-nostats", "-benchmark",
                                      "-threads", "1", "-i", kClip};
  if (isRgba) command.insert(command.end(), {"-pix_fmt", "rgba"});
  command.insert(command.end(), {"-f", "null", "-"});
  const plat::ChildProcessResult run = plat::ChildProcess::Run(command, true);
  if (!run.isStarted) {
    *why = "ffmpeg could not be started";
    return 0;
  }
  const std::string& output = run.output;
  const size_t at = output.find("rtime=");
  if (run.exitCode != 0 || at == std::string::npos) {
    *why = "ffmpeg gave no figure: " + output;
    return 0;
  }
  return std::atof(output.c_str() + at + 6);
}

void BM_FfmpegDecodeToNull(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    std::string why;
    const double run = RunFfmpegOnce(state.range(0) != 0, &why);
    if (run <= 0) {
      state.SkipWithError(why.c_str());
      return;
    }
    seconds += run;
    state.SetIterationTime(run);
  }
  const double frames = 100.0 * static_cast<double>(state.iterations());
  state.SetItemsProcessed(static_cast<int64_t>(frames));
  state.counters["fps"] = frames / seconds;
  if (state.range(0) != 0) g_ffmpegFps = frames / seconds;
}
BENCHMARK(BM_FfmpegDecodeToNull)->ArgNames({"rgba"})->Arg(0)->Arg(1)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

// Prints as usual and keeps our frames per second for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_name.function_name == "BM_OursDecodeIntoRenderTarget" && run.run_name.args == "convert:1" &&
          run.iterations > 0) {
        auto it = run.counters.find("fps");
        if (it != run.counters.end()) g_oursFps = it->second;
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
};

}  // namespace

int main(int argc, char** argv) {
  PinToOneCore();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  if (g_oursFps > 0 && g_ffmpegFps > 0) {
    std::printf("\n1920 x 1080 MPEG-4, one core: ours %.1f fps into the render target | ffmpeg -pix_fmt rgba to null %.1f fps | "
                "ffmpeg / ours = %.2fx (goal: at most 1.30x)\n",
                g_oursFps, g_ffmpegFps, g_ffmpegFps / g_oursFps);
  }
  benchmark::Shutdown();
  return 0;
}
