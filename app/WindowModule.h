#pragma once
#include <string>

#include "app/WindowRun.h"

// The window build's code, in a module next to the executable (or in the installed tree's
// lib/floodbite), opened on first use.
class WindowModule {
 public:
  // True when a display is set (and so a window is worth trying). Loads nothing.
  static bool HasDisplay();
  // True when the module loads and a window can be opened.
  static bool Available();
  // Plays in a window; 2 with the reason printed when the module cannot be loaded.
  static int Run(const WindowRunOptions& options);
};
