#include "platform/runtime/external_url.h"

#include <mutex>

#include "platform/runtime/log.h"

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

}  // namespace

bool ExternalUrl::Open(const std::string& url) {
  if (url.empty()) {
    Log::Warning("ExternalUrl: empty address, nothing opened");
    return false;
  }
  {
    std::lock_guard guard(OpenedLock());
    OpenedList().push_back(url);
  }
  Log::Info("ExternalUrl: opening " + url);
  return true;
}

std::vector<std::string> ExternalUrl::Opened() {
  std::lock_guard guard(OpenedLock());
  return OpenedList();
}

void ExternalUrl::ClearOpened() {
  std::lock_guard guard(OpenedLock());
  OpenedList().clear();
}

}  // namespace plat
