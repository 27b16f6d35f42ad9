#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace corvane {

/// A map that keeps its keys in the order in which they were first added. Setting a key again changes
/// its value in place; removing one keeps the order of the rest. Meant for the small tables of saved
/// records (a day's values, dates to lists), where the order is part of what is written.
template <class K, class V>
class OrderedMap {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> entries) {
    for (const auto& [key, value] : entries) Set(key, value);
  }

  /// The value of the key, added at the end with a default value when it is missing.
  V& operator[](const K& key) {
    if (V* found = Find(key)) return *found;
    entries_.emplace_back(key, V{});
    return entries_.back().second;
  }
  /// Adds the key at the end, or changes its value where it stands.
  V& Set(K key, V value) {
    if (V* found = Find(key)) return *found = std::move(value);
    entries_.emplace_back(std::move(key), std::move(value));
    return entries_.back().second;
  }
  V* Find(const K& key) {
    auto it = Position(key);
    return it == entries_.end() ? nullptr : &it->second;
  }
  const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
  bool Contains(const K& key) const { return Find(key) != nullptr; }
  /// False when the key was not there.
  bool Erase(const K& key) {
    auto it = Position(key);
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
  }
  void Clear() { entries_.clear(); }

  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  iterator begin() { return entries_.begin(); }
  iterator end() { return entries_.end(); }
  const_iterator begin() const { return entries_.begin(); }
  const_iterator end() const { return entries_.end(); }
  std::vector<K> Keys() const {
    std::vector<K> keys;
    for (const auto& entry : entries_) keys.push_back(entry.first);
    return keys;
  }

  friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

 private:
  iterator Position(const K& key) {
    return std::find_if(entries_.begin(), entries_.end(),
                        [&](const value_type& e) { return e.first == key; });
  }
  std::vector<value_type> entries_;
};

}  // namespace corvane
