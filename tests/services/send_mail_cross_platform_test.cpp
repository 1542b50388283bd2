// The support mail: the escape table of its address, the eight debug lines wrapped in html, and
// the address opened for the configured support address.

#include "services/send_mail_cross_platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/device.h"
#include "platform/runtime/external_url.h"
#include "profiles/preferences_manager.h"

namespace {

// Compares the text builders of the support mail with exact strings, then follows SendDebugEmail
// to the address it hands to ExternalUrl, and last checks the parsers that supply the device
// facts. The device settings and the opened addresses are global, so the test that changes them
// also restores them.
TEST(SendMailCrossPlatformTest, EscapeTable) {
  struct Case {
    std::string text;
    std::string escaped;
  };
  // Escaping works on UTF-8 bytes with uppercase hex, so é becomes the two escapes %C3%A9. A space
  // becomes %20, not a plus sign.
  const std::vector<Case> cases = {
      {"a+b c", "a%2Bb%20c"},
      {"Support request", "Support%20request"},
      {"-_.*", "-_.*"},
      {"~!'()", "%7E%21%27%28%29"},
      {"é & ?", "%C3%A9%20%26%20%3F"},
      {"a\r\nb", "a%0D%0Ab"},
      {"<html>=%", "%3Chtml%3E%3D%25"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(SendMailCrossPlatform::MyEscapeURL(c.text), c.escaped) << c.text;
  EXPECT_EQ(SendMailCrossPlatform::BuildMailTo("a@b.c", "", ""), "mailto:a@b.c?subject=&body=");
}

TEST(SendMailCrossPlatformTest, TheDebugBodyCarriesTheEightDeviceLines) {
  plat::DeviceInfo info;
  info.applicationIdentifier = "com.orvane.brisko2dino";
  info.appVersion = "2.1.0";
  // The identifier and version lines come from these global facts, not from the report passed in.
  plat::Device::Set(info);
  plat::DeviceReport report;
  report.deviceModel = "ThinkPad";
  report.operatingSystem = "Linux 6.1 / Debian 12";
  report.systemMemorySizeMB = 15872;
  report.graphicsDeviceName = "i915";
  report.graphicsMemorySizeMB = 2048;
  EXPECT_EQ(SendMailCrossPlatform::BuildDebugBody("Hello", report),
            "<html>Hello\r\n----- Debug infos ----- \r\n"
            "identifer: com.orvane.brisko2dino\r\nversion: 2.1.0\r\ndeviceModel: ThinkPad\r\n"
            "operatingSystem: Linux 6.1 / Debian 12\r\nsystemMemorySize: 15872\r\ngraphicsDeviceName: i915\r\n"
            "graphicsMemorySize: 2048\r\nsupportsGyroscope: False\r\n</html>");

  plat::ExternalUrl::ClearOpened();
  // This call describes the machine running the test, so only the start and the end of the address
  // can be compared.
  SendMailCrossPlatform::SendDebugEmail("Support request", "");
  const std::vector<std::string> opened = plat::ExternalUrl::Opened();
  ASSERT_EQ(opened.size(), 1u);
  const std::string prefix = "mailto:" + PreferencesManager::mailTo + "?subject=Support%20request&body=%3Chtml%3E%0D%0A";
  // Searching back from position 0 can match only there, which makes this a starts-with check.
  EXPECT_EQ(opened[0].rfind(prefix, 0), 0u) << opened[0];
  EXPECT_NE(opened[0].find("supportsGyroscope%3A%20False%0D%0A%3C%2Fhtml%3E"), std::string::npos);
  plat::ExternalUrl::ClearOpened();
  plat::Device::Reset();
}

TEST(SendMailCrossPlatformTest, DeviceFactsReadFromTheSystemFiles) {
  // The kB figure is divided by 1024: 16252928 / 1024 = 15872.
  EXPECT_EQ(plat::DeviceReport::MemTotalMB("MemTotal:       16252928 kB\nMemFree: 1 kB\n"), 15872);
  EXPECT_EQ(plat::DeviceReport::MemTotalMB("MemFree: 1 kB\n"), 0);
  EXPECT_EQ(plat::DeviceReport::PrettyName("NAME=Debian\nPRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"),
            "Debian GNU/Linux 12 (bookworm)");
  // A plain NAME entry is not accepted in place of PRETTY_NAME.
  EXPECT_EQ(plat::DeviceReport::PrettyName("NAME=x\n"), "");
  const plat::DeviceReport here = plat::DeviceReport::Read();
  EXPECT_FALSE(here.operatingSystem.empty());
  EXPECT_GT(here.systemMemorySizeMB, 0);
}

}  // namespace
