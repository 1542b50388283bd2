// The game's executable: starts the application as the platform does and drives its frames, in
// a window when a display is there (until the window is closed) or headless: 60 frames per
// second of simulated time until the main menu is open (or the frame limit), then on until the
// start-up's online exchanges have finished or timed out, whose results it prints. The log is
// printed as it goes.
//
//   safari [--data DIR] [--content DIR] [--frames N] [--headless | --window] [--screenshot FILE]
//
// --frames N limits the frames (to the main menu, and in a window in all); --screenshot FILE
// writes the screen as the main menu first shows it (read back from the window, or drawn
// headless) as a PNG file, then quits.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/app_boot.h"
#include "app/app_loop.h"
#include "frame/core/game_state_manager.h"
#include "frame/core/singleton.h"
#include "frame/scenes/loading_screen.h"
#include "frame/scenes/scene_transition.h"
#include "platform/desktop/frame_loop.h"
#include "platform/image/image_file.h"
#include "platform/net/http.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "profiles/preferences_manager.h"
#include "services/gate/parental_control_manager_base.h"
#include "services/zub_ads_manager.h"

namespace {

std::string DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/orvane-safari-dino";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/orvane-safari-dino";
  return (std::filesystem::temp_directory_path() / "orvane-safari-dino").string();
}

int Usage() {
  std::cerr << "usage: safari [--data DIR] [--content DIR] [--frames N] [--headless | --window] [--screenshot FILE]\n";
  return 2;
}

// The main menu laid out and shown: the loading screen has faded out over it.
bool MainMenuOpen(plat::Runtime& runtime) {
  plat::Scene* active = runtime.Scenes().ActiveScene();
  return active && active->Path() == SceneTransition::MainScenePath && GameStateManager::IsInstanceLive() &&
         GameStateManager::Instance()->isNextSceneReady &&
         (!LoadingScreen::IsInstanceExist() || LoadingScreen::Instance()->CanQuitNow());
}

// What went wrong with the online parameters, as the request logged it ("" while nothing did).
std::string g_onlineParamsError;

// Headless, after the main menu: frames go on (at the pace the network answers) until no request
// of the start-up is in flight, at most a little longer than the requests' own time limit.
void WaitForOnlineExchanges(plat::FrameLoop& loop, plat::Runtime& runtime) {
  plat::HttpClient* client = plat::Http::Client();
  if (!client) return;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(40);
  while (client->ActiveCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    client->WaitForActivity(20);
    if (!loop.RunFrame(runtime)) return;
  }
  if (client->ActiveCount() > 0) plat::Log::Warning("Attention: des échanges en ligne n'ont pas fini à temps");
  // The routines that waited on the last replies resume in the next frames.
  for (int i = 0; i < 3 && loop.RunFrame(runtime); ++i) {
  }
}

void PrintOnlineResults() {
  std::string text = "Échanges en ligne terminés : paramètres en ligne ";
  text += g_onlineParamsError.empty() ? "reçus" : "non reçus (" + g_onlineParamsError + ")";
  text += ", idNews " + std::to_string(PreferencesManagerBase::GetIdNews());
  text += " (dernière vue " + std::to_string(PreferencesManagerBase::GetLastIdNews()) + ")";
  text += ", jeux dans le store : animal " + std::to_string(plat::PlayerPrefs::GetInt("isGameAnimalAvailable", 0));
  text += ", dino " + std::to_string(plat::PlayerPrefs::GetInt("isGameDinoAvailable", 0));
  text += ", conte " + std::to_string(plat::PlayerPrefs::GetInt("isGameConteAvailable", 0));
  text += ", pet " + std::to_string(plat::PlayerPrefs::GetInt("isGamePetAvailable", 0));
  const size_t ads = ZubAdsManager::IsInstanceLive() ? ZubAdsManager::Instance()->GetZubAds().size() : 0;
  text += ", publicités maison " + std::to_string(ads);
  plat::Log::Info(text);
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataPath = DefaultDataPath();
  long frameLimit = 3600;
  bool isFrameLimitGiven = false;
  std::string screenshotPath;
  plat::FrameLoopOptions options;
  options.window.title = "Photo safari : dinosaures";
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (arg == "--data") {
      const char* v = value();
      if (!v) return Usage();
      dataPath = v;
    } else if (arg == "--content") {
      const char* v = value();
      if (!v) return Usage();
      plat::Paths::SetContentPath(v);
    } else if (arg == "--frames") {
      const char* v = value();
      if (!v) return Usage();
      frameLimit = std::strtol(v, nullptr, 10);
      if (frameLimit <= 0) return Usage();
      isFrameLimitGiven = true;
    } else if (arg == "--headless") {
      if (options.display == plat::DisplayMode::Window) return Usage();
      options.display = plat::DisplayMode::Headless;
    } else if (arg == "--window") {
      if (options.display == plat::DisplayMode::Headless) return Usage();
      options.display = plat::DisplayMode::Window;
    } else if (arg == "--screenshot") {
      const char* v = value();
      if (!v || !*v) return Usage();
      screenshotPath = v;
    } else {
      return Usage();
    }
  }

  std::error_code ec;
  std::filesystem::create_directories(dataPath, ec);
  plat::Paths::SetPersistentDataPath(dataPath);
  plat::Log::AddSink([](const plat::LogLine& line) {
    const char* prefix = line.level == plat::LogLevel::Info ? "" : (line.level == plat::LogLevel::Warning ? "[warning] " : "[error] ");
    std::cout << "[frame " << (plat::Runtime::HasCurrent() ? plat::Time::FrameCount() : 0) << "] " << prefix << line.text
              << std::endl;
    static const std::string kParamsError = "CheckParamsOnline error: ";
    if (line.text.rfind(kParamsError, 0) == 0) g_onlineParamsError = line.text.substr(kParamsError.size());
  });
  // This desktop runner always shows its log; on a device only debug builds do.
  PreferencesManagerBase::logOnlyInDebugBuild = false;

  // A screenshot is of one frame of the game's own time: the window then steps 1/60 s a frame
  // as the headless run does, so a slow machine shows the same picture, only later.
  if (!screenshotPath.empty()) options.fixedDeltaTime = 1.0 / 60.0;
  // The window comes first: the screen the game starts with is the window's.
  plat::FrameLoop loop(options);
  if (!loop.IsOpen()) {
    std::cerr << "Erreur: --window : " << loop.Error() << "; sans écran, lancer avec --headless" << std::endl;
    return 1;
  }
  plat::Log::Info("Données : " + dataPath);

  int status = 0;
  {
    plat::Runtime runtime;
    // The parental gate's questions differ from one start to the next, so they cannot be learnt.
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    ParentalControlManagerBase::SeedQuestions(static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
    BootApplication(runtime);
    ConnectApplicationPaths(loop, runtime);
    const long frames = loop.Run(runtime, [&] { return MainMenuOpen(runtime); }, frameLimit);
    if (MainMenuOpen(runtime)) {
      plat::Log::Info("Menu principal ouvert après " + std::to_string(frames) + " images");
      if (!screenshotPath.empty()) {
        if (plat::ImageFile::SavePng(loop.Capture(), screenshotPath)) {
          plat::Log::Info("Capture de l'écran : " + screenshotPath);
        } else {
          plat::Log::Error("Erreur: la capture de l'écran n'a pas pu être écrite : " + screenshotPath);
          status = 1;
        }
      } else if (loop.IsWindowed()) {
        // The child plays until the window is closed.
        loop.Run(runtime, nullptr, isFrameLimitGiven ? frameLimit - frames : -1);
      } else {
        WaitForOnlineExchanges(loop, runtime);
        PrintOnlineResults();
      }
    } else if (loop.IsClosed()) {
      plat::Log::Info("Fenêtre fermée après " + std::to_string(frames) + " images");
    } else {
      plat::Log::Error("Erreur: le menu principal n'est pas ouvert après " + std::to_string(frames) + " images");
      status = 1;
    }
    // The same save as closing the window, when the run ended otherwise.
    if (!loop.IsClosed()) loop.Close();
  }
  plat::PlayerPrefs::Save();
  return status;
}
