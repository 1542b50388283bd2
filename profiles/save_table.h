#pragma once
// SaveTable: the key-to-value table of the save records; keeps its entries in insertion order
// (the order they are written in). Depends on the standard library only.

#include <cstddef>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename K, typename V>
class SaveTable {
 public:
  using Entry = std::pair<K, V>;

  std::size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  bool Contains(const K& key) const { return _index.contains(key); }

  // The value of the key, or nothing.
  V* Find(const K& key) {
    auto found = _index.find(key);
    return found == _index.end() ? nullptr : &_entries[found->second].second;
  }
  const V* Find(const K& key) const {
    auto found = _index.find(key);
    return found == _index.end() ? nullptr : &_entries[found->second].second;
  }

  // The value of the key, or the fallback when the key is absent.
  V Get(const K& key, V fallback) const {
    const V* value = Find(key);
    return value == nullptr ? fallback : *value;
  }

  // The value of the key; an absent key is added at the end with a default value.
  V& operator[](const K& key) {
    if (V* value = Find(key)) return *value;
    return Append(key, V{});
  }

  // Replaces the value in place, or adds the key at the end. Returns the stored value.
  V& Set(const K& key, V value) {
    if (V* existing = Find(key)) {
      *existing = std::move(value);
      return *existing;
    }
    return Append(key, std::move(value));
  }

  // Adds a key that is not in the table yet; false (and nothing changes) when it is.
  bool Add(const K& key, V value) {
    if (Contains(key)) return false;
    Append(key, std::move(value));
    return true;
  }

  // Removes the key; the others keep their order.
  bool Remove(const K& key) {
    auto found = _index.find(key);
    if (found == _index.end()) return false;
    _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(found->second));
    Reindex();
    return true;
  }

  void Clear() {
    _entries.clear();
    _index.clear();
  }

  auto begin() { return _entries.begin(); }
  auto end() { return _entries.end(); }
  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

  friend bool operator==(const SaveTable& a, const SaveTable& b) { return a._entries == b._entries; }

 private:
  V& Append(const K& key, V value) {
    _index.emplace(key, _entries.size());
    _entries.emplace_back(key, std::move(value));
    return _entries.back().second;
  }
  void Reindex() {
    _index.clear();
    for (std::size_t i = 0; i < _entries.size(); ++i) _index.emplace(_entries[i].first, i);
  }

  std::vector<Entry> _entries;
  std::unordered_map<K, std::size_t> _index;
};
