#pragma once
// ExternalUrl: opening an address outside the app (web pages, the support mail, the store's
// pages). Only the schemes http, https, mailto and the stores' ("market", "itms-apps") are
// opened; anything else is refused with a log line. Depends on log.h and POSIX posix_spawn.
//
// With the Record launcher (the default, for headless runs and tests) the address is logged and
// recorded; with the System launcher it is also handed to the desktop's opener, "xdg-email"
// for mailto and "xdg-open" for the rest, started with an argument vector, never a shell.

#include <string>
#include <sys/types.h>
#include <vector>

namespace plat {

class ExternalUrl {
 public:
  enum class Launcher { Record, System };

  // Hands the address to the system. An empty address, a refused scheme or an address with
  // control characters or spaces opens nothing (false, with a log line).
  static bool Open(const std::string& url);

  // Whether the address's scheme (case-insensitive) is one that may be opened.
  static bool IsAllowed(const std::string& url);
  // The argument vector of the desktop's opener for an allowed address.
  static std::vector<std::string> OpenerArguments(const std::string& url);
  // Starts a program found on PATH with the argument vector (argv[0] names it); its process
  // id, or -1 (logged) when it could not start. The caller reaps the process.
  static pid_t Spawn(const std::vector<std::string>& argv);

  static void SetLauncher(Launcher launcher);
  static Launcher CurrentLauncher();

  // The addresses opened so far, oldest first, and forgetting them.
  static std::vector<std::string> Opened();
  static void ClearOpened();
};

}  // namespace plat
