#pragma once
// RunProgram: runs a program of the build (no shell) with its arguments, waits for it, and
// gives what it printed on its standard output. Depends on TempDir and file_util.

#include <string>
#include <vector>

namespace testsupport {

// args[0] is the program's path; *exitCode is its exit status, or -1 when it could not run or
// did not exit normally.
std::string RunProgram(std::vector<std::string> args, int* exitCode);

}  // namespace testsupport
