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
