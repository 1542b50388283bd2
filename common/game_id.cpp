/*
 * Expands the header's member list into one compile-time table that serves every GameID lookup in
 * both directions.
 */
#include "common/game_id.h"

namespace {

constexpr EnumEntry<GameID> kEntries[] = {
#define SAFARI_ENUM_ENTRY(name, value) {GameID::name, #name},
    SAFARI_GAME_ID_MEMBERS(SAFARI_ENUM_ENTRY)
#undef SAFARI_ENUM_ENTRY
};
static_assert(EnumEntriesAscending(kEntries), "GameID members must be listed in value order");

}  // namespace

std::string_view ToString(GameID value) { return EnumEntryName<GameID>(kEntries, value); }

std::optional<GameID> GameIDFromString(std::string_view name) {
  return EnumEntryFromName<GameID>(kEntries, name);
}

std::optional<GameID> GameIDFromInt(int64_t value) {
  // A number too wide for int32_t finds nothing: 4294967297 narrows to 1 and fails the round-trip
  // check.
  return EnumEntryFromValue<GameID>(kEntries, value);
}

std::span<const EnumEntry<GameID>> GameIDEntries() { return kEntries; }
