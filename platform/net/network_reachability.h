#pragma once
// NetworkReachability: whether the device has a way to the internet at all, as the platform
// reports it (not reachable, or reachable by some network). Depends on the standard library;
// reads /proc on Linux (no shell, no request sent).
//
// On Linux a default route (IPv4 or IPv6) counts as reachable. Tests and headless runs that
// talk only to a local server fix the answer with SetOverride.

#include <optional>
#include <string>

namespace plat {

enum class InternetReachability { NotReachable, ReachableViaLocalAreaNetwork };

class NetworkReachability {
 public:
  static InternetReachability Current();
  // Fixes the answer (nullopt: back to the system's).
  static void SetOverride(std::optional<InternetReachability> value);

  // Whether a routing table in the format of /proc/net/route (IPv4) holds a default route that
  // is up; and the same for /proc/net/ipv6_route.
  static bool HasDefaultRouteV4(const std::string& table);
  static bool HasDefaultRouteV6(const std::string& table);
};

}  // namespace plat
