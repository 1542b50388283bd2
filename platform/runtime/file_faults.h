#pragma once
// The file layer's one fault-injection seam. Every open, read, write, fsync, rename and remove
// of file_util (and of any file operation routed through CheckFileFault) asks it first whether
// to go on. Nothing is armed in a normal run, and the check is then one relaxed atomic load.
//
// A test arms a rule: the Nth matching call of an operation on a path (a rule's path matches
// every path that ends with it, so "user_1.save" also matches "/data/user_1.save") fails with
// the chosen errno, once or from then on; or the process ends there with _exit, as a kill would
// (the test forks, the child runs until the planted kill, the parent inspects the disk and
// starts the app again). Rules are process-wide; ClearFileFaults removes them all.

#include <string>

namespace plat {

enum class FileOp { Open, Read, Write, Fsync, Rename, Remove };

// 0 when the operation goes ahead, otherwise the errno it must fail with. For a rename the path
// is the source. Ends the process (_exit) where a kill is planted.
int CheckFileFault(FileOp op, const std::string& path);

// The nth call (1-based) of op on a path ending with pathSuffix fails with error; when
// persistent, every later matching call fails too.
void FailFileOp(FileOp op, const std::string& pathSuffix, int nth, int error, bool persistent = false);
// The nth call of op on a path ending with pathSuffix ends the process with _exit(exitCode)
// before the operation is done.
void KillAtFileOp(FileOp op, const std::string& pathSuffix, int nth, int exitCode = 86);
void ClearFileFaults();

}  // namespace plat
