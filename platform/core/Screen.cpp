#include "platform/core/Screen.h"

namespace fb {

namespace {
int screenWidth = 1280;
int screenHeight = 720;
}  // namespace

int Screen::width() {
  return screenWidth;
}
int Screen::height() {
  return screenHeight;
}

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) return;  // a minimised window keeps the last real size
  screenWidth = width;
  screenHeight = height;
}

}  // namespace fb
