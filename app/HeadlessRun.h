#pragma once
#include <optional>
#include <string>

#include "app/GameSetup.h"

struct HeadlessRunOptions {
  RunOptions run;
  std::string script;  // scenario file, optional
  std::string scene;   // a scene file to open instead of the loading scene
  std::optional<long long> frames;
  std::optional<double> seconds;
  bool quiet = false;
  std::string record;       // write the session to this replay file
  std::string replay;       // play this replay file instead of a script
  bool faultsFail = false;  // any error logged fails the run
};

// Plays the game without a window. Exit status: 0 success, 1 a failed expectation, 2 bad input.
int RunHeadless(const HeadlessRunOptions& options);

namespace fb {
class Engine;
}
class SessionRecorder;
// Starts `recorder` on a run about to begin; false with the reason printed when the file cannot
// be written.
bool StartRecording(SessionRecorder& recorder, fb::Engine& engine, const std::string& file,
                    const std::string& script, const std::string& scene, const char* ads);
// Ends a recording after the run shut down, saying where it went; false when it failed.
bool EndRecording(SessionRecorder& recorder, fb::Engine& engine, const std::string& file);
// After the run's last save: false, with a message, when progress could not be written.
bool SavedAtExit(fb::Engine& engine);
