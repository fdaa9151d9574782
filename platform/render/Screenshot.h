#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace fb {

// RGBA8 pixels, top row first.
struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;

  bool Empty() const { return width <= 0 || height <= 0; }
};

class Screenshot {
 public:
  // Reads the current framebuffer (call after drawing, before Window::Present).
  static PixelImage Capture(int width, int height);
  // Writes a PNG; false with a reason in `error` (may be null) when the image is empty or the
  // file cannot be written.
  static bool SavePng(const PixelImage& image, const std::string& path, std::string* error);
  // Capture and SavePng in one, a strip of rows at a time, for a whole window's picture.
  static bool SaveFramebufferPng(int width, int height, const std::string& path,
                                 std::string* error);
  // Number of distinct colours, saturating at `limit` (to tell a drawn frame from a flat one).
  static int CountColors(const PixelImage& image, int limit = 256);
};

}  // namespace fb
