#pragma once
// CurrentGameStep: the steps of a game in play order; the step names appear in the log.
// Depends on enum_table.h for the name/value lookups.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/enum_table.h"

// Every member once, in value order: X(name, value).
#define SAFARI_CURRENT_GAME_STEP_MEMBERS(X) \
  X(None, 0)                                \
  X(Init, 1)                                \
  X(SearchZone1, 2)                         \
  X(SearchZone12, 3)                        \
  X(SearchZone123, 4)                       \
  X(Photo, 5)                               \
  X(Sunset, 6)                              \
  X(Night, 7)                               \
  X(Puzzle, 8)                              \
  X(Quiz, 9)                                \
  X(Video1, 10)                             \
  X(Video2, 11)                             \
  X(Finish, 12)

enum class CurrentGameStep : int32_t {
#define SAFARI_ENUM_MEMBER(name, value) name = value,
  SAFARI_CURRENT_GAME_STEP_MEMBERS(SAFARI_ENUM_MEMBER)
#undef SAFARI_ENUM_MEMBER
};

// The member name; empty for a value that is no member.
std::string_view ToString(CurrentGameStep value);
// The member named exactly so (case-sensitive), or nothing.
std::optional<CurrentGameStep> CurrentGameStepFromString(std::string_view name);
// The member with this value, or nothing (for numbers read from files).
std::optional<CurrentGameStep> CurrentGameStepFromInt(int64_t value);
// Every member in value order.
std::span<const EnumEntry<CurrentGameStep>> CurrentGameStepEntries();
