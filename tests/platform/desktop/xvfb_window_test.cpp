// The game's executable and the player in a real window on a virtual X display (Xvfb, started
// and stopped by the test on a display number it picks itself): the main menu, and the game scene
// the player reaches through its touches, read back from the window must be the pictures a
// headless run draws of the same frame, and closing the window at any moment must save and exit
// cleanly. Skipped, with the reason, only when Xvfb cannot start here.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/image/image.h"
#include "platform/image/image_file.h"
#include "tests/support/temp_dir.h"
#include "tests/support/xvfb_display.h"

extern char** environ;

namespace plat {
namespace {

using Seconds = std::chrono::seconds;

// A child process with its standard output (and error) on a pipe, read line by line.
class Child {
 public:
  // argv[0] is the program's path; `env` is the whole environment of the child.
  Child(const std::vector<std::string>& argv, const std::vector<std::string>& env, int extraFd = -1) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    if (extraFd >= 0) posix_spawn_file_actions_adddup2(&actions, extraFd, 3);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    if (posix_spawn(&_pid, argv[0].c_str(), &actions, nullptr, args.data(), envp.data()) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    _out = fds[0];
  }
  ~Child() {
    if (_pid > 0 && !_status) {
      ::kill(_pid, SIGKILL);
      Wait(Seconds(10));
    }
    if (_out >= 0) ::close(_out);
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  bool Started() const { return _pid > 0; }
  pid_t Pid() const { return _pid; }
  const std::string& Output() const { return _text; }

  // Reads output until a line holds `text` (true) or the output ends or the time runs out.
  bool WaitForLine(const std::string& text, Seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (_text.find(text) == std::string::npos) {
      if (!ReadSome(end)) return false;
    }
    return true;
  }
  // Reads all output and waits for the exit; the exit code, or nothing when it did not end in time
  // (then it is killed) or ended by a signal.
  std::optional<int> Wait(Seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (ReadSome(end)) {
    }
    if (!_status) {
      int status = 0;
      pid_t done = 0;
      while ((done = ::waitpid(_pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < end) {
        pollfd none{-1, 0, 0};
        ::poll(&none, 0, 20);  // the process closed its output; its exit follows at once
      }
      if (done != _pid) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, &status, 0);
        _status = -1;
        return std::nullopt;
      }
      _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    if (*_status < 0) return std::nullopt;
    return _status;
  }

 private:
  bool ReadSome(std::chrono::steady_clock::time_point end) {
    if (_out < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now()).count();
    if (left <= 0) return false;
    pollfd p{_out, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::read(_out, buffer, sizeof buffer);
    if (n <= 0) return false;
    _text.append(buffer, static_cast<size_t>(n));
    return true;
  }

  pid_t _pid = -1;
  int _out = -1;
  std::string _text;
  std::optional<int> _status;
};

// The test program's environment without what would point the child at another display or
// sound driver.
std::vector<std::string> BaseEnvironment() {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name.rfind("SDL_", 0) == 0 || name.rfind("SAFARI_CONTENT", 0) == 0 ||
        name.rfind("SAFARI_DEV_CONTENT", 0) == 0 || name == "SAFARI_NETWORK_TEST_URLS" || name == "ASAN_OPTIONS")
      continue;
    env.push_back(entry);
  }
  // No content server: the online exchanges fail at once instead of waiting on the network.
  env.push_back("SAFARI_CONTENT_SERVER_URL=http://127.0.0.1:1");
  env.push_back("SAFARI_DEV_CONTENT_SERVER_URL=http://127.0.0.1:1");
  env.push_back("SAFARI_NETWORK_TEST_URLS=http://127.0.0.1:1/");
  // No sound card on a test machine: SDL's silent driver instead of ALSA's complaints.
  env.push_back("SDL_AUDIODRIVER=dummy");
  return env;
}

class XvfbWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    int fds[2];
    ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
    // -displayfd: Xvfb takes the first free display number and writes it once it accepts clients.
    const std::vector<std::string> argv = {FindXvfb(), "-displayfd", "3", "-screen", "0", "1280x720x24", "-nolisten", "tcp"};
    if (argv[0].empty()) {
      ::close(fds[0]);
      ::close(fds[1]);
      GTEST_SKIP() << "Xvfb cannot start: no Xvfb program on the PATH (Debian package xvfb)";
    }
    std::vector<std::string> env = BaseEnvironment();
    _xvfb = std::make_unique<Child>(argv, env, fds[1]);
    ::close(fds[1]);
    const std::string number = testsupport::ReadXvfbDisplayNumber(fds[0], std::chrono::seconds(30));
    ::close(fds[0]);
    if (!_xvfb->Started() || number.empty()) {
      _xvfb->Wait(Seconds(5));
      GTEST_SKIP() << "Xvfb cannot start: " << (_xvfb->Output().empty() ? "no display number came" : _xvfb->Output());
    }
    _display = ":" + number;
  }
  void TearDown() override {
    if (_xvfb && _xvfb->Started()) {
      ::kill(_xvfb->Pid(), SIGTERM);
      _xvfb->Wait(Seconds(10));
    }
  }

  static std::string FindXvfb() {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
      const size_t colon = dirs.find(':', start);
      const std::string dir = dirs.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
      const std::string candidate = (dir.empty() ? "." : dir) + "/Xvfb";
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
      if (colon == std::string::npos) break;
      start = colon + 1;
    }
    return "";
  }

  // The game on the virtual display. Under AddressSanitizer its leak check is off: SDL's X11
  // driver unloads the X libraries it opened before the check runs, so what they keep to the end
  // cannot even be named, let alone told apart from ours. Our window code's own leaks are checked
  // in process (frame_loop_test, on SDL's display-less driver) and the headless run keeps its check.
  std::vector<std::string> GameEnvironment(bool isWindow = true) const {
    std::vector<std::string> env = BaseEnvironment();
    env.push_back("DISPLAY=" + _display);
#if defined(__SANITIZE_ADDRESS__)
    if (isWindow) env.push_back("ASAN_OPTIONS=detect_leaks=0");
#else
    (void)isWindow;
#endif
    return env;
  }

  std::unique_ptr<Child> _xvfb;
  std::string _display;
};

// The picture read back from the window against the one drawn headless: the same size, the same
// pixels but for a few at the edges, and enough drawn for the comparison to mean something.
void ExpectSamePicture(const std::string& shownPath, const std::string& drawnPath) {
  const Image shown = ImageFile::Load(shownPath);
  const Image drawn = ImageFile::Load(drawnPath);
  ASSERT_EQ(shown.Width(), 1280);
  ASSERT_EQ(shown.Height(), 720);
  ASSERT_EQ(drawn.Width(), shown.Width());
  ASSERT_EQ(drawn.Height(), shown.Height());
  int different = 0, lit = 0;
  for (int y = 0; y < shown.Height(); ++y) {
    for (int x = 0; x < shown.Width(); ++x) {
      const Color32 a = shown.GetPixel(x, y), b = drawn.GetPixel(x, y);
      const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      if (d > 8) ++different;
      if (b.r + b.g + b.b > 0) ++lit;
    }
  }
  EXPECT_GT(lit, 1000) << "nothing was drawn: the comparison would prove nothing";
  // Smoothing by the window's renderer may touch a few edge pixels, no more.
  EXPECT_LE(different, shown.Width() * shown.Height() / 1000) << different << " pixels differ";
}

TEST_F(XvfbWindowTest, WindowShowsTheMainMenuAsTheHeadlessRunDrawsIt) {
  testsupport::TempDir tmp;
  const std::string shownPath = tmp.Str() + "/window.png", drawnPath = tmp.Str() + "/headless.png";
  Child window({SAFARI_APP_EXECUTABLE, "--window", "--data", tmp.Str() + "/window-data", "--screenshot", shownPath},
               GameEnvironment());
  ASSERT_TRUE(window.Started());
  ASSERT_EQ(window.Wait(Seconds(120)), 0) << window.Output();
  EXPECT_NE(window.Output().find("Fenêtre 1280 x 720"), std::string::npos) << window.Output();
  Child headless({SAFARI_APP_EXECUTABLE, "--headless", "--data", tmp.Str() + "/headless-data", "--screenshot", drawnPath},
                 GameEnvironment(false));
  ASSERT_EQ(headless.Wait(Seconds(120)), 0) << headless.Output();
  ExpectSamePicture(shownPath, drawnPath);
}

// The line of the player's output that names the frame of its screenshot ("" when none).
std::string ScreenshotLine(const std::string& output) {
  const size_t at = output.find("play: screen at frame ");
  return at == std::string::npos ? std::string() : output.substr(at, output.find(" written", at) - at);
}

TEST_F(XvfbWindowTest, WindowShowsTheGameSceneAsTheHeadlessPlayDrawsIt) {
  // The player picks the world's card with an injected touch and stops as the first search
  // begins, the world built and the guide on screen; offline, so that no answer of the network
  // comes at a different frame in real time than in simulated time.
  testsupport::TempDir tmp;
  const std::string shownPath = tmp.Str() + "/window.png", drawnPath = tmp.Str() + "/headless.png";
  auto play = [&](const std::string& data, const std::string& screenshot, bool isWindow) {
    std::vector<std::string> argv = {SAFARI_PLAY_EXECUTABLE, "--scenario", "dino_world1", "--data", data, "--server",
                                     "none", "--until", "SearchZone1", "--screenshot", screenshot};
    if (isWindow) argv.push_back("--window");
    return std::make_unique<Child>(argv, GameEnvironment(isWindow));
  };
  std::unique_ptr<Child> window = play(tmp.Str() + "/window-data", shownPath, true);
  ASSERT_TRUE(window->Started());
  // Paced to real time, and slower still in the sanitizer build.
  ASSERT_EQ(window->Wait(Seconds(300)), 0) << window->Output();
  EXPECT_NE(window->Output().find("play: in a window, screen 1280 x 720"), std::string::npos) << window->Output();
  std::unique_ptr<Child> headless = play(tmp.Str() + "/headless-data", drawnPath, false);
  ASSERT_EQ(headless->Wait(Seconds(180)), 0) << headless->Output();

  // The same frame of the same play, in both.
  const std::string frame = ScreenshotLine(window->Output());
  ASSERT_FALSE(frame.empty()) << window->Output();
  EXPECT_EQ(frame, ScreenshotLine(headless->Output()));
  ExpectSamePicture(shownPath, drawnPath);
}

TEST_F(XvfbWindowTest, ClosingThePlaysWindowSavesAndEndsThePlayAsFailed) {
  testsupport::TempDir tmp;
  const std::filesystem::path data = tmp.Path() / "data";
  Child play({SAFARI_PLAY_EXECUTABLE, "--window", "--scenario", "dino_world1", "--data", data.string(), "--server", "none"},
             GameEnvironment());
  // Closed in the game scene, once the child has picked the world.
  ASSERT_TRUE(play.WaitForLine("[play] the world shows", Seconds(180))) << play.Output();
  ::kill(play.Pid(), SIGTERM);  // as the window manager's close, through SDL's quit event
  ASSERT_EQ(play.Wait(Seconds(60)), 1) << play.Output();
  EXPECT_NE(play.Output().find("Fermeture de l'application : sauvegarde"), std::string::npos) << play.Output();
  EXPECT_NE(play.Output().find("play: FAILED: the window was closed before step Finish"), std::string::npos)
      << play.Output();
  EXPECT_TRUE(std::filesystem::exists(data / "user_1.save"));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

// Needs no virtual display: there is none at all.
TEST(PlayWindowTest, WindowAskedForWithoutADisplayFailsClearly) {
  testsupport::TempDir tmp;
  Child play({SAFARI_PLAY_EXECUTABLE, "--window", "--scenario", "dino_world1", "--data", tmp.Str() + "/data", "--server",
              "none"},
             BaseEnvironment());
  ASSERT_EQ(play.Wait(Seconds(60)), 1) << play.Output();
  EXPECT_NE(play.Output().find("play: FAILED: --window: aucune fenêtre ne peut s'ouvrir"), std::string::npos)
      << play.Output();
  EXPECT_NE(play.Output().find("DISPLAY"), std::string::npos) << play.Output();
  // It stopped before anything of the game: nothing was written.
  EXPECT_FALSE(std::filesystem::exists(tmp.Path() / "data" / "preferences.json"));
}

// What a closed window must leave: an exit code of 0, the save line, and whole files only.
void ExpectCleanSave(Child& game, const std::filesystem::path& data) {
  ASSERT_EQ(game.Wait(Seconds(60)), 0) << game.Output();
  EXPECT_NE(game.Output().find("Fermeture de l'application : sauvegarde"), std::string::npos) << game.Output();
  if (std::filesystem::exists(data / "preferences.json")) {
    const std::string prefs = testsupport::ReadFile(data / "preferences.json");
    EXPECT_FALSE(nlohmann::json::parse(prefs, nullptr, false).is_discarded()) << prefs;
  }
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
    EXPECT_NE(entry.path().extension(), ".tmp") << entry.path();
}

TEST_F(XvfbWindowTest, ClosingTheWindowSavesAtAnyMoment) {
  testsupport::TempDir tmp;
  {
    // Closed in the main menu: the profile start-up opened is on disk.
    const std::filesystem::path data = tmp.Path() / "menu";
    Child game({SAFARI_APP_EXECUTABLE, "--window", "--data", data.string()}, GameEnvironment());
    ASSERT_TRUE(game.WaitForLine("Menu principal ouvert", Seconds(120))) << game.Output();
    ::kill(game.Pid(), SIGTERM);  // as the window manager's close, through SDL's quit event
    ExpectCleanSave(game, data);
    EXPECT_TRUE(std::filesystem::exists(data / "user_1.save"));
    EXPECT_NE(testsupport::ReadFile(data / "preferences.json").find("lastUserId"), std::string::npos);
  }
  {
    // Closed as soon as the window shows, before start-up has opened a profile.
    const std::filesystem::path data = tmp.Path() / "early";
    Child game({SAFARI_APP_EXECUTABLE, "--window", "--data", data.string()}, GameEnvironment());
    ASSERT_TRUE(game.WaitForLine("Fenêtre 1280 x 720", Seconds(120))) << game.Output();
    ::kill(game.Pid(), SIGTERM);
    ExpectCleanSave(game, data);
  }
}

}  // namespace
}  // namespace plat
