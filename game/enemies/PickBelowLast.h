#pragma once
#include <string>

#include "platform/core/Fault.h"
#include "platform/core/List.h"
#include "platform/core/Random.h"

namespace game {

// Index of a random pick from a list of n entries: uniform below n - 1, so the last entry of a
// list of two or more is never drawn; the shipped lists are laid out for it. An empty list is a
// fault of the scene data.
inline int PickBelowLast(int n, const char* what) {
  if (n <= 0) throw fb::Fault(std::string(what) + " is empty");
  return fb::Random::Range(0, n - 1);
}

template <class T>
const T& PickBelowLast(const fb::List<T>& list, const char* what) {
  return list[PickBelowLast(list.Length(), what)];
}

}  // namespace game
