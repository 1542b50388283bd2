/*
 * Runs the content server as a child process for tests: the constructor forks and execs it with
 * its stdout on a pipe, WaitForPort reads the chosen port from that pipe, and the URL methods
 * build on that port. A failed start is reported on stderr and leaves the port at 0, which is what
 * Ok() tests. The destructor ends and reaps the child.
 */
#include "tests/support/content_server_process.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {

constexpr int kStartupLimitMs = 15000;

// Reads the child's stdout until "listening on <port>\n" arrives; 0 on failure.
int WaitForPort(int fd) {
  // Text is gathered across reads because the line can arrive in pieces: after "listening on 80"
  // the port may still turn out to be 8080, so the line end is awaited.
  std::string seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartupLimitMs);
  while (std::chrono::steady_clock::now() < deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    // At least 1 ms, since poll takes a negative timeout as no limit.
    const int ready = ::poll(&p, 1, static_cast<int>(std::max<long long>(1, left.count())));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;  // the server ended before it listened
    seen.append(buffer, static_cast<size_t>(n));
    const size_t at = seen.find("listening on ");
    if (at != std::string::npos) {
      const size_t end = seen.find('\n', at);
      if (end != std::string::npos) return std::atoi(seen.c_str() + at + 13);
    }
  }
  std::fprintf(stderr, "content server did not start; it printed: %s\n", seen.c_str());
  return 0;
}

}  // namespace

std::string ContentServerProcess::Executable() {
  if (const char* path = std::getenv("SAFARI_CONTENT_SERVER"); path && *path) return path;
#ifdef SAFARI_CONTENT_SERVER_EXE
  return SAFARI_CONTENT_SERVER_EXE;
#else
  return "content_server";
#endif
}

ContentServerProcess::ContentServerProcess(std::vector<std::string> args) {
  const std::string exe = Executable();
  std::vector<std::string> all = {exe, "--port", "0"};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // Pointers are taken once the strings are all in place, as growing the vector could move them,
  // and before the fork, as the child must not allocate.
  for (std::string& arg : all) argv.push_back(arg.data());
  argv.push_back(nullptr);

  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    std::fprintf(stderr, "content server: pipe failed: %s\n", std::strerror(errno));
    return;
  }
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid < 0) {
    std::fprintf(stderr, "content server: fork failed: %s\n", std::strerror(errno));
    ::close(fds[0]);
    ::close(fds[1]);
    return;
  }
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before prctl took effect, and then no signal would come; a changed
    // parent id reveals that.
    if (::getppid() != parent) ::_exit(127);
    ::dup2(fds[1], STDOUT_FILENO);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  _pid = pid;
  _stdout = fds[0];
  _port = WaitForPort(_stdout);
  if (_port <= 0) std::fprintf(stderr, "content server %s gave no port\n", exe.c_str());
}

ContentServerProcess::~ContentServerProcess() {
  // After a failed pipe or fork _pid is still -1, and kill with -1 would signal every process it
  // may reach.
  if (_pid > 0) {
    ::kill(_pid, SIGTERM);
    int status = 0;
    while (::waitpid(_pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (_stdout >= 0) ::close(_stdout);
}

std::string ContentServerProcess::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port); }

std::string ContentServerProcess::Url(std::string_view pathAndQuery) const {
  return BaseUrl() + std::string(pathAndQuery);
}

}  // namespace testsupport
