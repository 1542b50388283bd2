// NetworkReachability: default routes read from routing tables in the /proc formats, and the
// fixed answer of tests.

#include "platform/net/network_reachability.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kHeaderV4 = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST(NetworkReachabilityTest, DefaultRoutesOfBothTables) {
  struct Case {
    std::string table;
    bool isV6;
    bool expected;
  };
  // An IPv4 default route needs destination and mask zero and the up bit, the lowest of the flags:
  // 0003 has it, 0002 does not. The second row is up but covers one subnet only. In the IPv6 rows
  // the prefix length follows the destination and the flags stand just before the device. The lo
  // row has a zero destination, but its flags 00200200 lack the up bit; the last row is up, but
  // its destination is not zero.
  const std::vector<Case> cases = {
      {kHeaderV4 + "eth0\t00000000\t0102A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", false, true},
      {kHeaderV4 + "eth0\t0002A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n", false, false},
      {kHeaderV4 + "eth0\t00000000\t0102A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", false, false},  // down
      {kHeaderV4, false, false},
      {"", false, false},
      {"garbage without fields\n", false, false},
      {"00000000000000000000000000000000 00 00000000000000000000000000000000 00 fe800000000000000000000000000001 "
       "00000400 00000001 00000000 00000003 eth0\n",
       true, true},
      {"00000000000000000000000000000000 00 00000000000000000000000000000000 00 00000000000000000000000000000000 "
       "ffffffff 00000001 00000000 00200200 lo\n",
       true, false},
      {"fe800000000000000000000000000000 40 00000000000000000000000000000000 00 00000000000000000000000000000000 "
       "00000100 00000001 00000000 00000001 eth0\n",
       true, false},
  };
  for (const Case& c : cases) {
    // The two tables differ in their columns, so each has its own parser; both take the text
    // itself, which keeps the cases independent of the machine's routes.
    const bool found = c.isV6 ? plat::NetworkReachability::HasDefaultRouteV6(c.table)
                              : plat::NetworkReachability::HasDefaultRouteV4(c.table);
    EXPECT_EQ(found, c.expected) << c.table;
  }
}

TEST(NetworkReachabilityTest, TheOverrideFixesTheAnswerUntilCleared) {
  plat::NetworkReachability::SetOverride(plat::InternetReachability::NotReachable);
  EXPECT_EQ(plat::NetworkReachability::Current(), plat::InternetReachability::NotReachable);
  plat::NetworkReachability::SetOverride(plat::InternetReachability::ReachableViaLocalAreaNetwork);
  EXPECT_EQ(plat::NetworkReachability::Current(), plat::InternetReachability::ReachableViaLocalAreaNetwork);
  // The override is static state that outlives the test, so it must be cleared for whatever runs
  // later in the same process.
  plat::NetworkReachability::SetOverride(std::nullopt);
}

}  // namespace
