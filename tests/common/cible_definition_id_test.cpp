/*
 * Pins the numbering of the target ids and their conversions to and from names, numbers and
 * worlds. One table gives each world's first value, count and end names, and the first test walks
 * it against the ids listed for that world. The later tests check chosen members, the round trip
 * of every listed entry, and inputs that must find nothing. The expected numbers are written out
 * by hand, so inserting or reordering a member shows up as a failure here.
 */
#include "common/cible_definition_id.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Gives the id as a plain number, so it compares directly with the int32_t values in the tables.
int32_t V(CibleDefinitionID id) { return static_cast<int32_t>(id); }

// One world's block of ids, running from first to first + count - 1: dino starts at 1000 with 24
// targets, so it ends at 1023. The two names pin both ends of the block.
struct WorldRange {
  GameWorldID world;
  int32_t first;
  int32_t count;
  std::string_view firstName;
  std::string_view lastName;
};

// The hundreds follow the order of the world lists, not the GameWorldID values: oceania's
// targets are the 200s though oceania is 4, asia's the 300s though asia is 3.
const std::vector<WorldRange> kRanges = {
    {GameWorldID::farm, 1, 32, "farm_abeille", "farm_taureau"},
    {GameWorldID::africa, 100, 32, "africa_autruche", "africa_serval"},
    {GameWorldID::oceania, 200, 32, "oceania_baleinebosse", "oceania_wallaby"},
    {GameWorldID::asia, 300, 32, "asia_buffleasie", "asia_pantherenoire"},
    {GameWorldID::northamerica, 400, 32, "northamerica_aigleamericain", "northamerica_pelican"},
    {GameWorldID::southamerica, 500, 32, "southamerica_anaconda", "southamerica_tapir"},
    {GameWorldID::dino, 1000, 24, "dino_brachiosaure", "dino_styracosaurus"},
    {GameWorldID::dinodeux, 1100, 24, "dinodeux_brontotherium", "dinodeux_uintatherium"},
    {GameWorldID::dinotrois, 1200, 24, "dinotrois_altirhinus", "dinotrois_torvosaurus"},
    {GameWorldID::dinoquatre, 1300, 24, "dinoquatre_allosaurus", "dinoquatre_udanoceratops"},
    {GameWorldID::dinocinq, 1400, 24, "dinocinq_acrocanthosaurus", "dinocinq_thalassodromeus"},
    {GameWorldID::conte, 2000, 24, "conte_alice", "conte_vilainpetitcanard"},
    {GameWorldID::contedeux, 2100, 24, "contedeux_belle", "contedeux_troll"},
    {GameWorldID::contetrois, 2200, 24, "contetrois_aladdin", "contetrois_yeti"},
    {GameWorldID::pet, 3000, 24, "pet_bichonfrise", "pet_spitz"},
    {GameWorldID::petdeux, 3100, 24, "petdeux_americancurl", "petdeux_yorkshire"},
    {GameWorldID::pettrois, 3200, 24, "pettrois_bedlingtonterrier", "pettrois_souris"},
    {GameWorldID::petquatre, 3300, 24, "petquatre_akita", "petquatre_terreneuve"},
};

// Checks the blocks in both directions: world to ids, then each id back to its world. Farm starts
// at 1 because 0 is None.
TEST(CibleDefinitionIDTest, EachWorldHoldsAContiguousRunFromItsBase) {
  int32_t total = 0;
  for (const WorldRange& range : kRanges) {
    SCOPED_TRACE(std::string(ToString(range.world)));
    const std::vector<CibleDefinitionID> targets = CibleDefinitionIDsOfWorld(range.world);
    // Must be an ASSERT: a shorter list would make targets[i] read out of bounds, and an empty one
    // would break front() and back().
    ASSERT_EQ(static_cast<int32_t>(targets.size()), range.count);
    for (int32_t i = 0; i < range.count; ++i) {
      EXPECT_EQ(V(targets[i]), range.first + i);
      EXPECT_EQ(GameWorldIDOfCible(targets[i]), range.world);
    }
    EXPECT_EQ(ToString(targets.front()), range.firstName);
    EXPECT_EQ(ToString(targets.back()), range.lastName);
    total += range.count;
  }
  // Six worlds of 32 and twelve of 24: 192 + 288 = 480.
  EXPECT_EQ(total, 480);
}

TEST(CibleDefinitionIDTest, SampleMembersHaveTheirValues) {
  const struct {
    std::string_view name;
    int32_t value;
  } kSamples[] = {
      {"None", 0},
      {"dino_trex", 1007},
      {"dino_velociraptor", 1009},
      {"dinocinq_placerias", 1412},
      {"africa_lion", 116},
      {"oceania_koala", 215},
      {"asia_panda", 312},
      {"northamerica_ourspolaire", 417},
      {"southamerica_jaguar", 512},
      {"contedeux_dragon", 2107},
      // The same target word in several worlds gives distinct members.
      {"farm_lapin", 14},
      {"pet_lapin", 3014},
      {"pet_chaton", 3003},
      {"petdeux_chaton", 3108},
      {"pettrois_chaton", 3208},
  };
  for (const auto& sample : kSamples) {
    SCOPED_TRACE(std::string(sample.name));
    const auto id = CibleDefinitionIDFromString(sample.name);
    // Stops before *id is read from an empty optional.
    ASSERT_TRUE(id.has_value());
    EXPECT_EQ(V(*id), sample.value);
    EXPECT_EQ(ToString(static_cast<CibleDefinitionID>(sample.value)), sample.name);
  }
  // Ties the enumerator itself to the number, without going through the name lookup.
  EXPECT_EQ(V(CibleDefinitionID::dino_trex), 1007);
}

TEST(CibleDefinitionIDTest, EveryEntryRoundTripsAndNamesAreUnique) {
  std::set<std::string_view> names;
  for (const auto& entry : CibleDefinitionIDEntries()) {
    SCOPED_TRACE(std::string(entry.name));
    // insert() reports false in second when the name is already in the set, which is how a
    // duplicate shows.
    EXPECT_TRUE(names.insert(entry.name).second);
    EXPECT_EQ(CibleDefinitionIDFromString(entry.name), entry.value);
    EXPECT_EQ(CibleDefinitionIDFromInt(V(entry.value)), entry.value);
    EXPECT_EQ(ToString(entry.value), entry.name);
  }
  // The 480 targets plus None.
  EXPECT_EQ(names.size(), 481u);
}

TEST(CibleDefinitionIDTest, NamesMatchExactlyAndCaseSensitively) {
  // Near misses of real names: changed case, a trailing space, an added digit, a dropped
  // underscore, a missing world prefix.
  for (std::string_view name :
       {"dino_Trex", "Dino_trex", "DINO_TREX", "dino_trex ", "dino_trex1", "dinotrex", "trex",
        "none", ""}) {
    SCOPED_TRACE(std::string(name));
    EXPECT_FALSE(CibleDefinitionIDFromString(name).has_value());
  }
}

TEST(CibleDefinitionIDTest, ValuesWithoutMemberBelongToNoWorld) {
  // Values just outside the blocks: 33 follows farm's last id, 99 precedes africa's first, 132 and
  // 1024 follow the ends of africa and dino.
  for (int32_t value : {33, 99, 132, 1024, 1500, -1}) {
    SCOPED_TRACE(value);
    EXPECT_FALSE(CibleDefinitionIDFromInt(value).has_value());
    EXPECT_TRUE(ToString(static_cast<CibleDefinitionID>(value)).empty());
    EXPECT_EQ(GameWorldIDOfCible(static_cast<CibleDefinitionID>(value)), GameWorldID::None);
  }
  // The T-rex's value plus 2^32 must not wrap to the T-rex.
  EXPECT_FALSE(CibleDefinitionIDFromInt(int64_t{4294968303}).has_value());
  // None is a real member with a name and a value, yet it has no world.
  EXPECT_EQ(GameWorldIDOfCible(CibleDefinitionID::None), GameWorldID::None);
  EXPECT_TRUE(CibleDefinitionIDsOfWorld(GameWorldID::None).empty());
  // 7 lies in the gap between southamerica (6) and dino (100), so the cast makes a world value
  // with no member.
  EXPECT_TRUE(CibleDefinitionIDsOfWorld(static_cast<GameWorldID>(7)).empty());
}

}  // namespace
