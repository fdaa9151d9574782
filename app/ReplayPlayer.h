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
  explicit ReplayPlayer(ReplayReader& source)
      : source_(source), replay_(source.header()), coming_(source.Next()) {}

  // Takes over a fresh run (the first, or one after a restart): the recorded starting progress,
  // advertising and screen.
  void Attach(fb::Engine& engine);
  bool done() const { return !coming_; }
  // How often the game starts again before the next frame (or at the end, once done).
  size_t restartsNext() const { return Coming().restarts.size(); }
  // Before the restart `i` of those shuts the run down: the input the run still took.
  void Ending(fb::Engine& engine, size_t i);
  // The next frame's time step, its input from before it started handed to the game.
  double Before(fb::Engine& engine);
  void After(fb::Engine& engine);
  // Once every frame is played (and any restart after the last): the input that came after it.
  void Tail(fb::Engine& engine);
  // After the run has shut down. Prints the trace hash and the end state; false, said on
  // `err`, when the build or the trace differ from the recording's.
  bool Finish(fb::Engine& engine, const std::string& build, std::ostream& out, std::ostream& err);
  long long frames() const { return static_cast<long long>(next_); }

 private:
  void Apply(fb::Engine& engine, const fb::InputEvent& e) const;
  const ReplayFrame& Coming() const { return done() ? replay_.tail : *coming_; }
  ReplayReader& source_;
  const Replay& replay_;
  std::optional<ReplayFrame> coming_;                            // the next frame to play
  ReplayFrame current_;                                          // the frame being played
  std::optional<std::pair<uint64_t, uint64_t>> divergedHashes_;  // played, recorded
  TraceHash trace_;
  size_t next_ = 0;
  bool started_ = false;
  std::optional<long long> divergedAt_;
};
