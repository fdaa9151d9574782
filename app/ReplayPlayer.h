#pragma once
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

#include "app/ReplayFile.h"
#include "app/TraceHash.h"

namespace fb {
class Engine;
}

// Plays a recording into a run of the game: each frame's input at the moment it first arrived,
// the frame's recorded time step, and the trace checked against the recorded one.
class ReplayPlayer {
 public:
  explicit ReplayPlayer(const Replay& replay) : replay_(replay) {}

  // Takes over a fresh run (the first, or one after a restart): the recorded starting progress,
  // advertising and screen.
  void Attach(fb::Engine& engine);
  bool done() const { return next_ >= replay_.frames.size(); }
  bool restartsNext() const { return !done() && replay_.frames[next_].restart; }
  // The next frame's time step, its input from before it started handed to the game.
  double Before(fb::Engine& engine);
  void After(fb::Engine& engine);
  // After the run has shut down. Prints the trace hash and the end state; false, said on
  // `err`, when the build or the trace differ from the recording's.
  bool Finish(fb::Engine& engine, const std::string& build, std::ostream& out, std::ostream& err);
  long long frames() const { return static_cast<long long>(next_); }

 private:
  void Apply(fb::Engine& engine, const fb::InputEvent& e) const;
  const Replay& replay_;
  TraceHash trace_;
  size_t next_ = 0;
  bool started_ = false;
  std::optional<long long> divergedAt_;
};
