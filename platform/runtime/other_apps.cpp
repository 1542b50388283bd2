/*
 * Keeps two process-wide sets of package ids, those registered as installed and those launched,
 * and lets a launch succeed only for a registered id.
 */
#include "platform/runtime/other_apps.h"

#include "platform/runtime/log.h"

namespace plat {
namespace {
std::set<std::string>& Installed() {
  static std::set<std::string> s;
  return s;
}
std::set<std::string>& LaunchedSet() {
  static std::set<std::string> s;
  return s;
}
}  // namespace

bool OtherApps::HasLaunchIntent(const std::string& packageId) { return Installed().count(packageId) > 0; }

bool OtherApps::Launch(const std::string& packageId) {
  if (!HasLaunchIntent(packageId)) return false;
  // Being a set, it records a repeated launch once. Launched returns it by reference, so
  // ClearFakes also empties what a caller still refers to.
  LaunchedSet().insert(packageId);
  Log::Info("Lancement de l'application " + packageId);
  return true;
}

void OtherApps::InstallFake(const std::string& packageId) { Installed().insert(packageId); }
void OtherApps::ClearFakes() {
  Installed().clear();
  LaunchedSet().clear();
}
const std::set<std::string>& OtherApps::Launched() { return LaunchedSet(); }

}  // namespace plat
