/*
 * Converts game states to and from names and numbers, all through one table generated from the
 * header's member list, so a new member needs adding only there.
 */
#include "common/current_game_state.h"

namespace {

constexpr EnumEntry<CurrentGameState> kEntries[] = {
#define SAFARI_ENUM_ENTRY(name, value) {CurrentGameState::name, #name},
    SAFARI_CURRENT_GAME_STATE_MEMBERS(SAFARI_ENUM_ENTRY)
#undef SAFARI_ENUM_ENTRY
};
static_assert(EnumEntriesAscending(kEntries), "CurrentGameState members must be listed in value order");

}  // namespace

std::string_view ToString(CurrentGameState value) { return EnumEntryName<CurrentGameState>(kEntries, value); }

std::optional<CurrentGameState> CurrentGameStateFromString(std::string_view name) {
  return EnumEntryFromName<CurrentGameState>(kEntries, name);
}

std::optional<CurrentGameState> CurrentGameStateFromInt(int64_t value) {
  return EnumEntryFromValue<CurrentGameState>(kEntries, value);
}

std::span<const EnumEntry<CurrentGameState>> CurrentGameStateEntries() { return kEntries; }
