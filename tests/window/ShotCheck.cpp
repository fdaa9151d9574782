// Checks that a screenshot was really drawn: not one flat colour, and a label's region stands out
// from the backdrop beside it.
//   shot_check FILE [--label X,Y,W,H --backdrop X,Y,W,H]
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace {

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
};

// True only when all four numbers parse; a failed parse may leave `r` half filled, and main then
// exits without using it.
bool ParseRect(const char* s, Rect& r) {
  return std::sscanf(s, "%d,%d,%d,%d", &r.x, &r.y, &r.w, &r.h) == 4;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: shot_check FILE [--label X,Y,W,H --backdrop X,Y,W,H]\n");
    // Exit code 2 means bad arguments; 1 means an unreadable picture or a failed check.
    return 2;
  }
  Rect label, backdrop;
  bool regions = false;
  for (int i = 2; i + 1 < argc; i += 2) {
    std::string a = argv[i];
    if (a == "--label" && ParseRect(argv[i + 1], label))
      regions = true;
    else if (a == "--backdrop" && ParseRect(argv[i + 1], backdrop))
      regions = true;
    else {
      std::fprintf(stderr, "shot_check: bad argument %s\n", argv[i]);
      return 2;
    }
  }
  int w = 0, h = 0, n = 0;
  // The final 3 forces RGB whatever the file holds, which the three-byte step in `at` relies on;
  // `n` gets the file's own channel count.
  unsigned char* px = stbi_load(argv[1], &w, &h, &n, 3);
  if (!px) {
    std::fprintf(stderr, "shot_check: cannot read %s\n", argv[1]);
    return 1;
  }
  auto at = [&](int x, int y) { return px + (static_cast<size_t>(y) * w + x) * 3; };
  std::set<unsigned> colours;
  for (int y = 0; y < h; y += 2)
    for (int x = 0; x < w; x += 2) {
      unsigned char* p = at(x, y);
      // Packs red, green and blue into one number, so two samples count as one colour only if all
      // three channels match.
      colours.insert((p[0] << 16) | (p[1] << 8) | p[2]);
    }
  int rc = 0;
  std::printf("%s: %dx%d, %zu colours\n", argv[1], w, h, colours.size());
  // A failure here only sets `rc`, so the region check still runs and reports too.
  if (colours.size() < 32) {
    std::printf("FAIL: the picture is (nearly) one flat colour\n");
    rc = 1;
  }
  if (regions) {
    // Moves the corner into the picture, then trims the size to what is left, at least 1, so reads
    // stay in bounds and the mean never divides by zero. In a picture 100 wide, x 90 and w 30
    // become x 90 and w 10.
    auto clampRect = [&](Rect r) {
      r.x = std::max(0, std::min(r.x, w - 1));
      r.y = std::max(0, std::min(r.y, h - 1));
      r.w = std::max(1, std::min(r.w, w - r.x));
      r.h = std::max(1, std::min(r.h, h - r.y));
      return r;
    };
    Rect b = clampRect(backdrop), l = clampRect(label);
    double mean[3] = {0, 0, 0};
    for (int y = b.y; y < b.y + b.h; ++y)
      for (int x = b.x; x < b.x + b.w; ++x)
        for (int c = 0; c < 3; ++c) mean[c] += at(x, y)[c];
    for (double& m : mean) m /= double(b.w) * b.h;
    int standOut = 0;
    for (int y = l.y; y < l.y + l.h; ++y)
      for (int x = l.x; x < l.x + l.w; ++x) {
        unsigned char* p = at(x, y);
        double d =
            std::fabs(p[0] - mean[0]) + std::fabs(p[1] - mean[1]) + std::fabs(p[2] - mean[2]);
        // The three channel differences are summed: 40 on each gives 120 and does not count, 41 on
        // each gives 123 and does.
        if (d > 120) ++standOut;
      }
    std::printf("label region: %d pixels stand out from the backdrop\n", standOut);
    // This is a pixel count, not a share of the region, so a label rectangle under 40 pixels in
    // area cannot pass.
    if (standOut < 40) {
      std::printf("FAIL: the label region looks like the backdrop\n");
      rc = 1;
    }
  }
  stbi_image_free(px);
  if (rc == 0) std::printf("ok\n");
  return rc;
}
