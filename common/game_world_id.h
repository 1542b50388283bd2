#pragma once
// GameWorldID: the worlds of every edition; member names are the world names of asset keys,
// server queries and the facts database. Depends on enum_table.h for the name/value lookups.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/enum_table.h"

// Every member once, in value order: X(name, value).
#define SAFARI_GAME_WORLD_ID_MEMBERS(X) \
  X(None, 0)                            \
  X(farm, 1)                            \
  X(africa, 2)                          \
  X(asia, 3)                            \
  X(oceania, 4)                         \
  X(northamerica, 5)                    \
  X(southamerica, 6)                    \
  X(dino, 100)                          \
  X(dinodeux, 101)                      \
  X(dinotrois, 102)                     \
  X(dinoquatre, 103)                    \
  X(dinocinq, 104)                      \
  X(conte, 200)                         \
  X(contedeux, 201)                     \
  X(contetrois, 202)                    \
  X(pet, 300)                           \
  X(petdeux, 301)                       \
  X(pettrois, 302)                      \
  X(petquatre, 303)

enum class GameWorldID : int32_t {
#define SAFARI_ENUM_MEMBER(name, value) name = value,
  SAFARI_GAME_WORLD_ID_MEMBERS(SAFARI_ENUM_MEMBER)
#undef SAFARI_ENUM_MEMBER
};

// The world name; empty for a value that is no member.
std::string_view ToString(GameWorldID id);
// The member named exactly so (case-sensitive), or nothing.
std::optional<GameWorldID> GameWorldIDFromString(std::string_view name);
// The member with this value, or nothing (for numbers read from files).
std::optional<GameWorldID> GameWorldIDFromInt(int64_t value);
// Every member, None included, in value order.
std::span<const EnumEntry<GameWorldID>> GameWorldIDEntries();
