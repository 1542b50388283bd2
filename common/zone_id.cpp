/*
 * Generates one constant ZoneID table from the header's member list and answers lookups by value,
 * name and number from it.
 */
#include "common/zone_id.h"

namespace {

constexpr EnumEntry<ZoneID> kEntries[] = {
#define SAFARI_ENUM_ENTRY(name, value) {ZoneID::name, #name},
    SAFARI_ZONE_ID_MEMBERS(SAFARI_ENUM_ENTRY)
#undef SAFARI_ENUM_ENTRY
};
static_assert(EnumEntriesAscending(kEntries), "ZoneID members must be listed in value order");

}  // namespace

std::string_view ToString(ZoneID value) { return EnumEntryName<ZoneID>(kEntries, value); }

std::optional<ZoneID> ZoneIDFromString(std::string_view name) {
  return EnumEntryFromName<ZoneID>(kEntries, name);
}

std::optional<ZoneID> ZoneIDFromInt(int64_t value) {
  return EnumEntryFromValue<ZoneID>(kEntries, value);
}

// The span views a static table, so it stays valid for the whole run.
std::span<const EnumEntry<ZoneID>> ZoneIDEntries() { return kEntries; }
