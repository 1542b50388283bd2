// The game's executable: starts the application as the platform does, runs headless frames at
// 60 per second of simulated time until the main menu is open (or the frame limit), printing
// the log as it goes.
//
//   safari [--data DIR] [--content DIR] [--frames N]

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "frame/app_boot.h"
#include "frame/game_state_manager.h"
#include "frame/scene_transition.h"
#include "frame/singleton.h"
#include "profiles/preferences_manager.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/runtime.h"

namespace {

std::string DefaultDataPath() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/orvane-safari-dino";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/orvane-safari-dino";
  return (std::filesystem::temp_directory_path() / "orvane-safari-dino").string();
}

int Usage() {
  std::cerr << "usage: safari [--data DIR] [--content DIR] [--frames N]\n";
  return 2;
}

bool MainMenuOpen(plat::Runtime& runtime) {
  plat::Scene* active = runtime.Scenes().ActiveScene();
  return active && active->Path() == SceneTransition::MainScenePath && GameStateManager::IsInstanceLive() &&
         GameStateManager::Instance()->isNextSceneReady;
}

}  // namespace

int main(int argc, char** argv) {
  std::string dataPath = DefaultDataPath();
  long frameLimit = 3600;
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
  });
  plat::Log::Info("Données : " + dataPath);
  // This desktop runner always shows its log; on a device only debug builds do.
  PreferencesManagerBase::logOnlyInDebugBuild = false;

  int status = 0;
  {
    plat::Runtime runtime;
    BootApplication(runtime);
    long frame = 0;
    while (frame < frameLimit && !MainMenuOpen(runtime)) {
      runtime.Step(1.0 / 60.0);
      ++frame;
    }
    if (MainMenuOpen(runtime)) {
      plat::Log::Info("Menu principal ouvert après " + std::to_string(frame) + " images");
    } else {
      plat::Log::Error("Erreur: le menu principal n'est pas ouvert après " + std::to_string(frame) + " images");
      status = 1;
    }
    runtime.Quit();
    plat::PlayerPrefs::Save();
  }
  return status;
}
