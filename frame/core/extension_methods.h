#pragma once
// ExtensionMethods: in-place shuffles of a list and of an array, drawn from the shared random
// source. Depends on platform/runtime/random.h. The two forms draw differently on purpose.

#include <array>
#include <span>
#include <utility>
#include <vector>

#include "platform/runtime/random.h"

namespace ExtensionMethods {

// List form: position i swaps with a position drawn from i to the end.
template <class T>
void Shuffle(std::vector<T>& list) {
  const int n = static_cast<int>(list.size());
  if (n < 2) return;
  for (int i = 0; i < n - 1; ++i) {
    int j = plat::Random::Range(i, n);
    T saved = std::move(list[i]);
    list[i] = std::move(list[j]);
    list[j] = std::move(saved);
  }
}

// Array form: every position swaps with a position drawn from the whole array.
template <class T>
void Shuffle(std::span<T> array) {
  const int n = static_cast<int>(array.size());
  for (int i = 0; i < n; ++i) {
    int j = plat::Random::Range(0, n);
    std::swap(array[j], array[i]);
  }
}

template <class T, size_t N>
void Shuffle(std::array<T, N>& array) {
  Shuffle(std::span<T>(array));
}

}  // namespace ExtensionMethods
