#pragma once
// SendMailCrossPlatform: the support mail, handed to the system's mail composer as a "mailto:"
// address to the configured support address. Depends on the preference store's settings
// (the address) and the outside-address opener.
//
// For now the mail carries the subject and body as given; the device information the support
// mail appends comes with the message windows.

#include <string>
#include <string_view>

class SendMailCrossPlatform {
 public:
  // "mailto:" + address + "?subject=" + subject + "&body=" + body, each escaped.
  static std::string BuildMailTo(const std::string& address, std::string_view subject, std::string_view body);
  static void SendDebugEmail(const std::string& subject, const std::string& body);
};
