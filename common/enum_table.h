#pragma once
// EnumEntry and the lookups every identifier enumeration of common/ is built on.
// Depends on the standard library only; each enumeration lists its members once, in value order.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// One member of an enumeration: its value and its exact name.
template <typename E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// True when the values grow strictly from one entry to the next (the lookups rely on it).
template <typename E, std::size_t N>
constexpr bool EnumEntriesAscending(const EnumEntry<E> (&entries)[N]) {
  for (std::size_t i = 1; i < N; ++i) {
    if (!(static_cast<int64_t>(entries[i - 1].value) < static_cast<int64_t>(entries[i].value))) {
      return false;
    }
  }
  return true;
}

// The name of a value, or empty when no member has that value. Binary search: entries are
// in ascending value order.
template <typename E>
constexpr std::string_view EnumEntryName(std::span<const EnumEntry<E>> entries, E value) {
  std::size_t low = 0;
  std::size_t high = entries.size();
  while (low < high) {
    const std::size_t mid = low + (high - low) / 2;
    if (entries[mid].value == value) return entries[mid].name;
    if (static_cast<int64_t>(entries[mid].value) < static_cast<int64_t>(value)) {
      low = mid + 1;
    } else {
      high = mid;
    }
  }
  return {};
}

// The member with exactly this name (case-sensitive), or nothing.
template <typename E>
constexpr std::optional<E> EnumEntryFromName(std::span<const EnumEntry<E>> entries,
                                             std::string_view name) {
  for (const EnumEntry<E>& entry : entries) {
    if (entry.name == name) return entry.value;
  }
  return std::nullopt;
}

// The member with this value, or nothing when no member has it.
template <typename E>
constexpr std::optional<E> EnumEntryFromValue(std::span<const EnumEntry<E>> entries,
                                              int64_t value) {
  const E candidate = static_cast<E>(value);
  if (static_cast<int64_t>(candidate) != value) return std::nullopt;
  if (EnumEntryName(entries, candidate).empty()) return std::nullopt;
  return candidate;
}
