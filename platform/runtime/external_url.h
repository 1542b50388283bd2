#pragma once
// ExternalUrl: opening an address outside the app (the store's review page, a web page). On
// this platform nothing is launched: the address is logged and recorded. Depends on log.h.

#include <string>
#include <vector>

namespace plat {

class ExternalUrl {
 public:
  // Hands the address to the system. An empty address opens nothing (false, with a log line).
  static bool Open(const std::string& url);

  // Test fakes: the addresses opened so far, oldest first, and forgetting them.
  static std::vector<std::string> Opened();
  static void ClearOpened();
};

}  // namespace plat
