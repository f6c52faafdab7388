#pragma once
#include <algorithm>
#include <vector>

/// A shared list of live objects without duplicates. Lives in memory only; every component that
/// holds the same list sees the same items. Users remove items with a plain erase from `Items`.
template <typename T>
class RuntimeList {
 public:
  RuntimeList() = default;
  virtual ~RuntimeList() = default;

  std::vector<T> Items;

  /// Appends `thing` unless it is already in the list.
  void Add(const T& thing) {
    if (std::find(Items.begin(), Items.end(), thing) == Items.end()) Items.push_back(thing);
  }
};
