#pragma once
// SendMailCrossPlatform: the support mail, handed to the system's mail composer as a "mailto:"
// address to the configured support address, with the device information appended. Depends on
// the preference store's settings (the address), the device facts and the outside opener.

#include <string>
#include <string_view>

#include "platform/runtime/device_report.h"

class SendMailCrossPlatform {
 public:
  // "mailto:" + email + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body),
  // opened outside the app.
  static void SendEmail(const std::string& email, const std::string& subject, const std::string& body);
  // UTF-8 bytes kept when letters, digits or one of "-_.*", every other byte as %XX (upper
  // case hexadecimal): a space is "%20", a "+" "%2B".
  static std::string MyEscapeURL(std::string_view text);
  // The address SendEmail opens.
  static std::string BuildMailTo(const std::string& address, std::string_view subject, std::string_view body);

  // The support mail: the body extended with the debug lines of this device, wrapped in
  // "<html>" ... "</html>", sent to PreferencesManager::mailTo.
  static void SendDebugEmail(const std::string& subject, const std::string& body);
  // The body SendDebugEmail sends for a device report.
  static std::string BuildDebugBody(const std::string& body, const plat::DeviceReport& report);
};
