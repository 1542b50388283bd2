/*
 * Builds a mailto address from plain text and has the platform open it. SendDebugEmail adds the
 * device lines to the body, then goes through SendEmail and BuildMailTo, so escaping happens once,
 * on the finished text.
 */
#include "services/send_mail_cross_platform.h"

#include <cstdio>

#include "platform/runtime/device.h"
#include "platform/runtime/external_url.h"
#include "profiles/preferences_manager.h"

std::string SendMailCrossPlatform::MyEscapeURL(std::string_view text) {
  std::string out;
  // Unsigned, because a negative char would be widened and printed with more than two digits. The
  // two UTF-8 bytes of an accented e, C3 and A9, become %C3%A9.
  for (unsigned char c : text) {
    const bool isPlain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '_' || c == '.' || c == '*';
    if (isPlain) {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

std::string SendMailCrossPlatform::BuildMailTo(const std::string& address, std::string_view subject,
                                               std::string_view body) {
  // The address goes in as it is; subject and body are escaped, so an & in the text becomes %26
  // and does not start a new field.
  return "mailto:" + address + "?subject=" + MyEscapeURL(subject) + "&body=" + MyEscapeURL(body);
}

void SendMailCrossPlatform::SendEmail(const std::string& email, const std::string& subject, const std::string& body) {
  plat::ExternalUrl::Open(BuildMailTo(email, subject, body));
}

std::string SendMailCrossPlatform::BuildDebugBody(const std::string& body, const plat::DeviceReport& report) {
  const plat::DeviceInfo& device = plat::Device::Info();
  std::string text = body;
  // The line breaks are still raw here and become %0D%0A in BuildMailTo.
  text += "\r\n----- Debug infos ----- \r\n";
  text += "identifer: " + device.applicationIdentifier + "\r\n";
  text += "version: " + device.appVersion + "\r\n";
  text += "deviceModel: " + report.deviceModel + "\r\n";
  text += "operatingSystem: " + report.operatingSystem + "\r\n";
  text += "systemMemorySize: " + std::to_string(report.systemMemorySizeMB) + "\r\n";
  text += "graphicsDeviceName: " + report.graphicsDeviceName + "\r\n";
  text += "graphicsMemorySize: " + std::to_string(report.graphicsMemorySizeMB) + "\r\n";
  text += std::string("supportsGyroscope: ") + (report.supportsGyroscope ? "True" : "False") + "\r\n";
  return "<html>" + text + "</html>";
}

void SendMailCrossPlatform::SendDebugEmail(const std::string& subject, const std::string& body) {
  SendEmail(PreferencesManager::mailTo, subject, BuildDebugBody(body, plat::DeviceReport::Read()));
}
