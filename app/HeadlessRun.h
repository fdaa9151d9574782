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
  bool faultsFail = false;  // any error logged fails the run
};

// Plays the game without a window. Exit status: 0 success, 1 a failed expectation, 2 bad input.
int RunHeadless(const HeadlessRunOptions& options);

namespace fb {
class Engine;
}
// After the run's last save: false, with a message, when progress could not be written.
bool SavedAtExit(fb::Engine& engine);
