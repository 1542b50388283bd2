// The game's executable without a display: it runs to the main menu, lets the start-up's online
// exchanges finish against a local content server, prints what they gave and exits 0 (what
// ./run.sh shows on a machine without a screen).

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/content_server_process.h"
#include "tests/support/temp_dir.h"

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace plat {
namespace {

// Runs the executable to its end with the given extra environment; its exit code and output.
int RunGame(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv, std::string& output) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const std::string name = entry.substr(0, entry.find('='));
    // A display, SDL setting or SAFARI_ variable from the developer's shell would change the
    // result. rfind(prefix, 0) == 0 means "starts with", and the test's own values are added after
    // this filter.
    if (name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name.rfind("SDL_", 0) == 0 || name.rfind("SAFARI_", 0) == 0) continue;
    env.push_back(entry);
  }
  env.insert(env.end(), extraEnv.begin(), extraEnv.end());
  std::vector<std::string> argv = {SAFARI_APP_EXECUTABLE};
  argv.insert(argv.end(), args.begin(), args.end());
  // These arrays point into the strings of argv and env, which must therefore stay unchanged until
  // the spawn.
  std::vector<char*> a, e;
  for (const std::string& s : argv) a.push_back(const_cast<char*>(s.c_str()));
  a.push_back(nullptr);
  for (const std::string& s : env) e.push_back(const_cast<char*>(s.c_str()));
  e.push_back(nullptr);
  int fds[2];
  // O_CLOEXEC closes the pipe's own descriptors in the child; the copies made on 1 and 2 stay
  // open, so output and errors arrive in one stream.
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, a.data(), e.data());
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned != 0) {
    ::close(fds[0]);
    return -1;
  }
  // The read loop ends only when no write end is left open, which is why the parent closed its own
  // first. Reading everything before waitpid keeps a child that fills the pipe from blocking for
  // ever.
  char buffer[4096];
  ssize_t n = 0;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) output.append(buffer, static_cast<size_t>(n));
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, as does a failed pipe or spawn, so it cannot pass for an
  // exit code.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(HeadlessRunTest, StartUpOnlineExchangesFinishAndArePrintedBeforeExit) {
  testsupport::ContentServerProcess server;
  ASSERT_TRUE(server.Ok());
  testsupport::TempDir data;
  std::string output;
  const int code = RunGame({"--data", data.Str()},
                           {"SAFARI_CONTENT_SERVER_URL=" + server.BaseUrl(), "SAFARI_DEV_CONTENT_SERVER_URL=" + server.BaseUrl(),
                            "SAFARI_NETWORK_TEST_URLS=" + server.BaseUrl() + "/pages/help.html"},
                           output);
  EXPECT_EQ(code, 0) << output;
  const size_t menu = output.find("Menu principal ouvert");
  const size_t online = output.find("Échanges en ligne terminés : paramètres en ligne reçus, idNews 2");
  ASSERT_NE(menu, std::string::npos) << output;
  ASSERT_NE(online, std::string::npos) << output;
  // The menu must not wait for the network: its line comes before the one that reports the
  // exchanges.
  EXPECT_LT(menu, online);
  EXPECT_NE(output.find("jeux dans le store : animal 1, dino 1, conte 0, pet 1"), std::string::npos) << output;
  EXPECT_EQ(output.find("[error]"), std::string::npos) << output;
}

// Being offline is no failure of the game, so the exit code is still 0. The expected text stops at
// the opening bracket, leaving the reason open.
TEST(HeadlessRunTest, UnreachableServerIsReportedAndStillExitsCleanly) {
  testsupport::TempDir data;
  std::string output;
  const int code = RunGame({"--headless", "--data", data.Str()},
                           {"SAFARI_CONTENT_SERVER_URL=http://127.0.0.1:1", "SAFARI_DEV_CONTENT_SERVER_URL=http://127.0.0.1:1",
                            "SAFARI_NETWORK_TEST_URLS=http://127.0.0.1:1/"},
                           output);
  EXPECT_EQ(code, 0) << output;
  EXPECT_NE(output.find("Échanges en ligne terminés : paramètres en ligne non reçus ("), std::string::npos) << output;
}

// RunGame has removed the display variables, so --window cannot be met. The expected 1 is the
// program's own exit code, distinct from the -1 of a crash.
TEST(HeadlessRunTest, WindowAskedForWithoutADisplayFailsClearly) {
  std::string output;
  EXPECT_EQ(RunGame({"--window"}, {}, output), 1);
  EXPECT_NE(output.find("Erreur: --window : aucune fenêtre ne peut s'ouvrir"), std::string::npos) << output;
  EXPECT_NE(output.find("DISPLAY"), std::string::npos) << output;
}

}  // namespace
}  // namespace plat
