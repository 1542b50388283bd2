// play: plays one scenario of the game from a fresh start the way a child would, through
// injected touches only, and reports whether it got to the wanted step.
//
//   play --scenario dino_world1 --data DIR [--content DIR] [--server local|none|URL]
//        [--difficulty 0|1|2] [--language CODE] [--seed N] [--free] [--until STEP]
//        [--window] [--screenshot FILE] [--record-audio FILE]
//   play --gate --data DIR [--content DIR] [--server local|none|URL] [--seed N] [--window]
//   play --settings [--profiles 2..5] --data DIR [--content DIR] [--server local|none|URL] [--window]
//   play --book photos|cards --scenario NAME --data DIR [options of a scenario]
//   play --album photos|cards|both --scenario NAME --data DIR [options of a scenario]
//   play ... --screens DIR (with a scenario, --album or --settings)
//
// With --gate the play is the gate pass of tools/play/gate_pass.h instead of a scenario, with
// --settings the settings pass of tools/play/settings_pass.h (--profiles: how many profiles it
// makes before its edits, 2 by default); with
// --book the scenario's mission is followed by the book pass of tools/play/book_pass.h, with
// --album by the album pass of tools/play/album_pass.h.
//
// The application starts as the desktop runner starts it, on the same frame loop: headless by
// default (60 frames a simulated second, as fast as the machine goes), or with --window in a
// window a person can watch, where the same fixed 1/60 s steps are paced to real time and the
// application's background and quit paths are connected (closing the window saves, quits and
// ends the play as failed); without a display --window fails at once with the reason. The
// frames and the touches are the same in both, so a play reaches its step at the same frame
// with the same screen. --screenshot FILE writes the screen as it shows when the step is
// reached (read back from the window, or drawn headless) as a PNG file. --record-audio FILE
// records the game's mixed sound from start to end, with the part of each mixer group beside
// it (tools/play/audio_recorder.h). The child then picks
// the scenario's world in the main menu (variations come in rotation, so it quits and picks the
// world again until the scenario comes up), finds each animal the guide asks for (dragging the
// world when it is off screen), taps it, plays its card (the dial through every slot, one
// recording of a name in the play, played and later deleted), closes it; at the photo step it
// opens the camera, frames an animal and takes the photo, and closes the viewer; it taps the
// animals at sunset, and at night lights the lamp and finds the animals the guide asks for (once
// wrongly on purpose); in the puzzle step it takes a photo again and, in the viewer, shakes for a
// jigsaw of every size and solves each; in the quiz step it photographs an animal with a
// question mark and answers the board's questions until the quiz is won; in the video steps it
// taps the cameraman and watches his video, at the finish it hears the goodbye, taps the
// cameramen until the last one opens the tablet, plays a found video from it, and taps the
// replay button; and so on up to the step (by default "Finish": played through to the replay).
// The log is printed as it goes. The content server is, by default, the local one (tools/content_server,
// started for the play on a free port); "none" plays offline, where the failed request for the
// online parameters is expected and its error line does not fail the play (the content packs
// then answer inside the process from the content server's folder); a URL names a server
// already running. Exit status: 0 when the step
// was reached, 1 with the reason when not (a step not reached in time, an error logged), 2 for
// a wrong command line. --seed (1 by default) seeds both the game's random source and the
// parental gate's questions.
//
// Set-up a parent would make in the settings (played by --settings, not by a scenario): the
// language is stored as the app's chosen language before the first start (the fresh profile
// takes it), and the difficulty is written into the fresh profile's save file between a first
// start (which makes the profile; headless even with --window, the window showing only the start
// that plays) and the start that plays.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "app/app_boot.h"
#include "app/app_loop.h"
#include "common/current_game_step.h"
#include "common/world_menu_definition.h"
#include "frame/core/game_state_manager.h"
#include "frame/scenes/scene_transition.h"
#include "menus/world_menu_database.h"
#include "platform/assets/assets.h"
#include "platform/audio/audio.h"
#include "platform/assets/in_process_pack_fetcher.h"
#include "platform/desktop/frame_loop.h"
#include "platform/image/image_file.h"
#include "platform/runtime/file_util.h"
#include "platform/runtime/log.h"
#include "platform/runtime/paths.h"
#include "platform/runtime/player_prefs.h"
#include "platform/runtime/random.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/scene_manager.h"
#include "profiles/preferences_manager.h"
#include "profiles/save_file_format.h"
#include "services/ads_manager.h"
#include "services/gate/parental_control_manager_base.h"
#include "tests/support/content_server_process.h"
#include "tools/play/ads_pass.h"
#include "tools/play/play_to_step.h"
#include "tools/play/audio_recorder.h"
#include "tools/play/child.h"
#include "tools/play/album_pass.h"
#include "tools/play/book_pass.h"
#include "tools/play/gate_pass.h"
#include "tools/play/screen_shots.h"
#include "tools/play/settings_pass.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Frames the first start may take to show the main menu, at the least; the start-up's answers
// from the server (the ad network's start) come in real time, which a loaded machine stretches
// over more frames than an idle one, so it may also take this long in real time.
constexpr long kMenuFrames = 3600;
constexpr auto kMenuRealTime = std::chrono::seconds(60);
// A closed local port: offline, the game's requests fail at once, the same on every machine.
constexpr const char* kOfflineServer = "http://127.0.0.1:9";
// Where the local content server serves the game's pages.
constexpr const char* kLocalServerPath = "/dl/";
// The difficulty a fresh profile is made with (Medium).
constexpr int kFreshProfileDifficulty = 1;

int Usage(const std::string& why) {
  std::cerr << "play: " << why << "\n"
            << "usage: play --scenario NAME --data DIR [--content DIR] [--server local|none|URL]\n"
            << "            [--difficulty 0|1|2] [--language CODE] [--seed N] [--free] [--until STEP]\n"
            << "            [--window] [--screenshot FILE] [--record-audio FILE]\n"
            << "       play --gate --data DIR [--content DIR] [--server local|none|URL] [--seed N] [--window]\n"
            << "       play --settings [--profiles 2..5] --data DIR [--content DIR] [--server local|none|URL]\n"
            << "            [--window]\n"
            << "       play --book photos|cards --scenario NAME --data DIR [options of a scenario]\n"
            << "       play --album photos|cards|both --scenario NAME --data DIR [options of a scenario]\n"
            << "       play ... --screens DIR (with a scenario, --album or --settings)\n";
  return 2;
}

bool MainMenuOpen(plat::Runtime& runtime) {
  plat::Scene* active = runtime.Scenes().ActiveScene();
  return active && active->Path() == SceneTransition::MainScenePath && GameStateManager::IsInstanceLive() &&
         GameStateManager::Instance()->isNextSceneReady;
}

// The world of a scenario name, from the catalogue's scenario addresses ("Worlds/dino/dino_world2").
std::optional<std::string> WorldOfScenario(const std::string& scenario) {
  auto catalogue = WorldMenuDatabase::LoadFile(plat::Paths::ContentPath() + "/catalogue/world_menu_database.json");
  if (!catalogue) return std::nullopt;
  for (const WorldMenuDefinitionRef& entry : catalogue->worldMenus) {
    if (!entry || entry->externalGameID != GameID::None) continue;
    for (const std::string& address : entry->worlds)
      if (address.substr(address.find_last_of('/') + 1) == scenario) return std::string(ToString(entry->gameWorldID));
  }
  return std::nullopt;
}

void PrintLine(const plat::LogLine& line) {
  const char* prefix =
      line.level == plat::LogLevel::Info ? "" : (line.level == plat::LogLevel::Warning ? "[warning] " : "[error] ");
  std::cout << "[frame " << (plat::Runtime::HasCurrent() ? plat::Time::FrameCount() : 0) << "] " << prefix
            << line.text << std::endl;
}

// Offline, the content packs (the language's, the worlds') answer inside the process from the
// content server's folder, as packs installed with the app would.
bool g_isOffline = false;
void AnswerPacksWhenOffline() {
  if (!g_isOffline) return;
  auto packs = std::make_shared<plat::InProcessPackFetcher>(1);
  packs->ServeFolder(PreferencesManagerBase::GetContentServerRoot(), plat::Paths::ContentPath() + "/server");
  plat::Assets::SetPackFetcher(packs);
}

// The first start of the app on the fresh data folder: it makes the profile. False when the
// main menu did not open.
bool FirstStart() {
  plat::Runtime runtime;
  BootApplication(runtime);
  AnswerPacksWhenOffline();
  ConfigureAdsForPlay(g_isOffline, PreferencesManager::domainURL);
  const auto started = std::chrono::steady_clock::now();
  for (long frame = 0; !MainMenuOpen(runtime); ++frame) {
    if (frame >= kMenuFrames && std::chrono::steady_clock::now() - started > kMenuRealTime) break;
    runtime.Step(kFrame);
  }
  const bool open = MainMenuOpen(runtime);
  plat::PlayerPrefs::Save();
  return open;
}

// Writes the difficulty into the active profile's save file.
bool WriteDifficulty(int difficulty) {
  const int user = plat::PlayerPrefs::GetInt("currentUserId", 0);
  const std::string path = plat::Paths::PersistentDataPath() + "/" + PreferencesManagerBase::SaveFileName(user);
  std::optional<std::string> bytes = plat::ReadWholeFile(path);
  if (!bytes) return false;
  std::string error;
  SaveGamePtr record = SaveFileFormat::Read(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), &error);
  if (!record) {
    std::cerr << "play: the profile's save file cannot be read: " << error << "\n";
    return false;
  }
  record->difficultyLevel = static_cast<PreferencesDifficultyLevel>(difficulty);
  const std::vector<std::uint8_t> written = SaveFileFormat::Write(*record);
  if (!plat::WriteFileAtomically(path, std::string(written.begin(), written.end()))) return false;
  // Read back, as the game will read it.
  std::optional<std::string> again = plat::ReadWholeFile(path);
  SaveGamePtr check = again ? SaveFileFormat::Read(std::span(reinterpret_cast<const std::uint8_t*>(again->data()),
                                                             again->size()))
                            : nullptr;
  if (!check || check->difficultyLevel != record->difficultyLevel) return false;
  static const char* const kNames[] = {"Easy", "Medium", "Hard"};
  std::cout << "play: profile " << user << " plays at difficulty " << difficulty << " (" << kNames[difficulty]
            << ")\n";
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::string scenario, dataPath, language, until = "Finish", server = "local";
  int difficulty = -1;
  unsigned long long seed = 1;
  bool isFree = false;
  bool isWindow = false;
  bool isGate = false;
  bool isSettings = false;
  int profiles = 2;
  std::string screenshotPath;
  std::string recordingPath;
  std::string screensPath;
  std::string bookKind;
  std::string albumKind;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) return std::nullopt;
      return std::string(argv[++i]);
    };
    std::optional<std::string> v;
    if (arg == "--free") {
      isFree = true;
      continue;
    }
    if (arg == "--window") {
      isWindow = true;
      continue;
    }
    if (arg == "--gate") {
      isGate = true;
      continue;
    }
    if (arg == "--settings") {
      isSettings = true;
      continue;
    }
    if (!(v = value())) return Usage(arg + " needs a value");
    if (arg == "--scenario") {
      scenario = *v;
    } else if (arg == "--data") {
      dataPath = *v;
    } else if (arg == "--content") {
      plat::Paths::SetContentPath(*v);
    } else if (arg == "--server") {
      server = *v;
    } else if (arg == "--difficulty") {
      if (*v != "0" && *v != "1" && *v != "2") return Usage("the difficulty is 0, 1 or 2");
      difficulty = std::stoi(*v);
    } else if (arg == "--language") {
      language = *v;
    } else if (arg == "--seed") {
      char* end = nullptr;
      seed = std::strtoull(v->c_str(), &end, 10);
      if (end == v->c_str() || *end != '\0') return Usage("the seed is a number");
    } else if (arg == "--album") {
      if (*v != "photos" && *v != "cards" && *v != "both") return Usage("--album takes photos, cards or both");
      albumKind = *v;
    } else if (arg == "--book") {
      if (*v != "photos" && *v != "cards") return Usage("--book takes photos or cards");
      bookKind = *v;
    } else if (arg == "--profiles") {
      if (v->size() != 1 || (*v)[0] < '2' || (*v)[0] > '5') return Usage("--profiles takes 2 to 5");
      profiles = std::stoi(*v);
    } else if (arg == "--until") {
      until = *v;
    } else if (arg == "--screenshot") {
      if (v->empty()) return Usage("--screenshot needs a file name");
      screenshotPath = *v;
    } else if (arg == "--screens") {
      if (v->empty()) return Usage("--screens needs a folder");
      screensPath = *v;
    } else if (arg == "--record-audio") {
      if (v->empty()) return Usage("--record-audio needs a file name");
      recordingPath = *v;
    } else {
      return Usage("unknown option " + arg);
    }
  }
  if (isGate && scenario.empty()) scenario = "gate";
  if (isSettings && scenario.empty()) scenario = "settings";
  if (scenario.empty() || dataPath.empty()) return Usage("--scenario and --data are needed");
  if (!CurrentGameStepFromString(until)) return Usage("no step named " + until);
  const std::optional<std::string> world = WorldOfScenario(scenario);
  if (!world && !isGate && !isSettings) return Usage("no world of the catalogue has the scenario " + scenario);

  std::error_code ec;
  if (std::filesystem::exists(dataPath, ec) && !std::filesystem::is_empty(dataPath, ec))
    return Usage("the data folder " + dataPath + " is not empty: the play starts from nothing");

  // The window comes first: the screen the game starts with is the window's. Headless, the loop
  // only steps the clock by the same fixed 1/60 s.
  plat::FrameLoopOptions options;
  options.display = isWindow ? plat::DisplayMode::Window : plat::DisplayMode::Headless;
  options.fixedDeltaTime = kFrame;
  options.window.title = "play : " + scenario;
  plat::FrameLoop loop(options);
  if (!loop.IsOpen()) {
    std::cout << "play: FAILED: --window: " << loop.Error() << "\n";
    return 1;
  }
  if (loop.IsWindowed())
    std::cout << "play: in a window, screen " << loop.Window()->ScreenWidth() << " x " << loop.Window()->ScreenHeight()
              << ", paced to 60 frames a second\n";

  std::filesystem::create_directories(dataPath, ec);
  plat::Paths::SetPersistentDataPath(dataPath);
  plat::PlayerPrefs::SetStoragePath(dataPath + "/preferences.json");
  std::unique_ptr<testsupport::ContentServerProcess> localServer;
  bool isOffline = server == "none";
  if (server == "local") {
    localServer = std::make_unique<testsupport::ContentServerProcess>();
    if (localServer->Ok()) {
      server = localServer->BaseUrl();
      PreferencesManager::pathURL = kLocalServerPath;
      std::cout << "play: local content server at " << server << "\n";
    } else {
      std::cout << "play: the local content server did not start; playing offline\n";
      isOffline = true;
    }
  }
  if (isOffline) server = kOfflineServer;
  g_isOffline = isOffline;
  PreferencesManager::domainURL = server;
  PreferencesManager::localDomainURL = server;
  // The connectivity probe asks the same server (offline, an address nothing answers on).
  AdsManager::urlsForNetworkTests = {server + "/pages/help.html"};
  PreferencesManagerBase::logOnlyInDebugBuild = false;
  plat::Random::InitState(seed);
  ParentalControlManagerBase::SeedQuestions(seed);
  // The app's chosen language, as the language screen stores it; the fresh profile takes it.
  if (!language.empty()) plat::PlayerPrefs::SetString("selected-locale", language);

  const int sink = plat::Log::AddSink(PrintLine);
  // The screens shot along the play, and the checks they are held to.
  std::optional<ScreenShots> shots;
  if (!screensPath.empty()) shots.emplace(screensPath, isSettings ? std::string("settings") : scenario);
  auto withShots = [&shots](int playStatus) {
    if (!shots) return playStatus;
    if (shots->Failures() > 0) {
      std::cout << "play: FAILED: " << shots->Failures() << " check(s) of the screens failed\n";
      return 1;
    }
    std::cout << "play: the screens are written and held every check\n";
    return playStatus;
  };
  if (isGate) {
    const int gateStatus = RunGatePass(loop);
    plat::Log::RemoveSink(sink);
    return gateStatus;
  }
  if (isSettings) {
    const int settingsStatus = RunSettingsPass(loop, profiles, AnswerPacksWhenOffline);
    plat::Log::RemoveSink(sink);
    return withShots(settingsStatus);
  }
  if (difficulty >= 0) {
    std::cout << "play: first start, to make the profile and set its difficulty to " << difficulty << "\n";
    if (!FirstStart()) {
      std::cout << "play: FAILED: the main menu did not open at the first start\n";
      return 1;
    }
    if (!WriteDifficulty(difficulty)) {
      std::cout << "play: FAILED: the difficulty could not be written into the profile\n";
      return 1;
    }
    plat::Random::InitState(seed);
  }

  // Without --difficulty the fresh profile plays at its own, Medium.
  PlayGoal goal{*world, scenario, until, difficulty >= 0 ? difficulty : kFreshProfileDifficulty};
  goal.isFree = isFree;
  if (!albumKind.empty()) {
    const int albumStatus = RunAlbumPass(loop, goal, albumKind, isOffline, AnswerPacksWhenOffline);
    plat::Log::RemoveSink(sink);
    return withShots(albumStatus);
  }
  if (!bookKind.empty()) {
    const int bookStatus = RunBookPass(loop, goal, bookKind, isOffline, AnswerPacksWhenOffline);
    plat::Log::RemoveSink(sink);
    return bookStatus;
  }
  int status = 1;
  {
    plat::Runtime runtime;
    PlayToStep play(loop, runtime, goal, isOffline, AnswerPacksWhenOffline, server);
    std::optional<AudioRecorder> recorder;
    if (!recordingPath.empty() && plat::Audio::System()) recorder.emplace(*plat::Audio::System());
    play.Run([&recorder] {
      if (recorder) recorder->Frame();
    });
    const bool isRecorded = !recorder || recorder->Write(recordingPath);
    play.StopHearing();
    const Child& child = play.GetChild();
    if (child.IsDone()) {
      std::cout << "play: reached \"Step: " << until << "\" in " << scenario << "\n";
      status = isRecorded ? 0 : 1;
      if (!screenshotPath.empty()) {
        if (plat::ImageFile::SavePng(loop.Capture(), screenshotPath)) {
          std::cout << "play: screen at frame " << plat::Time::FrameCount() << " written to " << screenshotPath << "\n";
        } else {
          std::cout << "play: FAILED: the screen could not be written to " << screenshotPath << "\n";
          status = 1;
        }
      }
    } else if (loop.IsClosed()) {
      // The quit path has saved already.
      std::cout << "play: FAILED: the window was closed before step " << until << "\n";
    } else {
      std::cout << "play: FAILED: " << child.Reason() << "\n";
    }
    plat::PlayerPrefs::Save();
  }
  plat::Log::RemoveSink(sink);
  return withShots(status);
}
