/*
 * Gathers a description of the machine from uname, a few /proc, /sys and /etc files, and Device.
 * Read does the collecting, while MemTotalMB and PrettyName parse text passed to them and so work
 * without the real files. A source that yields nothing leaves the field at its default or at 0, so
 * one missing file does not spoil the rest of the report.
 */
#include "platform/runtime/device_report.h"

#include <sys/utsname.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/runtime/device.h"

namespace plat {
namespace {

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path);
  // A file that cannot be opened reads as empty, which the callers treat as having no value.
  if (!in) return "";
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
  return line;
}

// The driver of the first graphics card the kernel lists ("i915", "amdgpu", ...).
std::string GraphicsDriver() {
  // With the error code passed, a missing folder gives an empty listing instead of an exception.
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/sys/class/drm", ec)) {
    const std::string name = entry.path().filename().string();
    // Connectors are listed beside the cards, as in "card0-HDMI-A-1"; the hyphen tells them apart,
    // and only the card itself is wanted.
    if (name.rfind("card", 0) != 0 || name.find('-') != std::string::npos) continue;
    std::istringstream lines(ReadAll(entry.path() / "device" / "uevent"));
    std::string line;
    while (std::getline(lines, line))
      if (line.rfind("DRIVER=", 0) == 0 && line.size() > 7) return line.substr(7);
  }
  return "";
}

}  // namespace

int DeviceReport::MemTotalMB(const std::string& meminfo) {
  std::istringstream lines(meminfo);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("MemTotal:", 0) != 0) continue;
    std::istringstream fields(line.substr(9));
    long long kb = 0;
    // Extraction skips the padding and stops before the unit: "MemTotal:  16384000 kB" gives
    // 16384000 / 1024 = 16000.
    if (fields >> kb && kb > 0) return static_cast<int>(kb / 1024);
    return 0;
  }
  return 0;
}

std::string DeviceReport::PrettyName(const std::string& osRelease) {
  std::istringstream lines(osRelease);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.rfind("PRETTY_NAME=", 0) != 0) continue;
    std::string value = line.substr(12);
    // The length check keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
      value = value.substr(1, value.size() - 2);
    return value;
  }
  return "";
}

DeviceReport DeviceReport::Read() {
  DeviceReport report;
  utsname names{};
  const bool hasNames = uname(&names) == 0;
  const std::string model = FirstLine(ReadAll("/sys/class/dmi/id/product_name"));
  // The firmware's product name is preferred; without it the machine type from uname stands in,
  // such as "x86_64".
  if (!model.empty()) {
    report.deviceModel = model;
  } else if (hasNames) {
    report.deviceModel = names.machine;
  }
  if (hasNames) {
    std::string system = std::string(names.sysname) + " " + names.release;
    const std::string pretty = PrettyName(ReadAll("/etc/os-release"));
    if (!pretty.empty()) system += " / " + pretty;
    report.operatingSystem = system;
  }
  report.systemMemorySizeMB = MemTotalMB(ReadAll("/proc/meminfo"));
  const std::string driver = GraphicsDriver();
  if (!driver.empty()) report.graphicsDeviceName = driver;
  // Taken from Device, so a value put there with Device::Set shows up in the report too.
  report.graphicsMemorySizeMB = Device::Info().graphicsMemorySizeMB;
  return report;
}

}  // namespace plat
