#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/ReplayFile.h"
#include "app/TraceHash.h"

namespace fb {
class Engine;
}

// Writes a session to a replay file as it is played: the input of every frame as it reached the
// engine, the frame's time step and the trace hash, so that a replay can play it again exactly.
class SessionRecorder {
 public:
  SessionRecorder() = default;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;
  // A recording never finished leaves its target as it was.
  ~SessionRecorder();
  // "" when `file` can be written, else why not. Nothing reaches `file` itself before Finish.
  std::string Open(const std::filesystem::path& file, const Replay& header);
  // Starts listening to a run of the game (again after a restart).
  void Attach(fb::Engine& engine);
  // After each frame, with the time step the frame was given.
  void AfterFrame(fb::Engine& engine, double dt);
  // After the run has shut down: closes the file and moves it into place; false when it could
  // not be written.
  bool Finish(fb::Engine& engine);
  uint64_t trace() const { return trace_.value(); }
  long long frames() const { return frames_; }

 private:
  std::ofstream out_;
  std::filesystem::path file_, temp_;
  std::string pending_;  // input since the last frame, written with the next one
  TraceHash trace_;
  long long frames_ = 0;
  bool inFrame_ = false;
  bool attached_ = false;
  int screenW_ = 0, screenH_ = 0;
};

// A line for stderr when a script does things a replay cannot repeat (they are not input); "" if
// none.
std::string UnrecordedScriptCommands(const std::string& scriptFile);
