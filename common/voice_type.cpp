/*
 * Serves VoiceType lookups from one constant table generated out of the header's member list, so
 * names and values cannot drift apart.
 */
#include "common/voice_type.h"

namespace {

constexpr EnumEntry<VoiceType> kEntries[] = {
#define SAFARI_ENUM_ENTRY(name, value) {VoiceType::name, #name},
    SAFARI_VOICE_TYPE_MEMBERS(SAFARI_ENUM_ENTRY)
#undef SAFARI_ENUM_ENTRY
};
static_assert(EnumEntriesAscending(kEntries), "VoiceType members must be listed in value order");

}  // namespace

std::string_view ToString(VoiceType value) { return EnumEntryName<VoiceType>(kEntries, value); }

std::optional<VoiceType> VoiceTypeFromString(std::string_view name) {
  return EnumEntryFromName<VoiceType>(kEntries, name);
}

std::optional<VoiceType> VoiceTypeFromInt(int64_t value) {
  // Zero is a real member here, Name, so a failed lookup shows only as an empty optional.
  return EnumEntryFromValue<VoiceType>(kEntries, value);
}

std::span<const EnumEntry<VoiceType>> VoiceTypeEntries() { return kEntries; }
