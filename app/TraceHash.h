#pragma once
#include <cstdint>
#include <string_view>

namespace fb {
class Engine;
}

// A running hash of what a run did, frame by frame: the clock, the scene, every active object
// with its pose, and where the random stream stands. Two runs that agree on it played the same
// game; a replay compares it with the one its recording made.
class TraceHash {
 public:
  void Add(std::string_view bytes);
  void Add(uint64_t v);
  // After each frame.
  void Frame(fb::Engine& engine);
  // At the end: the saved progress too.
  void Prefs(fb::Engine& engine);
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 1469598103934665603ull;
};
