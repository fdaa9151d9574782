/*
 * Exports the single C-linkage symbol through which the executable reaches the window module's
 * functions.
 */
#include "app/WindowEntry.h"

extern "C" __attribute__((visibility("default"))) const WindowEntry* floodbite_window_entry() {
  static const WindowEntry entry{sizeof(WindowRunOptions), &WindowAvailable, &RunWindow};
  return &entry;
}
