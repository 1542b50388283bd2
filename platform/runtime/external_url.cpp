/*
 * Checks an address, records it and, with the System launcher, starts a desktop program to open
 * it. Open runs the whole path: refusals come first, so the recorded list holds accepted addresses
 * only, then the launcher setting decides whether Spawn is called. The list is shared under a
 * mutex and the launcher is atomic, so threads may call in at the same time.
 */
#include "platform/runtime/external_url.h"

#include <spawn.h>
#include <sys/wait.h>

#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

#include "platform/runtime/log.h"

extern char** environ;

namespace plat {
namespace {

std::mutex& OpenedLock() {
  static std::mutex lock;
  return lock;
}

std::vector<std::string>& OpenedList() {
  static std::vector<std::string> list;
  return list;
}

// Built on first use, as are the lock and the list, so calls made during static initialisation
// find it ready.
std::atomic<ExternalUrl::Launcher>& LauncherSetting() {
  static std::atomic<ExternalUrl::Launcher> launcher{ExternalUrl::Launcher::Record};
  return launcher;
}

// The scheme in lower case, "" when the address has none.
std::string SchemeOf(const std::string& url) {
  const size_t colon = url.find(':');
  // A leading colon leaves no scheme, so "://x" gives "". Past this check the scheme holds at
  // least one character, which the last line relies on.
  if (colon == std::string::npos || colon == 0) return "";
  std::string scheme;
  for (size_t i = 0; i < colon; ++i) {
    const unsigned char c = static_cast<unsigned char>(url[i]);
    if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return "";
    scheme += static_cast<char>(std::tolower(c));
  }
  return std::isalpha(static_cast<unsigned char>(scheme[0])) ? scheme : "";
}

bool HasControlOrSpace(const std::string& url) {
  // The bytes must be unsigned: as signed chars, UTF-8 bytes from 0x80 up would be negative and
  // pass for control characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return true;
  return false;
}

}  // namespace

// Judges the scheme alone; spaces and control characters are refused separately in Open.
bool ExternalUrl::IsAllowed(const std::string& url) {
  const std::string scheme = SchemeOf(url);
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "market" || scheme == "itms-apps";
}

// The address stays one argument, so nothing splits it. An allowed address starts with a letter,
// so the opener cannot take it for an option.
std::vector<std::string> ExternalUrl::OpenerArguments(const std::string& url) {
  if (SchemeOf(url) == "mailto") return {"xdg-email", url};
  return {"xdg-open", url};
}

pid_t ExternalUrl::Spawn(const std::vector<std::string>& argv) {
  if (argv.empty()) return -1;
  std::vector<char*> args;
  // The pointers lead into argv's own strings, which outlive the call; the list must end with a
  // null pointer.
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  // posix_spawnp returns its error number instead of setting errno, hence the use of rc in the log
  // line.
  const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
  if (rc != 0) {
    Log::Error("Erreur: ExternalUrl: " + argv[0] + " n'a pas pu démarrer (" + std::to_string(rc) + ")");
    return -1;
  }
  return pid;
}

bool ExternalUrl::Open(const std::string& url) {
  if (url.empty()) {
    Log::Warning("ExternalUrl: empty address, nothing opened");
    return false;
  }
  if (HasControlOrSpace(url)) {
    Log::Warning("Attention: ExternalUrl: adresse refusée (espace ou caractère de contrôle)");
    return false;
  }
  if (!IsAllowed(url)) {
    Log::Warning("Attention: ExternalUrl: schéma refusé : " + url);
    return false;
  }
  {
    // Recorded before the launch, so Opened also lists an address whose opener then failed to
    // start. The lock is released before logging and spawning.
    std::lock_guard guard(OpenedLock());
    OpenedList().push_back(url);
  }
  Log::Info("ExternalUrl: opening " + url);
  // With the Record launcher, acceptance alone counts as success.
  if (CurrentLauncher() != Launcher::System) return true;
  const pid_t pid = Spawn(OpenerArguments(url));
  if (pid < 0) return false;
  // The opener hands the address on and ends; its exit is collected so it leaves no zombie.
  std::thread([pid] {
    int status = 0;
    waitpid(pid, &status, 0);
  }).detach();
  return true;
}

void ExternalUrl::SetLauncher(Launcher launcher) { LauncherSetting() = launcher; }

ExternalUrl::Launcher ExternalUrl::CurrentLauncher() { return LauncherSetting(); }

std::vector<std::string> ExternalUrl::Opened() {
  std::lock_guard guard(OpenedLock());
  return OpenedList();
}

void ExternalUrl::ClearOpened() {
  std::lock_guard guard(OpenedLock());
  OpenedList().clear();
}

}  // namespace plat
