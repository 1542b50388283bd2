/*
 * Decides whether the device has a network path by looking for a default route in the Linux
 * routing tables, unless an override is set. Current asks the override first, then the IPv4 table,
 * then the IPv6 one. The parsers take the table as text, so they work on any string in that
 * format.
 */
#include "platform/net/network_reachability.h"

#include <fstream>
#include <mutex>
#include <sstream>

namespace plat {
namespace {

// OverrideValue is read and written only while this lock is held.
std::mutex& OverrideLock() {
  static std::mutex lock;
  return lock;
}

std::optional<InternetReachability>& OverrideValue() {
  static std::optional<InternetReachability> value;
  return value;
}

// An unreadable file gives an empty text, which holds no route, so a system without these tables
// reports NotReachable.
std::string ReadAll(const char* path) {
  std::ifstream in(path);
  if (!in) return "";
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

constexpr unsigned long kRouteUp = 0x0001;

}  // namespace

bool NetworkReachability::HasDefaultRouteV4(const std::string& table) {
  std::istringstream lines(table);
  std::string line;
  std::getline(lines, line);  // the header
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string iface, destination, gateway, flags;
    if (!(fields >> iface >> destination >> gateway >> flags)) continue;
    if (destination != "00000000" || iface == "lo") continue;
    unsigned long value = 0;
    try {
      value = std::stoul(flags, nullptr, 16);
    } catch (...) {
      continue;
    }
    if (value & kRouteUp) return true;
  }
  return false;
}

bool NetworkReachability::HasDefaultRouteV6(const std::string& table) {
  // destination, prefix length, source, source length, next hop, metric, refs, use, flags, device
  std::istringstream lines(table);
  std::string line;
  // This table has no header, so the first line is parsed as well.
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string destination, prefix, source, sourcePrefix, nextHop, metric, refs, use, flags, device;
    if (!(fields >> destination >> prefix >> source >> sourcePrefix >> nextHop >> metric >> refs >> use >> flags >>
          device))
      continue;
    if (destination != std::string(32, '0') || prefix != "00" || device == "lo") continue;
    unsigned long value = 0;
    try {
      // Flags are hexadecimal: 00000003 has the up bit and passes, 00000201 is up but rejecting
      // and is skipped.
      value = std::stoul(flags, nullptr, 16);
    } catch (...) {
      continue;
    }
    // Up, and not a rejecting route (RTF_REJECT 0x0200).
    if ((value & kRouteUp) && !(value & 0x0200)) return true;
  }
  return false;
}

InternetReachability NetworkReachability::Current() {
  {
    std::lock_guard guard(OverrideLock());
    if (OverrideValue()) return *OverrideValue();
  }
  if (HasDefaultRouteV4(ReadAll("/proc/net/route")) || HasDefaultRouteV6(ReadAll("/proc/net/ipv6_route")))
    return InternetReachability::ReachableViaLocalAreaNetwork;
  return InternetReachability::NotReachable;
}

void NetworkReachability::SetOverride(std::optional<InternetReachability> value) {
  std::lock_guard guard(OverrideLock());
  OverrideValue() = value;
}

}  // namespace plat
