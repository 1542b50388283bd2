/*
 * Starts the speech program as a child process and collects its exit status. A successful Start
 * resets the state, then Poll or Wait reaps the child and marks it ended, after which both return
 * at once, so a reaped process id is not waited for again. The exit code stays -1 unless the child
 * exits normally, so death by a signal does not count as success.
 */
#include "tools/voice_gen/espeak_process.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace voicegen {

bool EspeakProcess::IsInstalled() {
  const char* path = std::getenv("PATH");
  std::string folders = path != nullptr ? path : "/usr/bin:/bin";
  size_t start = 0;
  // Running while start equals the size covers a trailing colon: in "/bin:" start reaches 5, and
  // the empty last entry means the current folder.
  while (start <= folders.size()) {
    size_t end = folders.find(':', start);
    if (end == std::string::npos) end = folders.size();
    const std::string folder = end > start ? folders.substr(start, end - start) : ".";
    if (access((folder + "/" + kProgram).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

bool EspeakProcess::Start(const VoiceSettings& settings, const std::string& textFile, const std::string& wavFile,
                          std::string* error) {
  // -b 1: the text file is UTF-8; -q would mute nothing here, since -w writes the file only.
  std::vector<std::string> args = {kProgram,
                                   "-v", settings.voice,
                                   "-p", std::to_string(settings.pitch),
                                   "-s", std::to_string(settings.rate),
                                   "-b", "1",
                                   "-f", textFile,
                                   "-w", wavFile};
  // These pointers reach into the strings of args, which must stay unchanged until the spawn call
  // returns.
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Nothing is read from the terminal; the program's own messages go to our standard error.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const int rc = posix_spawnp(&_pid, kProgram, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (rc != 0) {
    // With no child, Poll returns true and Wait returns at once.
    _pid = -1;
    if (error != nullptr) *error = std::string("cannot start ") + kProgram + ": " + std::strerror(rc);
    return false;
  }
  _ended = false;
  _exitCode = -1;
  return true;
}

bool EspeakProcess::Poll() {
  if (_pid <= 0 || _ended) return true;
  int status = 0;
  const pid_t done = waitpid(_pid, &status, WNOHANG);
  if (done == 0) return false;
  _ended = true;
  if (done == _pid && WIFEXITED(status)) _exitCode = WEXITSTATUS(status);
  return true;
}

void EspeakProcess::Wait() {
  if (_pid <= 0 || _ended) return;
  int status = 0;
  pid_t done = -1;
  // A signal handler can interrupt the blocking wait, so it is retried.
  do {
    done = waitpid(_pid, &status, 0);
  } while (done < 0 && errno == EINTR);
  _ended = true;
  if (done == _pid && WIFEXITED(status)) _exitCode = WEXITSTATUS(status);
}

}  // namespace voicegen
