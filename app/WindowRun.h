#pragma once
#include <optional>
#include <string>
#include <utility>

#include "app/GameSetup.h"

struct WindowRunOptions {
  RunOptions run;
  std::string script;      // optional scenario, played in the window
  std::string scene;       // a scene file to open instead of the loading scene
  std::string screenshot;  // save a PNG after `frames` frames, then quit
  std::optional<long long> frames;
  std::optional<double> seconds;
  int width = 1280, height = 720;
  std::optional<std::pair<int, int>> size;  // asked for on the command line: wins over both
  bool fullscreen = false;
  bool offscreen = false;  // render without a desktop (SDL's offscreen driver)
  std::string record;      // write the session to this replay file
  std::string replay;      // play this replay file back, visibly; the player's input is ignored
};

// "" when `path` names a file type screenshots are saved as, else why not.
std::string ScreenshotNameError(const std::string& path);
// A saved screenshot that is not the size asked for (the display could not hold the window): why,
// or "" when it is (or nothing was asked).
std::string ScreenshotSizeError(const std::string& path,
                                const std::optional<std::pair<int, int>>& asked);
// True when this build has a window and a display can be opened.
bool WindowAvailable();
// Plays in a window. Exit status as for headless runs; 2 when no window can be opened.
int RunWindow(const WindowRunOptions& options);
