#pragma once
// ZoneID: the three zones of a world, left to right; lists of zones keep this order.
// Depends on enum_table.h for the name/value lookups.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/enum_table.h"

// Every member once, in value order: X(name, value).
#define SAFARI_ZONE_ID_MEMBERS(X) \
  X(left, 0)                      \
  X(center, 1)                    \
  X(right, 2)

enum class ZoneID : int32_t {
#define SAFARI_ENUM_MEMBER(name, value) name = value,
  SAFARI_ZONE_ID_MEMBERS(SAFARI_ENUM_MEMBER)
#undef SAFARI_ENUM_MEMBER
};

// The member name; empty for a value that is no member.
std::string_view ToString(ZoneID value);
// The member named exactly so (case-sensitive), or nothing.
std::optional<ZoneID> ZoneIDFromString(std::string_view name);
// The member with this value, or nothing (for numbers read from files).
std::optional<ZoneID> ZoneIDFromInt(int64_t value);
// Every member in value order.
std::span<const EnumEntry<ZoneID>> ZoneIDEntries();
