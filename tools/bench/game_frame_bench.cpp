// game_frame_bench: what a frame of the game's own logic costs while a child plays a mission, and
// how much memory a mission takes. Depends on the composition root (the application booted as
// the executable boots it), the player's Child (tools/play, which plays through injected touches
// only) and Google Benchmark.
//
// A mission: the application on a fresh data folder, offline (the requests go to a closed local
// port and fail at once), headless at 60 frames a simulated second, the child picking the world
// "dino" in the main menu's carousel (its content pack answered in the process) until its
// scenario dino_world1 comes up and playing it up to the step Photo, as
// `play --scenario dino_world1 --server none` does.
//
//   BM_MissionPeakMemory  one whole mission; the peak resident memory it reached (VmHWM, reset
//                         before the mission through /proc/self/clear_refs; where that is
//                         refused, the process's peak from getrusage) and the memory at its start.
//   BM_MissionsOnOneProfile  20 whole missions of dino_world1 up to "Finish" in a row on one
//                         data folder (one profile), each on a freshly booted application; the
//                         peak resident memory of each mission is printed as it ends, with the
//                         resident memory and the heap's use after it (in use, free inside the
//                         heap, mapped on their own); the first's, the last's and the highest
//                         peak are counters.
//   BM_SearchFrame        one iteration is one frame in the search steps (SearchZone1,
//                         SearchZone12, SearchZone123) of dino_world1 with the world built: only
//                         the runtime's Step is timed (nothing is rendered headless), never the
//                         child's looking; a mission that ends makes way for a fresh one. The
//                         median, 99th percentile and longest frame are counters (microseconds).
//   BM_DrawnFrame/level:N one iteration is one frame of those search steps as the frame loop runs
//                         it and the screen drawn, at the quality ladder's lowest (0) or highest
//                         level, held there (the automatic controller off): the step, the
//                         screen at the level's resolution and rendering quality, both timed.
//                         Counters: the median frame, the median of its drawing (microseconds)
//                         and the width the screen was drawn at. Run side by side, they give
//                         what stepping a slow machine down saves.
//
//   game_frame_bench [benchmark options]

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "app/app_boot.h"
#include "common/current_game_step.h"
#include "frame/core/game_state_manager.h"
#include "game/zone_manager.h"
#include "platform/assets/assets.h"
#include "platform/assets/in_process_pack_fetcher.h"
#include "platform/desktop/frame_loop.h"
#include "platform/desktop/screen_renderer.h"
#include "platform/render/render_target.h"
#include "platform/runtime/log.h"
#include "platform/runtime/object.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/screen.h"
#include "profiles/preferences_manager.h"
#include "profiles/settings_manager.h"
#include "services/ads_manager.h"
#include "tools/play/child.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kScenario = "dino_world1";
// A closed local port: the game's requests fail at once, the same on every machine.
constexpr const char* kOfflineServer = "http://127.0.0.1:9";
// The one error line an offline mission expects: the online parameters cannot be fetched.
constexpr const char* kOfflineErrorPrefix = "CheckParamsOnline error: ";

// Where the missions' data folders go; removed at the end.
std::filesystem::path g_dataRoot;
int g_missions = 0;

// Swallows what the child says as it plays, so that the benchmark's own report stays readable.
class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// The set-up a mission needs before its runtime exists: a fresh data folder, offline addresses,
// the same random seed as the player's default.
// A named folder is kept as it is (the same profile again).
struct MissionFolder {
  explicit MissionFolder(const std::string& name = {}) {
    const std::filesystem::path data =
        g_dataRoot / (name.empty() ? "mission-" + std::to_string(++g_missions) : name);
    std::error_code ec;
    if (name.empty()) std::filesystem::remove_all(data, ec);
    std::filesystem::create_directories(data, ec);
    plat::Paths::SetPersistentDataPath(data.string());
    plat::PlayerPrefs::SetStoragePath((data / "preferences.json").string());
    PreferencesManager::domainURL = kOfflineServer;
    PreferencesManager::localDomainURL = kOfflineServer;
    AdsManager::urlsForNetworkTests = {std::string(kOfflineServer) + "/pages/help.html"};
    PreferencesManagerBase::logOnlyInDebugBuild = false;  // the child hears the steps in the log
    plat::Random::InitState(1);
  }
};

plat::FrameLoopOptions HeadlessLoop() {
  plat::FrameLoopOptions options;
  options.display = plat::DisplayMode::Headless;
  options.fixedDeltaTime = kFrame;
  return options;
}

class Mission {
 public:
  explicit Mission(const std::string& untilStep = "Photo", const std::string& folder = {})
      : _folder(folder), _child(_runtime, PlayGoal{"dino", kScenario, untilStep}) {
    _sink = plat::Log::AddSink([this](const plat::LogLine& line) {
      if (line.level == plat::LogLevel::Error && line.text.rfind(kOfflineErrorPrefix, 0) == 0) return;
      _child.OnLogLine(line);
    });
    BootApplication(_runtime);
    // Offline, the content packs (the language's, then the world's) answer inside the process
    // from the content server's folder, as a local server would.
    auto packs = std::make_shared<plat::InProcessPackFetcher>(1);
    packs->ServeFolder(PreferencesManagerBase::GetContentServerRoot(), plat::Paths::ContentPath() + "/server");
    plat::Assets::SetPackFetcher(packs);
  }
  ~Mission() { plat::Log::RemoveSink(_sink); }
  Mission(const Mission&) = delete;
  Mission& operator=(const Mission&) = delete;

  bool IsOver() const { return _child.IsDone() || _child.IsFailed(); }
  bool IsFailed() const { return _child.IsFailed(); }
  const std::string& Reason() const { return _child.Reason(); }

  // One frame as the player plays it: the child looks and gestures, then the runtime steps.
  // Returns the seconds the step alone took.
  double Frame() {
    std::streambuf* shown = std::cout.rdbuf(&_quiet);
    _child.Frame();
    std::cout.rdbuf(shown);
    const auto start = std::chrono::steady_clock::now();
    _runtime.Step(kFrame);
    const auto end = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(end - start).count();
  }

  // One frame as the frame loop runs it headless (the step, the screen following the quality
  // settings' resolution), then the screen drawn into `screen`. Returns the seconds of the
  // whole and of the drawing.
  std::pair<double, double> DrawnFrame(plat::RenderTarget& screen) {
    std::streambuf* shown = std::cout.rdbuf(&_quiet);
    _child.Frame();
    std::cout.rdbuf(shown);
    const auto start = std::chrono::steady_clock::now();
    _loop.RunFrame(_runtime);
    const auto stepped = std::chrono::steady_clock::now();
    plat::ScreenRenderer::Render(screen);
    const auto end = std::chrono::steady_clock::now();
    return {std::chrono::duration<double>(end - start).count(), std::chrono::duration<double>(end - stepped).count()};
  }

  // Holds the quality ladder at `level` (below 0: the highest): the controller off, the level
  // applied. False without a quality manager or a ladder.
  bool HoldQualityLevel(int level) {
    std::vector<SettingsManager*> managers = _runtime.FindObjectsOfType<SettingsManager>();
    if (managers.empty() || managers.front()->autoSettingsDefinitions.empty()) return false;
    SettingsManager& quality = *managers.front();
    const int top = static_cast<int>(quality.autoSettingsDefinitions.size()) - 1;
    quality._isAutoFPSBackup = false;
    quality._isAudoUpdateFPS = false;
    quality.currentSettings = level < 0 || level > top ? top : level;
    quality.SetQualityLevel(quality.autoSettingsDefinitions[static_cast<size_t>(quality.currentSettings)].get());
    return true;
  }

  // In a search step of dino_world1, its world built.
  bool IsSearching() {
    if (!GameStateManager::IsInstanceLive()) return false;
    const CurrentGameStep step = GameStateManager::Instance()->currentGameStep;
    if (step != CurrentGameStep::SearchZone1 && step != CurrentGameStep::SearchZone12 &&
        step != CurrentGameStep::SearchZone123)
      return false;
    std::vector<ZoneManager*> zones = _runtime.FindObjectsOfType<ZoneManager>();
    plat::Object* world = zones.empty() ? nullptr : zones.front()->GetWorldGO();
    return world != nullptr && world->Name() == kScenario;
  }

 private:
  MissionFolder _folder;
  plat::Runtime _runtime;
  plat::FrameLoop _loop{HeadlessLoop()};
  Child _child;
  NullBuffer _quiet;
  int _sink = 0;
};

// Resident memory figures of this process, in MiB, from /proc/self/status ("VmRSS", "VmHWM").
double StatusMiB(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) != 0) continue;
    return std::stod(line.substr(field.size() + 1)) / 1024.0;  // kB
  }
  return 0;
}

// Starts the peak resident memory afresh from the current figure; false where refused.
bool ResetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

double ProcessPeakMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kB
}

void BM_MissionPeakMemory(benchmark::State& state) {
  for (auto _ : state) {
    const bool isReset = ResetPeakMemory();
    const double atStart = StatusMiB("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    long frames = 0;
    auto mission = std::make_unique<Mission>();
    while (!mission->IsOver()) {
      mission->Frame();
      ++frames;
    }
    const double peak = isReset ? StatusMiB("VmHWM") : ProcessPeakMiB();
    const auto end = std::chrono::steady_clock::now();
    if (mission->IsFailed()) {
      state.SkipWithError(("the mission failed: " + mission->Reason()).c_str());
      break;
    }
    mission.reset();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    state.counters["peak_rss_MiB"] = peak;
    state.counters["rss_at_start_MiB"] = atStart;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["peak_since_start"] = isReset ? 1 : 0;
  }
}
BENCHMARK(BM_MissionPeakMemory)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_MissionsOnOneProfile(benchmark::State& state) {
  constexpr int kMissions = 20;
  for (auto _ : state) {
    std::vector<double> peaks;
    for (int i = 0; i < kMissions; ++i) {
      const bool isReset = ResetPeakMemory();
      auto mission = std::make_unique<Mission>("Finish", "one-profile");
      while (!mission->IsOver()) mission->Frame();
      const double peak = isReset ? StatusMiB("VmHWM") : ProcessPeakMiB();
      if (mission->IsFailed()) {
        state.SkipWithError(("mission " + std::to_string(i + 1) + " failed: " + mission->Reason()).c_str());
        return;
      }
      mission.reset();
      peaks.push_back(peak);
      const struct mallinfo2 heap = mallinfo2();
      std::cout << "mission " << (i + 1) << " of " << kMissions << ": peak " << peak << " MiB"
                << (isReset ? "" : " (the process's peak)") << "; after it: resident " << StatusMiB("VmRSS")
                << " MiB (" << StatusMiB("RssAnon") << " anonymous), heap in use "
                << static_cast<double>(heap.uordblks) / (1 << 20) << " MiB, free in the heap "
                << static_cast<double>(heap.fordblks) / (1 << 20) << " MiB, mapped blocks "
                << static_cast<double>(heap.hblkhd) / (1 << 20) << " MiB" << std::endl;
    }
    state.counters["first_peak_MiB"] = peaks.front();
    state.counters["last_peak_MiB"] = peaks.back();
    state.counters["highest_peak_MiB"] = *std::max_element(peaks.begin(), peaks.end());
  }
}
BENCHMARK(BM_MissionsOnOneProfile)->Iterations(1)->Unit(benchmark::kSecond);

// The mission the search frames come from, carried over between the benchmark's runs.
std::unique_ptr<Mission> g_mission;

void BM_SearchFrame(benchmark::State& state) {
  std::vector<double> seconds;
  for (auto _ : state) {
    // Untimed: the play goes on to its next frame in a search step, in a fresh mission once the
    // last one is over.
    bool isFailed = false;
    while (!g_mission || !g_mission->IsSearching()) {
      if (g_mission && g_mission->IsFailed()) {
        isFailed = true;
        break;
      }
      if (!g_mission || g_mission->IsOver()) {
        g_mission.reset();  // one runtime at a time
        g_mission = std::make_unique<Mission>();
      }
      g_mission->Frame();
    }
    if (isFailed) {
      state.SkipWithError(("the mission failed: " + g_mission->Reason()).c_str());
      break;
    }
    const double step = g_mission->Frame();
    state.SetIterationTime(step);
    seconds.push_back(step);
  }
  if (seconds.empty()) return;
  std::sort(seconds.begin(), seconds.end());
  auto at = [&](double q) { return seconds[std::min(seconds.size() - 1, static_cast<size_t>(q * seconds.size()))] * 1e6; };
  state.counters["median_us"] = at(0.5);
  state.counters["p99_us"] = at(0.99);
  state.counters["max_us"] = seconds.back() * 1e6;
}
BENCHMARK(BM_SearchFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_DrawnFrame(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  std::vector<double> frames, drawing;
  plat::RenderTarget screen;
  for (auto _ : state) {
    bool isFailed = false;
    while (!g_mission || !g_mission->IsSearching()) {
      if (g_mission && g_mission->IsFailed()) {
        isFailed = true;
        break;
      }
      if (!g_mission || g_mission->IsOver()) {
        g_mission.reset();
        g_mission = std::make_unique<Mission>();
      }
      g_mission->Frame();
    }
    if (isFailed) {
      state.SkipWithError(("the mission failed: " + g_mission->Reason()).c_str());
      break;
    }
    if (!g_mission->HoldQualityLevel(level)) {
      state.SkipWithError("no quality ladder");
      break;
    }
    const auto [frame, draw] = g_mission->DrawnFrame(screen);
    state.SetIterationTime(frame);
    frames.push_back(frame);
    drawing.push_back(draw);
  }
  if (frames.empty()) return;
  auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2] * 1e6;
  };
  state.counters["median_us"] = median(frames);
  state.counters["draw_median_us"] = median(drawing);
  state.counters["drawn_width"] = plat::Screen::Width();
}
// The lowest level of the ladder and the highest, side by side.
BENCHMARK(BM_DrawnFrame)->ArgName("level")->Arg(0)->Arg(-1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  g_dataRoot = std::filesystem::temp_directory_path() / ("game_frame_bench-" + std::to_string(::getpid()));
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  g_mission.reset();  // before the statics it uses go
  benchmark::Shutdown();
  std::error_code ec;
  std::filesystem::remove_all(g_dataRoot, ec);
  return 0;
}
