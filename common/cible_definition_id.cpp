/*
 * Maps target ids to names and back, and derives a target's world from its name. One table
 * generated from the member list serves every lookup; a second, sorted by name, holds pointers
 * into it. The world is not stored here: it is the part of the name before the first underscore,
 * so renaming a member can move it to another world.
 */
#include "common/cible_definition_id.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

constexpr EnumEntry<CibleDefinitionID> kEntries[] = {
#define SAFARI_ENUM_ENTRY(name, value) {CibleDefinitionID::name, #name},
    SAFARI_CIBLE_DEFINITION_ID_MEMBERS(SAFARI_ENUM_ENTRY)
#undef SAFARI_ENUM_ENTRY
};
// Checked at compile time, so a member added out of order stops the build.
static_assert(EnumEntriesAscending(kEntries),
              "CibleDefinitionID members must be listed in value order");

constexpr std::size_t kCount = std::size(kEntries);

// The entries ordered by name, so that a name is found by binary search; built once.
const std::array<const EnumEntry<CibleDefinitionID>*, kCount>& ByName() {
  // A local static is initialised on first use, once even with several threads; its pointers stay
  // valid because kEntries lives as long as the program.
  static const auto sorted = [] {
    std::array<const EnumEntry<CibleDefinitionID>*, kCount> result{};
    for (std::size_t i = 0; i < kCount; ++i) result[i] = &kEntries[i];
    std::sort(result.begin(), result.end(),
              [](const auto* a, const auto* b) { return a->name < b->name; });
    return result;
  }();
  return sorted;
}

// "dino_trex" -> "dino"; empty when the name has no "_".
std::string_view WorldPrefix(std::string_view name) {
  const std::size_t cut = name.find('_');
  return cut == std::string_view::npos ? std::string_view{} : name.substr(0, cut);
}

}  // namespace

std::string_view ToString(CibleDefinitionID id) {
  return EnumEntryName<CibleDefinitionID>(kEntries, id);
}

std::optional<CibleDefinitionID> CibleDefinitionIDFromString(std::string_view name) {
  const auto& sorted = ByName();
  const auto it = std::lower_bound(sorted.begin(), sorted.end(), name,
                                   [](const auto* entry, std::string_view key) {
                                     return entry->name < key;
                                   });
  // lower_bound gives the first name not less than the key, which may be a different name, so
  // equality is tested too.
  if (it == sorted.end() || (*it)->name != name) return std::nullopt;
  return (*it)->value;
}

std::optional<CibleDefinitionID> CibleDefinitionIDFromInt(int64_t value) {
  return EnumEntryFromValue<CibleDefinitionID>(kEntries, value);
}

std::span<const EnumEntry<CibleDefinitionID>> CibleDefinitionIDEntries() { return kEntries; }

GameWorldID GameWorldIDOfCible(CibleDefinitionID id) {
  const std::string_view prefix = WorldPrefix(ToString(id));
  // A name without an underscore belongs to no world, and neither does a prefix that is not a
  // world's name.
  if (prefix.empty()) return GameWorldID::None;
  return GameWorldIDFromString(prefix).value_or(GameWorldID::None);
}

std::vector<CibleDefinitionID> CibleDefinitionIDsOfWorld(GameWorldID world) {
  std::vector<CibleDefinitionID> result;
  const std::string_view worldName = ToString(world);
  // An empty world name must stop here: it would equal the empty prefix of every target name that
  // has no underscore.
  if (world == GameWorldID::None || worldName.empty()) return result;
  for (const auto& entry : kEntries) {
    if (WorldPrefix(entry.name) == worldName) result.push_back(entry.value);
  }
  return result;
}
