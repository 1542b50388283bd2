/*
 * Spawns a program with its stdout sent to a file in a TempDir, waits for it, then returns the
 * file's contents; with a file in place of a pipe, a lot of output cannot block the child while
 * the parent waits.
 */
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/runtime/file_util.h"
#include "tests/support/temp_dir.h"

extern char** environ;

namespace testsupport {

std::string RunProgram(std::vector<std::string> args, int* exitCode) {
  TempDir printedTo;
  const std::string output = (printedTo.Path() / "stdout").string();
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  *exitCode = rc == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  // The file is read before printedTo goes out of scope and removes it.
  return plat::ReadWholeFile(output).value_or("");
}

}  // namespace testsupport
