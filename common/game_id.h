#pragma once
// GameID: the studio's editions and apps a catalogue entry can stand for; the names go
// into store links. Depends on enum_table.h for the name/value lookups.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/enum_table.h"

// Every member once, in value order: X(name, value).
#define SAFARI_GAME_ID_MEMBERS(X) \
  X(None, 0)                      \
  X(animal, 1)                    \
  X(dino, 2)                      \
  X(conte, 3)                     \
  X(pet, 4)                       \
  X(marovek, 5)

enum class GameID : int32_t {
#define SAFARI_ENUM_MEMBER(name, value) name = value,
  SAFARI_GAME_ID_MEMBERS(SAFARI_ENUM_MEMBER)
#undef SAFARI_ENUM_MEMBER
};

// The member name; empty for a value that is no member.
std::string_view ToString(GameID value);
// The member named exactly so (case-sensitive), or nothing.
std::optional<GameID> GameIDFromString(std::string_view name);
// The member with this value, or nothing (for numbers read from files).
std::optional<GameID> GameIDFromInt(int64_t value);
// Every member in value order.
std::span<const EnumEntry<GameID>> GameIDEntries();
