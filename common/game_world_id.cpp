/*
 * Expands the header's member list into one constant table, by which GameWorldID values turn into
 * names and names or numbers into values.
 */
#include "common/game_world_id.h"

namespace {

constexpr EnumEntry<GameWorldID> kEntries[] = {
#define SAFARI_ENUM_ENTRY(name, value) {GameWorldID::name, #name},
    SAFARI_GAME_WORLD_ID_MEMBERS(SAFARI_ENUM_ENTRY)
#undef SAFARI_ENUM_ENTRY
};
static_assert(EnumEntriesAscending(kEntries), "GameWorldID members must be listed in value order");

}  // namespace

std::string_view ToString(GameWorldID id) { return EnumEntryName<GameWorldID>(kEntries, id); }

std::optional<GameWorldID> GameWorldIDFromString(std::string_view name) {
  return EnumEntryFromName<GameWorldID>(kEntries, name);
}

std::optional<GameWorldID> GameWorldIDFromInt(int64_t value) {
  // Values have gaps between groups: 100 gives dino, while 7 or 105 gives nothing.
  return EnumEntryFromValue<GameWorldID>(kEntries, value);
}

std::span<const EnumEntry<GameWorldID>> GameWorldIDEntries() { return kEntries; }
