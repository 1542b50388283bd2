// The small identifier enumerations: their full name/value tables, exact-case lookups.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/current_game_state.h"
#include "common/current_game_step.h"
#include "common/game_id.h"
#include "common/voice_type.h"
#include "common/zone_id.h"

namespace {

using Members = std::vector<std::pair<std::string_view, int32_t>>;

// Checks the listing, both conversions of every member, and that a wrong-case name or a
// number past the last member finds nothing.
template <typename E, typename FromString, typename FromInt, typename Entries>
void ExpectMembers(const Members& expected, FromString fromString, FromInt fromInt,
                   Entries entries) {
  // The enumeration E is named by each caller because it cannot be deduced from the arguments; the
  // three function types are deduced.
  const auto listed = entries();
  // Ends the helper on a size mismatch, so listed[i] below stays within bounds.
  ASSERT_EQ(listed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const auto& [name, value] = expected[i];
    SCOPED_TRACE(std::string(name));
    // Compared by position, so the listing must keep the order of the expected table as well as
    // its content.
    EXPECT_EQ(listed[i].name, name);
    EXPECT_EQ(static_cast<int32_t>(listed[i].value), value);
    // The lookups return optionals; an empty one never equals a member, so a failed lookup fails
    // here without being dereferenced.
    EXPECT_EQ(fromString(name), static_cast<E>(value));
    EXPECT_EQ(fromInt(value), static_cast<E>(value));
    EXPECT_EQ(ToString(static_cast<E>(value)), name);

    std::string upper(name);
    // The cast to unsigned char is needed because toupper is undefined for negative char values.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string lower(name);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A name that already has this case is skipped, since looking it up would rightly succeed:
    // "left" is tried only as "LEFT", while "Photo" is tried as "PHOTO" and "photo".
    if (upper != name) {
      EXPECT_FALSE(fromString(upper).has_value());
    }
    if (lower != name) {
      EXPECT_FALSE(fromString(lower).has_value());
    }
  }
  // Relies on the expected table being non-empty and ending with its highest value: for ZoneID the
  // last is 2, so 3 must find nothing.
  EXPECT_FALSE(fromInt(expected.back().second + 1).has_value());
  EXPECT_FALSE(fromInt(-1).has_value());
  EXPECT_FALSE(fromString("").has_value());
}

TEST(EnumerationsTest, ZoneID) {
  ExpectMembers<ZoneID>({{"left", 0}, {"center", 1}, {"right", 2}}, ZoneIDFromString,
                        ZoneIDFromInt, ZoneIDEntries);
}

// These numbers are separate from the GameWorldID ones: dino is 2 here but 100 there.
TEST(EnumerationsTest, GameID) {
  ExpectMembers<GameID>(
      {{"None", 0}, {"animal", 1}, {"dino", 2}, {"conte", 3}, {"pet", 4}, {"marovek", 5}},
      GameIDFromString, GameIDFromInt, GameIDEntries);
}

TEST(EnumerationsTest, CurrentGameState) {
  ExpectMembers<CurrentGameState>(
      {{"MenuPrincipal", 0}, {"Jeu", 1}, {"JeuLibre", 2}, {"AlbumCarte", 3}, {"AlbumPhoto", 4}},
      CurrentGameStateFromString, CurrentGameStateFromInt, CurrentGameStateEntries);
}

// Values run from 0 to 12 without a gap, so 13 is the number tried past the end.
TEST(EnumerationsTest, CurrentGameStep) {
  ExpectMembers<CurrentGameStep>({{"None", 0},
                                  {"Init", 1},
                                  {"SearchZone1", 2},
                                  {"SearchZone12", 3},
                                  {"SearchZone123", 4},
                                  {"Photo", 5},
                                  {"Sunset", 6},
                                  {"Night", 7},
                                  {"Puzzle", 8},
                                  {"Quiz", 9},
                                  {"Video1", 10},
                                  {"Video2", 11},
                                  {"Finish", 12}},
                                 CurrentGameStepFromString, CurrentGameStepFromInt,
                                 CurrentGameStepEntries);
}

// "Name" begins "NameNoArt" and "Instruction" begins the last name, so a lookup that matched on
// prefixes could return the wrong member.
TEST(EnumerationsTest, VoiceType) {
  ExpectMembers<VoiceType>({{"Name", 0},
                            {"NameNoArt", 1},
                            {"Comment", 2},
                            {"Instruction", 3},
                            {"InstructionForPersonnageOrAnimal", 4}},
                           VoiceTypeFromString, VoiceTypeFromInt, VoiceTypeEntries);
}

}  // namespace
