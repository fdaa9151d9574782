/*
 * Wraps a vector so that both index operators pass one bounds check before they touch storage.
 * Iterators and vec() reach the vector directly, without that check, and adding items can
 * invalidate references and iterators taken earlier.
 */
#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "platform/core/Fault.h"

namespace fb {

// A scene-data list. Reading past its end raises an IndexFault instead of undefined behaviour.
template <class T>
class List {
 public:
  List() = default;
  List(std::initializer_list<T> init) : items_(init) {}
  explicit List(std::vector<T> items) : items_(std::move(items)) {}

  T& operator[](long long i) {
    Check(i);
    return items_[static_cast<std::size_t>(i)];
  }
  const T& operator[](long long i) const {
    Check(i);
    return items_[static_cast<std::size_t>(i)];
  }
  int Length() const { return static_cast<int>(items_.size()); }
  int Count() const { return Length(); }
  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  void Add(T v) { items_.push_back(std::move(v)); }
  void push_back(T v) { items_.push_back(std::move(v)); }
  void Clear() { items_.clear(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  std::vector<T>& vec() { return items_; }
  const std::vector<T>& vec() const { return items_; }

 private:
  void Check(long long i) const {
    // A negative index is rejected before the cast to unsigned. With three items, 0 to 2 pass and
    // 3 throws; an empty list rejects every index.
    if (i < 0 || static_cast<std::size_t>(i) >= items_.size()) throw IndexFault(i, items_.size());
  }
  std::vector<T> items_;
};

}  // namespace fb
