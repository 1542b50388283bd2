#pragma once
// OtherApps: finding and launching another installed application by its package id. On this
// platform no other application is installed and launching does nothing but log; tests install
// fake packages. Depends on log.h.

#include <set>
#include <string>

namespace plat {

class OtherApps {
 public:
  // Whether the system has a launch entry for the package.
  static bool HasLaunchIntent(const std::string& packageId);
  // Starts the package's launch entry; false when there is none.
  static bool Launch(const std::string& packageId);

  // Test fakes.
  static void InstallFake(const std::string& packageId);
  static void ClearFakes();
  static const std::set<std::string>& Launched();
};

}  // namespace plat
