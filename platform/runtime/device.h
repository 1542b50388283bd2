#pragma once
// Device: facts about the device the game runs on (platform kind, Android SDK level, system
// language, build kind). Depends on nothing. The desktop values are read from the process
// environment; tests replace them with Device::Set.

#include <cstdint>
#include <string>

namespace plat {

enum class RuntimePlatform { LinuxPlayer, Android, IPhonePlayer };

struct DeviceInfo {
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  // The Android system SDK level; 0 when the system is not Android.
  int androidSdkLevel = 0;
  // The device language by its English name ("French", "ChineseTraditional"); "Unknown" when
  // the system gives a language the platform has no name for.
  std::string systemLanguage = "English";
  bool isDebugBuild = false;
  std::string appVersion = "1.0.0";
  std::string applicationIdentifier = "com.orvane.brisko2dino";

  // Screen and hardware, as the engine's quality settings report them.
  int screenWidth = 1280;
  int screenHeight = 720;
  float dpi = 160;  // 0 when the platform cannot tell
  int systemMemorySizeMB = 8192;
  int graphicsMemorySizeMB = 2048;
  int graphicsTier = 3;  // capability tier 1 to 3
};

class Device {
 public:
  static const DeviceInfo& Info();
  static void Set(const DeviceInfo& info);
  // Back to the values read from this machine.
  static void Reset();
  // Current UTC time in 100-nanosecond ticks since 0001-01-01 (the .NET convention, which
  // stored identifiers use). Tests can fix it.
  static int64_t UtcNowTicks();
  static void SetUtcNowTicks(int64_t ticks);  // 0 returns to the real clock

  // The language name for a POSIX locale such as "fr_FR.UTF-8" ("Unknown" when none).
  static std::string LanguageFromPosixLocale(const std::string& locale);
};

}  // namespace plat
