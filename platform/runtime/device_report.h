#pragma once
// DeviceReport: what the support mail tells about the machine: its model, operating system,
// memory, graphics device and whether it has a gyroscope. Depends on POSIX uname and the Linux
// /proc and /sys files (read, never a shell); anything unreadable reads as "unknown" or 0.

#include <string>

namespace plat {

struct DeviceReport {
  std::string deviceModel = "unknown";
  std::string operatingSystem = "unknown";
  int systemMemorySizeMB = 0;
  std::string graphicsDeviceName = "unknown";
  int graphicsMemorySizeMB = 0;
  bool supportsGyroscope = false;

  // The report of this machine (graphics memory as the quality settings give it).
  static DeviceReport Read();
  // MemTotal of a /proc/meminfo text in MB; 0 when absent.
  static int MemTotalMB(const std::string& meminfo);
  // PRETTY_NAME of an os-release text, unquoted; "" when absent.
  static std::string PrettyName(const std::string& osRelease);
};

}  // namespace plat
