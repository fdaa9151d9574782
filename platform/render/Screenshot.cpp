#include "platform/render/Screenshot.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <stb_image_write.h>

#include <cstring>
#include <unordered_set>

namespace fb {

PixelImage Screenshot::Capture(int width, int height) {
  PixelImage img;
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return img;
  img.width = width;
  img.height = height;
  img.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // GL reads bottom row first.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = img.rgba.data() + y * row;
    uint8_t* b = img.rgba.data() + (height - 1 - y) * row;
    std::memcpy(tmp.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, tmp.data(), row);
  }
  // The framebuffer's alpha is whatever blending left there; a screenshot is opaque.
  for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
  return img;
}

bool Screenshot::SavePng(const PixelImage& image, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    return fail("empty image");
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                      image.width * 4)) {
    return fail(path + ": cannot be written");
  }
  return true;
}

int Screenshot::CountColors(const PixelImage& image, int limit) {
  std::unordered_set<uint32_t> seen;
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    uint32_t c = image.rgba[i] | (image.rgba[i + 1] << 8) | (image.rgba[i + 2] << 16);
    seen.insert(c);
    if (static_cast<int>(seen.size()) >= limit) break;
  }
  return static_cast<int>(seen.size());
}

}  // namespace fb
