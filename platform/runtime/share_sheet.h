#pragma once
// ShareSheet: offers one finished file (a PDF book) outside the app. Depends on log.h and POSIX
// posix_spawn.
//
// This platform has no share sheet: with the Record launcher (the default, for headless runs
// and tests) the file's path is logged and recorded; with the System launcher the folder that
// holds the file is also opened with the desktop's file opener "xdg-open", started with an
// argument vector, never a shell. Openers that have ended are reaped at the next offer.

#include <string>
#include <vector>

namespace plat {

class ShareSheet {
 public:
  enum class Launcher { Record, System };

  // Offers the file. A missing file, or a path with control characters, offers nothing
  // (false, with a log line); so does an opener that cannot start.
  static bool ShareFile(const std::string& path);

  // The opener's argument vector for a file: "xdg-open" and the file's folder.
  static std::vector<std::string> OpenerArguments(const std::string& path);

  static void SetLauncher(Launcher launcher);
  static Launcher CurrentLauncher();

  // The files offered so far, oldest first, and forgetting them.
  static std::vector<std::string> Shared();
  static void ClearShared();
};

}  // namespace plat
