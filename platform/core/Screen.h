#pragma once

namespace fb {

// The size of the screen the game draws to, in pixels. Headless runs report the reference screen
// (1280x720); the window build updates it as the window is resized.
struct Screen {
  static int width();
  static int height();
  // Engine side: the window system reports its drawable size here.
  static void SetSize(int width, int height);
};

}  // namespace fb
