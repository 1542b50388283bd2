/*
 * Spawns a program with its output redirected into a pipe, reads that pipe to its end, then reaps
 * the child and translates its status. The order matters: the parent must give up its write end
 * before reading, and must read before waiting.
 */
#include "platform/runtime/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <sstream>

extern char** environ;

namespace plat {

ChildProcessResult ChildProcess::Run(const std::vector<std::string>& args, bool withErrors) {
  ChildProcessResult result;
  if (args.empty()) return result;
  int fds[2];
  // Close-on-exec keeps the original pipe descriptors out of the program; the copies made by dup2
  // below lack the flag and stay open.
  if (::pipe2(fds, O_CLOEXEC) != 0) return result;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  if (withErrors)
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  else
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  // The pointers borrow from args, which outlives the spawn call.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  if (spawned == 0) {
    char buffer[4096];
    // End of file arrives only once every write end is closed, including the parent's own.
    // Draining before waitpid matters because a child that fills the pipe would block and never
    // exit.
    for (;;) {
      const ssize_t n = ::read(fds[0], buffer, sizeof(buffer));
      if (n > 0) {
        result.output.append(buffer, static_cast<size_t>(n));
      } else if (n < 0 && errno == EINTR) {
        continue;
      } else {
        break;
      }
    }
  }
  ::close(fds[0]);
  if (spawned != 0) return result;
  int status = 0;
  // A signal can interrupt the wait, so it is retried until the child is reaped.
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // posix_spawnp reports a program not found only through the child's exit status 127.
  result.isStarted = !(WIFEXITED(status) && WEXITSTATUS(status) == 127 && result.output.empty() && !IsOnPath(args[0]));
  // A child ended by a signal has no exit code and yields -1.
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

bool ChildProcess::IsOnPath(const std::string& name) {
  if (name.empty()) return false;
  if (name.find('/') != std::string::npos) return ::access(name.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  // An unset PATH falls back to a fixed list of the usual folders.
  std::istringstream dirs(path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':')) {
    // An empty entry is the working folder.
    const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? std::string(".") : dir) / name;
    if (::access(candidate.c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace plat
