#pragma once
#include <optional>
#include <string>

#include "app/SessionRecorder.h"

namespace fb {
class Engine;
}
class ScenarioRunner;

// The recording of a played run, headless or in a window, and the run's ending, which both kinds
// of run share: a recording is kept even of a run that failed.
class RunRecording {
 public:
  // Starts recording to `file` on a run about to begin; "" records nothing. False, with the reason
  // printed, when the file cannot be written or is one the run reads.
  bool Start(fb::Engine& engine, const std::string& file, const std::string& script,
             const std::string& scene, const char* ads);
  // Follows the game when it was started again.
  void Attach(fb::Engine& engine);
  // After each frame, with the time step the frame was given.
  void AfterFrame(fb::Engine& engine, double dt);
  // A run the script failed: says why and keeps what was recorded. The exit status, 1.
  int Failed(const ScenarioRunner& runner, fb::Engine& engine);
  // Shuts the run down, then writes the recording and checks the progress was saved; false, with
  // a message, when either was not.
  bool Finish(fb::Engine& engine);

 private:
  // Ends a recording after the run shut down, saying where it went; false when it failed.
  bool End(fb::Engine& engine);

  std::optional<SessionRecorder> recorder_;
  std::string file_;
};

// After the run's last save: false, with a message, when progress could not be written.
bool SavedAtExit(fb::Engine& engine);
