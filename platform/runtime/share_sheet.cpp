/*
 * Checks a file path, starts the desktop opener on its folder if the System launcher is set, and
 * records the path as shared. The launcher choice, the shared list and the opener process ids sit
 * in one process-wide state without a lock.
 */
#include "platform/runtime/share_sheet.h"

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "platform/runtime/log.h"

extern char** environ;

namespace plat {

namespace {

namespace fs = std::filesystem;

struct ShareState {
  ShareSheet::Launcher launcher = ShareSheet::Launcher::Record;
  std::vector<std::string> shared;
  std::vector<pid_t> openers;
};

ShareState& State() {
  static ShareState state;
  return state;
}

void ReapEnded() {
  auto& openers = State().openers;
  for (auto it = openers.begin(); it != openers.end();) {
    int status = 0;
    // WNOHANG keeps this from blocking. Zero means the opener is still running; its pid or an
    // error such as no such child drops the entry.
    if (waitpid(*it, &status, WNOHANG) != 0) {
      it = openers.erase(it);
    } else {
      ++it;
    }
  }
}

bool HasControlCharacters(const std::string& text) {
  // Read as unsigned so that UTF-8 bytes from 0x80 up do not turn negative and count as control
  // characters.
  for (unsigned char c : text) {
    if (c < 0x20 || c == 0x7F) return true;
  }
  return false;
}

}  // namespace

std::vector<std::string> ShareSheet::OpenerArguments(const std::string& path) {
  // "books/a.pdf" gives "books"; a bare "a.pdf" has no parent and gives ".".
  const fs::path folder = fs::path(path).parent_path();
  return {"xdg-open", folder.empty() ? std::string(".") : folder.string()};
}

bool ShareSheet::ShareFile(const std::string& path) {
  ReapEnded();
  std::error_code ec;
  if (path.empty() || HasControlCharacters(path) || !fs::is_regular_file(path, ec)) {
    Log::Warning("Erreur: partage impossible, fichier absent : " + path);
    return false;
  }
  Log::Info("Partage du fichier : " + path);
  if (State().launcher == Launcher::System) {
    const std::vector<std::string> args = OpenerArguments(path);
    std::vector<char*> argv;
    // The pointers borrow from args, which must stay alive and unchanged until the spawn call
    // returns.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    // Success means the opener was started, not that it showed the folder. On failure the path is
    // not recorded.
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
      Log::Warning("Erreur: impossible de lancer " + args[0] + " pour " + path);
      return false;
    }
    State().openers.push_back(pid);
  }
  State().shared.push_back(path);
  return true;
}

void ShareSheet::SetLauncher(Launcher launcher) { State().launcher = launcher; }
ShareSheet::Launcher ShareSheet::CurrentLauncher() { return State().launcher; }
std::vector<std::string> ShareSheet::Shared() { return State().shared; }
void ShareSheet::ClearShared() { State().shared.clear(); }

}  // namespace plat
