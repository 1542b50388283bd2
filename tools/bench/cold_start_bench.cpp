// cold_start_bench: how long the application takes from its start to the main menu ready
// (the menu laid out, the loading screen gone), and how much memory it takes getting there.
// Depends on the composition root (the application booted as the executable boots it), the
// local content server (tests/support/content_server_process.h) and Google Benchmark.
//
// A start: a fresh runtime booted on a data folder that a first, untimed start has prepared (its
// profile saved, the instruction language's pack downloaded and cached), so that the timed start
// downloads nothing; the online exchanges go to the local content server. Headless, 60 frames a
// simulated second, as the headless executable runs.
//
//   BM_ColdStartToMainMenu  one iteration is one start; its wall time, the frames it took
//                           ("frames"), the simulated seconds ("game_s") and the peak resident
//                           memory of the process during the start ("peak_rss_MiB": VmHWM, reset
//                           before each start through /proc/self/clear_refs; where that is
//                           refused, the process's peak from getrusage).
//
//   cold_start_bench [benchmark options]

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <string>

#include "app/app_boot.h"
#include "frame/core/game_state_manager.h"
#include "frame/scenes/loading_screen.h"
#include "frame/scenes/scene_transition.h"
#include "platform/net/http.h"
#include "platform/net/http_client.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "profiles/preferences_manager.h"
#include "services/ads_manager.h"
#include "tests/support/content_server_process.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kMaxFrames = 60 * 60;

std::filesystem::path g_data;
std::unique_ptr<testsupport::ContentServerProcess> g_server;

// VmHWM of this process in kB, 0 when unreadable.
long PeakResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
  return 0;
}

bool ResetPeakResident() {
  std::ofstream refs("/proc/self/clear_refs");
  refs << "5";
  return static_cast<bool>(refs);
}

bool IsMenuReady(plat::Runtime& runtime) {
  plat::Scene* active = runtime.Scenes().ActiveScene();
  return active != nullptr && active->Path() == SceneTransition::MainScenePath &&
         GameStateManager::IsInstanceLive() && GameStateManager::Instance()->isNextSceneReady &&
         LoadingScreen::IsInstanceExist() && LoadingScreen::Instance()->CanQuitNow();
}

// One start of the application up to the main menu ready; the frames it took, -1 when it never
// got there.
int StartToMenu() {
  plat::Runtime runtime;
  BootApplication(runtime);
  for (int frame = 1; frame <= kMaxFrames; ++frame) {
    if (plat::HttpClient* client = plat::Http::Client()) client->WaitForActivity(0);
    runtime.Step(kFrame);
    if (IsMenuReady(runtime)) return frame;
  }
  return -1;
}

void Prepare() {
  g_data = std::filesystem::temp_directory_path() / ("cold_start_bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(g_data);
  std::filesystem::create_directories(g_data);
  plat::Paths::SetPersistentDataPath(g_data.string());
  plat::PlayerPrefs::SetStoragePath((g_data / "preferences.json").string());
  g_server = std::make_unique<testsupport::ContentServerProcess>();
  if (g_server->Ok()) {
    PreferencesManager::domainURL = g_server->BaseUrl();
    PreferencesManager::localDomainURL = g_server->BaseUrl();
    AdsManager::urlsForNetworkTests = {g_server->BaseUrl() + "/pages/help.html"};
  } else {
    AdsManager::urlsForNetworkTests = {"http://127.0.0.1:9/pages/help.html"};
    std::cerr << "cold_start_bench: the local content server did not start\n";
  }
  plat::Log::SetEnabled(false);
  // The first start makes the profile and caches the language pack; it is not measured.
  if (StartToMenu() < 0) std::cerr << "cold_start_bench: the first start never reached the main menu\n";
}

void BM_ColdStartToMainMenu(benchmark::State& state) {
  int frames = 0;
  long peakKb = 0;
  bool isPeakReset = true;
  for (auto _ : state) {
    isPeakReset = ResetPeakResident() && isPeakReset;
    frames = StartToMenu();
    peakKb = std::max(peakKb, PeakResidentKb());
    if (frames < 0) {
      state.SkipWithError("the main menu never became ready");
      break;
    }
  }
  if (!isPeakReset) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    peakKb = usage.ru_maxrss;
  }
  state.counters["frames"] = frames;
  state.counters["game_s"] = frames * kFrame;
  state.counters["peak_rss_MiB"] = static_cast<double>(peakKb) / 1024.0;
}
BENCHMARK(BM_ColdStartToMainMenu)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Prepare();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  g_server.reset();
  std::error_code ec;
  std::filesystem::remove_all(g_data, ec);
  return 0;
}
