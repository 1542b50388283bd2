#pragma once
// NrbfIdTable: object ids by key (an object's address, a string's text) in one open-addressed
// array, for writers that meet thousands of objects. Header only; standard library only.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace plat {

// Hashes an address (low bits are alignment, so they are folded in).
struct NrbfAddressHash {
  std::size_t operator()(const void* address) const {
    const auto bits = reinterpret_cast<std::uintptr_t>(address);
    return static_cast<std::size_t>((bits ^ (bits >> 17)) * 0x9E3779B97F4A7C15ull >> 7);
  }
};

// Ids are never 0: 0 marks an empty slot and is what Find gives for an unknown key. Keys are
// held as they are given (a string_view key must outlive the table).
template <typename Key, typename Hash = std::hash<Key>>
class NrbfIdTable {
 public:
  explicit NrbfIdTable(std::size_t expected = 0) { Resize(std::bit_ceil(std::max<std::size_t>(16, expected * 2))); }

  std::size_t Size() const { return _count; }

  // Forgets every key; keeps the array when it is large enough for `expected` keys.
  void Clear(std::size_t expected) {
    const std::size_t wanted = std::bit_ceil(std::max<std::size_t>(16, expected * 2));
    _count = 0;
    if (_slots.size() >= wanted) {
      std::fill(_slots.begin(), _slots.end(), Slot{});
    } else {
      _slots.clear();
      Resize(wanted);
    }
  }

  std::int32_t Find(const Key& key) const {
    for (std::size_t at = Hash{}(key) & _mask;; at = (at + 1) & _mask) {
      const Slot& slot = _slots[at];
      if (slot.id == 0) return 0;
      if (slot.key == key) return slot.id;
    }
  }

  // Stores the id of a key not stored yet.
  void Insert(const Key& key, std::int32_t id) {
    if ((_count + 1) * 2 > _slots.size()) Resize(_slots.size() * 2);
    Place(key, id);
    ++_count;
  }

 private:
  struct Slot {
    Key key{};
    std::int32_t id = 0;
  };

  void Place(const Key& key, std::int32_t id) {
    std::size_t at = Hash{}(key) & _mask;
    while (_slots[at].id != 0) at = (at + 1) & _mask;
    _slots[at] = Slot{key, id};
  }

  void Resize(std::size_t capacity) {
    std::vector<Slot> old = std::move(_slots);
    _slots.assign(capacity, Slot{});
    _mask = capacity - 1;
    for (const Slot& slot : old) {
      if (slot.id != 0) Place(slot.key, slot.id);
    }
  }

  std::vector<Slot> _slots;
  std::size_t _mask = 0;
  std::size_t _count = 0;
};

}  // namespace plat
