/*
 * Hands package ids to the platform's bridge; OpenApp returns nothing, so the outcome of a launch
 * shows in the log alone.
 */
#include "frame/device/can_open_url.h"

#include "platform/runtime/log.h"
#include "platform/runtime/other_apps.h"

bool CanOpenURL::CheckUrl(const std::string& url) { return plat::OtherApps::HasLaunchIntent(url); }

void CanOpenURL::OpenApp(const std::string& url) {
  bool failed = !plat::OtherApps::Launch(url);
  plat::Log::Info(std::string("OpenApp ") + (failed ? "True" : "False"));
}
