#pragma once
// CurrentGameState: what the app is doing (menu, mission, free play, either album).
// Depends on enum_table.h for the name/value lookups.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/enum_table.h"

// Every member once, in value order: X(name, value).
#define SAFARI_CURRENT_GAME_STATE_MEMBERS(X) \
  X(MenuPrincipal, 0)                        \
  X(Jeu, 1)                                  \
  X(JeuLibre, 2)                             \
  X(AlbumCarte, 3)                           \
  X(AlbumPhoto, 4)

enum class CurrentGameState : int32_t {
#define SAFARI_ENUM_MEMBER(name, value) name = value,
  SAFARI_CURRENT_GAME_STATE_MEMBERS(SAFARI_ENUM_MEMBER)
#undef SAFARI_ENUM_MEMBER
};

// The member name; empty for a value that is no member.
std::string_view ToString(CurrentGameState value);
// The member named exactly so (case-sensitive), or nothing.
std::optional<CurrentGameState> CurrentGameStateFromString(std::string_view name);
// The member with this value, or nothing (for numbers read from files).
std::optional<CurrentGameState> CurrentGameStateFromInt(int64_t value);
// Every member in value order.
std::span<const EnumEntry<CurrentGameState>> CurrentGameStateEntries();
