/*
 * Supplies the facts about the running machine and the current time, either of which a test can
 * replace. The machine's values are detected once, at the first Info call that needs them, and an
 * override held beside them takes precedence until Reset. The clock has its own override, which
 * Reset leaves alone.
 */
#include "platform/runtime/device.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <utility>

namespace plat {
namespace {

DeviceInfo Detect() {
  DeviceInfo info;
  const char* lang = std::getenv("LC_ALL");
  // An LC_ALL that is set but empty counts as unset, so LANG is asked next.
  if (!lang || !*lang) lang = std::getenv("LANG");
  info.systemLanguage = Device::LanguageFromPosixLocale(lang ? lang : "en");
  if (info.systemLanguage == "Unknown") info.systemLanguage = "English";  // C or POSIX locale
#ifndef NDEBUG
  info.isDebugBuild = true;
#endif
  return info;
}

std::optional<DeviceInfo>& Override() {
  static std::optional<DeviceInfo> info;
  return info;
}

}  // namespace

const DeviceInfo& Device::Info() {
  // Detection runs once per process, so later changes to the environment are not seen. A reference
  // to the override must not be kept across Reset, which destroys that object.
  static DeviceInfo detected = Detect();
  return Override() ? *Override() : detected;
}

void Device::Set(const DeviceInfo& info) { Override() = info; }

namespace {
int64_t g_fixedTicks = 0;
}  // namespace

int64_t Device::UtcNowTicks() {
  if (g_fixedTicks) return g_fixedTicks;
  // Ticks between 0001-01-01 and the Unix epoch.
  constexpr int64_t kEpochTicks = 621355968000000000LL;
  auto since = std::chrono::system_clock::now().time_since_epoch();
  // One tick is 100 ns, so one second after the Unix epoch adds 1,000,000,000 / 100 = 10,000,000
  // ticks.
  return kEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

void Device::SetUtcNowTicks(int64_t ticks) { g_fixedTicks = ticks; }
void Device::Reset() { Override().reset(); }

std::string Device::LanguageFromPosixLocale(const std::string& locale) {
  static const std::pair<const char*, const char*> kNames[] = {
      {"en", "English"},  {"fr", "French"},   {"de", "German"}, {"es", "Spanish"},
      {"pt", "Portuguese"}, {"it", "Italian"}, {"ru", "Russian"}, {"ja", "Japanese"},
      {"ko", "Korean"},   {"nl", "Dutch"},    {"pl", "Polish"}, {"sv", "Swedish"},
      {"tr", "Turkish"},  {"ar", "Arabic"},
  };
  // Cuts at the first separator: "fr_FR.UTF-8" gives "fr", and a locale without one is kept whole.
  std::string code = locale.substr(0, locale.find_first_of("_.@-"));
  if (code == "zh") {
    // Chinese is split by script, so the region or script is sought in the full locale:
    // "zh_TW.UTF-8" is traditional, plain "zh" simplified.
    if (locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos ||
        locale.find("Hant") != std::string::npos)
      return "ChineseTraditional";
    return "ChineseSimplified";
  }
  for (auto& [c, name] : kNames)
    if (code == c) return name;
  return "Unknown";
}

}  // namespace plat
