#include "services/send_mail_cross_platform.h"

#include <cstdio>

#include "platform/runtime/external_url.h"
#include "profiles/preferences_manager.h"

namespace {

// Every byte but the unreserved ones as %XX (a space is %20, never "+", in a mail address).
std::string Escape(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    const bool isPlain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                         c == '_' || c == '.' || c == '~';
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

}  // namespace

std::string SendMailCrossPlatform::BuildMailTo(const std::string& address, std::string_view subject,
                                               std::string_view body) {
  return "mailto:" + address + "?subject=" + Escape(subject) + "&body=" + Escape(body);
}

void SendMailCrossPlatform::SendDebugEmail(const std::string& subject, const std::string& body) {
  plat::ExternalUrl::Open(BuildMailTo(PreferencesManager::mailTo, subject, body));
}
