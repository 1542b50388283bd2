/*
 * Pins the name and number of every world against one hand-written table. The tests check the
 * conversions both ways, the order of the listing, and names and numbers that must find nothing.
 * The numbers have gaps between groups, so a value inside the overall range is not necessarily a
 * world.
 */
#include "common/game_world_id.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace {

// One expected member; the table's order matters, because the listing test compares by index.
struct WorldCase {
  std::string_view name;
  int32_t value;
};

// Every world, in value order: save files store the numbers, asset keys use the names.
const std::vector<WorldCase> kWorlds = {
    {"None", 0},        {"farm", 1},        {"africa", 2},       {"asia", 3},
    {"oceania", 4},     {"northamerica", 5}, {"southamerica", 6}, {"dino", 100},
    {"dinodeux", 101},  {"dinotrois", 102}, {"dinoquatre", 103}, {"dinocinq", 104},
    {"conte", 200},     {"contedeux", 201}, {"contetrois", 202}, {"pet", 300},
    {"petdeux", 301},   {"pettrois", 302},  {"petquatre", 303},
};

TEST(GameWorldIDTest, EveryWorldConvertsBetweenNameAndValue) {
  for (const WorldCase& world : kWorlds) {
    SCOPED_TRACE(std::string(world.name));
    const auto byName = GameWorldIDFromString(world.name);
    // Guards the dereference of byName on the next line.
    ASSERT_TRUE(byName.has_value());
    EXPECT_EQ(static_cast<int32_t>(*byName), world.value);
    EXPECT_EQ(ToString(static_cast<GameWorldID>(world.value)), world.name);
    EXPECT_EQ(GameWorldIDFromInt(world.value), byName);
  }
}

TEST(GameWorldIDTest, EntriesListEveryMemberInValueOrder) {
  const auto entries = GameWorldIDEntries();
  // Equal sizes are required before both lists are indexed with the same i.
  ASSERT_EQ(entries.size(), kWorlds.size());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].name, kWorlds[i].name);
    EXPECT_EQ(static_cast<int32_t>(entries[i].value), kWorlds[i].value);
  }
}

TEST(GameWorldIDTest, NamesMatchExactlyAndCaseSensitively) {
  // Includes "dinoDeux" against the real "dinodeux", and "dino_", the world's name with the
  // underscore that target names carry.
  for (std::string_view name : {"Dino", "DINO", "dino ", " dino", "dinoDeux", "none", "", "dino_"}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_FALSE(GameWorldIDFromString(name).has_value());
  }
}

TEST(GameWorldIDTest, NumbersWithoutMemberGiveNothing) {
  // 7 and 99 edge the gap between southamerica (6) and dino (100); 105 follows dinocinq (104).
  for (int32_t value : {7, 99, -1, 105}) {
    SCOPED_TRACE(value);
    EXPECT_FALSE(GameWorldIDFromInt(value).has_value());
    EXPECT_TRUE(ToString(static_cast<GameWorldID>(value)).empty());
  }
  // A number read from a file that is farm's value plus 2^32 must not wrap to farm.
  EXPECT_FALSE(GameWorldIDFromInt(int64_t{4294967297}).has_value());
}

}  // namespace
