/*
 * Saves the rendered frame as an opaque RGBA PNG and counts the colours in a captured image.
 * Capture reads the whole back buffer into a PixelImage that SavePng can write, while
 * SaveFramebufferPng reads strips as the encoder asks for them. Both writers go through WritePng,
 * which pulls rows top first from a callback, filters and deflates them, and hands the output to
 * PngWriter as chunks. The functions that read pixels need a current GL context.
 */
#include "platform/render/Screenshot.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <zlib.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unordered_set>

namespace fb {

PixelImage Screenshot::Capture(int width, int height) {
  PixelImage img;
  // A size out of range returns the default image, whose Empty() is true, so SavePng refuses it.
  // At the limit the buffer takes 16384 * 16384 * 4 bytes, 1 GiB.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return img;
  img.width = width;
  img.height = height;
  img.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
  glFinish();
  // Rows must land with no padding, as the flip below steps by width * 4. An alignment of 8 would
  // pad a row of 3 pixels from 12 bytes to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  // GL reads bottom row first.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> tmp(row);
  // Swaps rows from both ends inwards. With height 5 it swaps 0 with 4 and 1 with 3, and row 2
  // stays.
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

namespace {

// Streams the PNG row by row, so a screenshot costs the image and a few rows, not copies of it.
class PngWriter {
 public:
  // The file stays the caller's to close.
  explicit PngWriter(std::FILE* file) : file_(file) {}

  void Chunk(const char* type, const uint8_t* data, size_t size) {
    uint8_t length[4];
    Big(length, static_cast<uint32_t>(size));
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(type), 4);
    // The checksum covers the type and the data, not the length. Without data this call must be
    // skipped: given a null buffer, crc32 returns its starting value and the type's checksum would
    // be lost.
    if (size) crc = crc32(crc, data, static_cast<uInt>(size));
    uint8_t check[4];
    Big(check, static_cast<uint32_t>(crc));
    Write(length, 4);
    Write(reinterpret_cast<const uint8_t*>(type), 4);
    Write(data, size);
    Write(check, 4);
  }
  void Write(const uint8_t* data, size_t size) {
    // A failure sticks in ok_ while later writes go on, so one check at the end is enough.
    if (size && std::fwrite(data, 1, size, file_) != size) ok_ = false;
  }
  static void Big(uint8_t* out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (24 - 8 * i));
  }
  bool ok() const { return ok_; }

 private:
  std::FILE* file_;
  bool ok_ = true;
};

// `rowAt(y)` gives row y, top first, of RGBA8 pixels.
bool WritePng(int width, int height, const std::function<const uint8_t*(int)>& rowAt,
              std::FILE* file) {
  PngWriter png(file);
  static const uint8_t kSignature[8] = {137, 'P', 'N', 'G', 13, 10, 26, 10};
  png.Write(kSignature, sizeof kSignature);
  // The last three bytes stay zero: deflate compression, the standard filter set, no interlacing.
  uint8_t header[13] = {};
  PngWriter::Big(header, static_cast<uint32_t>(width));
  PngWriter::Big(header + 4, static_cast<uint32_t>(height));
  header[8] = 8;  // bits per channel
  header[9] = 6;  // RGBA
  png.Chunk("IHDR", header, sizeof header);

  z_stream z{};
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> row(stride + 1), out(64 * 1024);
  bool ok = true;
  for (int y = 0; y < height && ok; ++y) {
    // Each byte less the one a pixel to its left ("sub"): smooth pictures compress well.
    const uint8_t* px = rowAt(y);
    row[0] = 1;
    // Differences wrap modulo 256, which the decoder undoes: 200 then 203 stores 200 and 3, while
    // 203 then 200 stores 203 and 253.
    for (size_t i = 0; i < stride; ++i)
      row[1 + i] = static_cast<uint8_t>(px[i] - (i >= 4 ? px[i - 4] : 0));
    z.next_in = row.data();
    z.avail_in = static_cast<uInt>(row.size());
    // Finishing with the last row makes deflate flush what it still holds and end the stream.
    const int flush = y + 1 == height ? Z_FINISH : Z_NO_FLUSH;
    do {
      z.next_out = out.data();
      z.avail_out = static_cast<uInt>(out.size());
      // Z_BUF_ERROR is not a failure: it only says there was nothing left to do, as can happen
      // after a buffer that was filled exactly.
      if (deflate(&z, flush) == Z_STREAM_ERROR) ok = false;
      const size_t produced = out.size() - z.avail_out;
      if (produced) png.Chunk("IDAT", out.data(), produced);
    } while (ok && z.avail_out == 0);
  }
  deflateEnd(&z);
  png.Chunk("IEND", nullptr, 0);
  return ok && png.ok();
}

}  // namespace

bool Screenshot::SavePng(const PixelImage& image, const std::string& path, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  if (image.Empty() || image.rgba.size() != static_cast<size_t>(image.width) * image.height * 4) {
    return fail("empty image");
  }
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return fail(path + ": cannot be written");
  const size_t stride = static_cast<size_t>(image.width) * 4;
  const bool written = WritePng(
      image.width, image.height, [&](int y) { return image.rgba.data() + y * stride; }, file);
  // The file is closed whatever WritePng returned, and buffered data may fail only at that point.
  // A partial file is removed.
  if (std::fclose(file) != 0 || !written) {
    std::remove(path.c_str());
    return fail(path + ": cannot be written");
  }
  return true;
}

bool Screenshot::SaveFramebufferPng(int width, int height, const std::string& path,
                                    std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what;
    return false;
  };
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return fail("empty image");
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return fail(path + ": cannot be written");
  // Read a strip of rows at a time: the picture never sits whole in memory beside the driver's.
  constexpr int kStrip = 32;
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> strip(stride * kStrip);
  int top = -1, rows = 0;
  glFinish();
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  // Relies on WritePng asking for rows in ascending order, and a returned pointer holds only until
  // the next strip is read. With height 100, y = 32 reads GL rows 36 to 67; row 32 from the top is
  // GL row 67, the last in the strip, hence index 31.
  auto rowAt = [&](int y) -> const uint8_t* {
    if (y >= top + rows) {
      top = y;
      rows = std::min(kStrip, height - y);
      // GL counts rows from the bottom.
      glReadPixels(0, height - top - rows, width, rows, GL_RGBA, GL_UNSIGNED_BYTE, strip.data());
      // The framebuffer's alpha is whatever blending left there; a screenshot is opaque.
      for (size_t i = 3; i < stride * rows; i += 4) strip[i] = 255;
    }
    return strip.data() + static_cast<size_t>(rows - 1 - (y - top)) * stride;
  };
  const bool written = WritePng(width, height, rowAt, file);
  if (std::fclose(file) != 0 || !written) {
    std::remove(path.c_str());
    return fail(path + ": cannot be written");
  }
  return true;
}

int Screenshot::CountColors(const PixelImage& image, int limit) {
  std::unordered_set<uint32_t> seen;
  // Alpha is left out of the key, and the scan stops as soon as the limit is reached.
  for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
    uint32_t c = image.rgba[i] | (image.rgba[i + 1] << 8) | (image.rgba[i + 2] << 16);
    seen.insert(c);
    if (static_cast<int>(seen.size()) >= limit) break;
  }
  return static_cast<int>(seen.size());
}

}  // namespace fb
