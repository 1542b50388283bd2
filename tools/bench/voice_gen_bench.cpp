// voice_gen_bench: what the spoken voices add to a build. voice_gen (tools/voice_gen) is run, as
// the build runs it, on the shipped voice texts (content/voices) into a folder of its own.
// Depends on the voice_gen executable (its path compiled in), espeak-ng and Google Benchmark.
//
//   BM_FullSynthesis     one iteration speaks every line from an empty cache ("lines": how many).
//   BM_NoChangeRebuild   one iteration runs voice_gen over a full cache: it speaks nothing, only
//                        reads the texts and the index and checks the clips are there. (A build
//                        without changes does not even start it: its inputs are unchanged.)
//
//   voice_gen_bench [benchmark options]

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::temp_directory_path() / ("voice_gen_bench." + std::to_string(getpid()));

// Runs voice_gen on the shipped texts into `generated`, its summary line silenced; true on success.
bool RunVoiceGen(const fs::path& generated) {
  std::vector<std::string> args = {SAFARI_VOICE_GEN, generated.string(), std::string(SAFARI_CONTENT_DIR) + "/voices"};
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  return rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

size_t SpokenLines(const fs::path& generated) {
  size_t n = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(generated / "voices", ec)) n += entry.path().extension() == ".wav";
  return n;
}

void BM_FullSynthesis(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::error_code ec;
    fs::remove_all(kFolder, ec);
    state.ResumeTiming();
    if (!RunVoiceGen(kFolder)) state.SkipWithError("voice_gen failed");
  }
  state.counters["lines"] = static_cast<double>(SpokenLines(kFolder));
}
BENCHMARK(BM_FullSynthesis)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_NoChangeRebuild(benchmark::State& state) {
  if (SpokenLines(kFolder) == 0 && !RunVoiceGen(kFolder)) state.SkipWithError("voice_gen failed");
  for (auto _ : state)
    if (!RunVoiceGen(kFolder)) state.SkipWithError("voice_gen failed");
  state.counters["lines"] = static_cast<double>(SpokenLines(kFolder));
  std::error_code ec;
  fs::remove_all(kFolder, ec);
}
BENCHMARK(BM_NoChangeRebuild)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
