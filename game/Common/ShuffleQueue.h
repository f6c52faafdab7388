#pragma once
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

/// Shuffle bag: an element added with count n comes out exactly n times in every cycle of draws,
/// in random order. Every weighted random choice of the game goes through one.
template <typename T>
class ShuffleQueue {
 public:
  ShuffleQueue() = default;

  /// Number of elements in the bag, copies included (not the number left in this cycle).
  int Count() const { return static_cast<int>(_data.size()); }

  void Add(const T& element) { Add(element, 1); }

  /// Appends `count` copies and starts a fresh cycle over every element.
  void Add(const T& element, int count) {
    if (count < 1) throw std::invalid_argument("count < 1");
    _data.reserve(_data.size() + static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) _data.push_back(element);
    _cursor = Count() - 1;
  }

  void Clear() {
    _data.clear();
    _cursor = 0;
  }

  /// Draws the next element of the current cycle. Slots 0.._cursor hold what is still undrawn.
  T GetNext() {
    // Nothing to draw from: fail clearly instead of reading past the end.
    if (_data.empty()) throw std::out_of_range("ShuffleQueue::GetNext on an empty bag");
    if (_cursor <= 0) {
      // Slot 0 is the last undrawn element; the next cycle starts over all of them.
      _cursor = Count() - 1;
      return _data[0];
    }
    int i = engine::Random::Current().Range(0, _cursor + 1);
    std::swap(_data[static_cast<size_t>(i)], _data[static_cast<size_t>(_cursor)]);
    return _data[static_cast<size_t>(_cursor--)];
  }

 private:
  std::vector<T> _data;
  int _cursor = 0;
};
