#pragma once
#include <cstdint>

namespace fb {

// Writes to watched fields (below) since the process started; one thread runs the engine.
class WatchedWrites {
 public:
  static uint64_t count() { return count_; }

 private:
  template <class T>
  friend class Watched;
  inline static uint64_t count_ = 0;
};

// A public field that reads as its plain value, but whose every write moves WatchedWrites on: a
// system mirroring such fields (physics) compares them only when that count has moved since it
// last looked, instead of every one of them every step.
template <class T>
class Watched {
 public:
  Watched() = default;
  Watched(T v) : value_(v) {}  // NOLINT: reads and writes as the plain value
  Watched(const Watched&) = default;
  Watched& operator=(T v) {
    value_ = v;
    ++WatchedWrites::count_;
    return *this;
  }
  Watched& operator=(const Watched& o) { return *this = o.value_; }
  operator T() const { return value_; }  // NOLINT
  T get() const { return value_; }

 private:
  T value_{};
};

}  // namespace fb
