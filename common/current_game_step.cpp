/*
 * Converts game steps to and from names and numbers through a table built from the same list as
 * the enum, so the two cannot drift apart.
 */
#include "common/current_game_step.h"

namespace {

constexpr EnumEntry<CurrentGameStep> kEntries[] = {
#define SAFARI_ENUM_ENTRY(name, value) {CurrentGameStep::name, #name},
    SAFARI_CURRENT_GAME_STEP_MEMBERS(SAFARI_ENUM_ENTRY)
#undef SAFARI_ENUM_ENTRY
};
// Inserting a step with a number out of sequence fails here, at compile time.
static_assert(EnumEntriesAscending(kEntries), "CurrentGameStep members must be listed in value order");

}  // namespace

std::string_view ToString(CurrentGameStep value) { return EnumEntryName<CurrentGameStep>(kEntries, value); }

std::optional<CurrentGameStep> CurrentGameStepFromString(std::string_view name) {
  return EnumEntryFromName<CurrentGameStep>(kEntries, name);
}

std::optional<CurrentGameStep> CurrentGameStepFromInt(int64_t value) {
  // A number outside the list, such as 13, gives nothing instead of an invalid step.
  return EnumEntryFromValue<CurrentGameStep>(kEntries, value);
}

std::span<const EnumEntry<CurrentGameStep>> CurrentGameStepEntries() { return kEntries; }
