// The store-distribution record read from its JSON text: fields by name, missing ones kept,
// wrong types and unreadable texts logged and changing nothing.

#include "profiles/store_distribution_infos.h"

#include <gtest/gtest.h>

#include "platform/runtime/log.h"

// Loads five JSON texts, each into a record preset to old values, so a field that Load leaves
// alone shows up as unchanged.
TEST(StoreDistributionInfosTest, LoadFillsTheFieldsByName) {
  struct Case {
    const char* json;
    const char* key;
    const char* store;
    const char* clientId;
    const char* cloudProjectId;
    bool warns;
  };
  // The third row shows that fields stand alone: the number and the null leave key and clientId at
  // their old values, yet the valid store beside them is taken. An unknown field, as in the second
  // row, is passed over without a log.
  const Case cases[] = {
      {R"({"key": "k1", "store": "googleplay", "clientId": "c1", "cloudProjectId": "p1"})", "k1", "googleplay", "c1",
       "p1", false},
      {R"({"store": "udp", "other": 3})", "old", "udp", "oldc", "oldp", false},
      {R"({"key": 12, "clientId": null, "store": "s"})", "old", "s", "oldc", "oldp", true},
      {R"(not json)", "old", "olds", "oldc", "oldp", true},
      {R"(["key", "k"])", "old", "olds", "oldc", "oldp", true},
  };
  for (const Case& c : cases) {
    StoreDistributionInfos infos;
    infos.key = "old";
    infos.store = "olds";
    infos.clientId = "oldc";
    infos.cloudProjectId = "oldp";
    // A fresh capture per row, so one row's warning cannot count for the next.
    plat::LogCapture log;
    infos.Load(c.json);
    EXPECT_EQ(infos.key, c.key) << c.json;
    EXPECT_EQ(infos.store, c.store) << c.json;
    EXPECT_EQ(infos.clientId, c.clientId) << c.json;
    EXPECT_EQ(infos.cloudProjectId, c.cloudProjectId) << c.json;
    EXPECT_EQ(log.Contains("StoreDistributionInfos"), c.warns) << c.json;
    // No row names storeName, so it keeps its default even where store becomes udp.
    EXPECT_EQ(infos.storeName, "googleplay");
  }
}
