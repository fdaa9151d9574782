#pragma once
#include <string>

namespace fb {

// Quitting and web addresses, as game code uses them.
struct Application {
  // Ends the loop at the end of this frame (destruction hooks run, preferences are saved).
  static void Quit();
  // Opens an http or https address with the desktop's opener, without a shell; headless runs log
  // it instead. Any other address is refused with a warning.
  static void OpenURL(const std::string& url);
  static bool IsSafeWebAddress(const std::string& url);
  // Shows or hides the window's controls panel, as its key does: an on-screen button for touch.
  // Headless runs have no panel and ignore it.
  static void ToggleControls();
  // Whether a toggle was asked for since the last call; the window takes it once a frame.
  static bool TakeControlsToggle();
  // Whether the window's controls panel is open; the window reports it once a frame, so game code
  // can hold play while the panel covers it. Headless it stays as last set (false by default).
  static bool ControlsShown();
  static void SetControlsShown(bool shown);
};

}  // namespace fb
