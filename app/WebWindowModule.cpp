// In the browser the window build is linked in: there is no module to open, and the page's
// canvas is always there.
#include "app/WindowModule.h"

bool WindowModule::HasDisplay() {
  return true;
}

bool WindowModule::Available() {
  return true;
}

int WindowModule::Run(const WindowRunOptions& options) {
  return RunWindow(options);
}
