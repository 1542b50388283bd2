#pragma once
// ChildProcess: runs a program to its end from an argument vector and hands back its exit code and
// what it printed. Never starts a shell: the arguments reach the program as they are. Used by the
// benchmarks and tests that run a peer tool (djpeg, tjbench, ffmpeg, mono) beside our own code.
// Depends on POSIX posix_spawnp only.

#include <string>
#include <vector>

namespace plat {

struct ChildProcessResult {
  bool isStarted = false;  // false when the program could not be started (not found, no pipe)
  int exitCode = -1;       // the program's exit status; -1 when it did not exit normally
  std::string output;      // what it wrote on its standard output (and error, when captured)
  bool IsSuccess() const { return isStarted && exitCode == 0; }
};

class ChildProcess {
 public:
  // Runs args[0] (looked up on PATH) with the rest as its arguments, standard input from
  // /dev/null, and waits for its end. Standard error goes with the output when `withErrors`,
  // else to /dev/null.
  static ChildProcessResult Run(const std::vector<std::string>& args, bool withErrors = false);
  // Whether an executable named so is on PATH (a name with a '/' is checked as a path).
  static bool IsOnPath(const std::string& name);
};

}  // namespace plat
