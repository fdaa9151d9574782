#pragma once
#include "app/WindowRun.h"

// What the window module hands the executable: the executable opens the module (and with it SDL,
// GL and the sound stack) only for a window run, so headless runs start without them.
struct WindowEntry {
  // The executable and the module must come from the same build; the layout of the options
  // is what they share.
  unsigned long optionsSize;
  bool (*available)();
  int (*run)(const WindowRunOptions& options);
};

extern "C" const WindowEntry* floodbite_window_entry();
