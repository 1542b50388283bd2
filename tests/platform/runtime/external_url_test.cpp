// ExternalUrl: addresses handed to the system are logged and recorded in order; an empty one is
// refused.

#include "platform/runtime/external_url.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/runtime/log.h"

namespace {

TEST(ExternalUrlTest, OpenedAddressesAreLoggedAndRecordedInOrderAnEmptyOneIsRefused) {
  plat::ExternalUrl::ClearOpened();
  plat::LogCapture log;
  EXPECT_TRUE(plat::ExternalUrl::Open("market://details?id=com.orvane.brisko2dino"));
  EXPECT_FALSE(plat::ExternalUrl::Open(""));
  EXPECT_TRUE(plat::ExternalUrl::Open("https://www.orvane.com/"));
  EXPECT_EQ(plat::ExternalUrl::Opened(),
            (std::vector<std::string>{"market://details?id=com.orvane.brisko2dino", "https://www.orvane.com/"}));
  EXPECT_TRUE(log.Contains("market://details?id=com.orvane.brisko2dino"));
  EXPECT_TRUE(log.Contains("empty address"));
  plat::ExternalUrl::ClearOpened();
  EXPECT_TRUE(plat::ExternalUrl::Opened().empty());
}

}  // namespace
