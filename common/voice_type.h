#pragma once
// VoiceType: which voice of a target or instruction a voice key names.
// Depends on enum_table.h for the name/value lookups.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "common/enum_table.h"

// Every member once, in value order: X(name, value).
#define SAFARI_VOICE_TYPE_MEMBERS(X)     \
  X(Name, 0)                             \
  X(NameNoArt, 1)                        \
  X(Comment, 2)                          \
  X(Instruction, 3)                      \
  X(InstructionForPersonnageOrAnimal, 4)

enum class VoiceType : int32_t {
#define SAFARI_ENUM_MEMBER(name, value) name = value,
  SAFARI_VOICE_TYPE_MEMBERS(SAFARI_ENUM_MEMBER)
#undef SAFARI_ENUM_MEMBER
};

// The member name; empty for a value that is no member.
std::string_view ToString(VoiceType value);
// The member named exactly so (case-sensitive), or nothing.
std::optional<VoiceType> VoiceTypeFromString(std::string_view name);
// The member with this value, or nothing (for numbers read from files).
std::optional<VoiceType> VoiceTypeFromInt(int64_t value);
// Every member in value order.
std::span<const EnumEntry<VoiceType>> VoiceTypeEntries();
