// Renders the demo street with a HUD for a number of frames and saves a screenshot.
//   render_demo [--frames N] [--out FILE.png] [--width W] [--height H] [--offscreen]
//               [--models DIR] [--length METRES] [--model NAME [--yaw DEGREES]]
// --model frames a single model instead of the street, for judging its look.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/render/ModelLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/render/Screenshot.h"
#include "platform/render/UiPainter.h"
#include "platform/render/Window.h"
#include "platform/render/demo/DemoStreet.h"

using namespace fb;

namespace {

// Accepts a number only when nothing follows it and it lies within lo..hi. The range is checked on
// the long, before the cast could cut it down, and out keeps its old value on failure.
bool ParseInt(const char* s, int lo, int hi, int& out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (!end || *end != '\0' || v < lo || v > hi) return false;
  out = static_cast<int>(v);
  return true;
}

// Draws over the frame already rendered, so it has to run after Renderer::Render. Later calls
// cover earlier ones, which is why each panel precedes its text.
void DrawHud(UiPainter& ui, float time) {
  ui.BeginFrame({1280, 720}, 0.5f);
  Vec2 canvas = ui.CanvasSize();
  ui.FillRect({20, 18, 430, 70}, {0.02f, 0.08f, 0.12f, 0.65f}, 12);
  ui.Text({38, 24, 200, 24}, "HEALTH",
          {18, {0.75f, 0.9f, 0.95f, 1}, TextAlign::Left, TextVAlign::Top, true});
  ui.FillRect({38, 52, 390, 22}, {0.0f, 0.0f, 0.0f, 0.55f}, 6);
  float fill = 0.62f + 0.05f * std::sin(time);
  // Inset by 2 on each side of the 390 by 22 trough above, giving 386 by 18. The fill moves
  // between 0.57 and 0.67.
  ui.Image({40, 54, 386, 18}, {0.95f, 0.35f, 0.2f, 1}, fill);
  // Measured from the canvas's right edge: 260 less the width of 240 leaves the same margin of 20
  // as the left panel.
  ui.FillRect({canvas.x - 260, 18, 240, 70}, {0.02f, 0.08f, 0.12f, 0.65f}, 12);
  ui.Text({canvas.x - 260, 18, 220, 70}, "12 450",
          {40, {1, 0.93f, 0.6f, 1}, TextAlign::Right, TextVAlign::Middle, true});
  ui.Text({0, canvas.y - 70, canvas.x, 40}, "Flooded Main Street  -  Destroy That Car",
          {26, {1, 1, 1, 0.92f}, TextAlign::Center, TextVAlign::Middle});
  ui.EndFrame();
}

}  // namespace

// Parses the options, sets up window, renderer and painter in that order, then loads one model or
// the street and runs the frame loop. Returns 2 for bad arguments or models that cannot be used,
// and 1 when the window, renderer, painter or screenshot fails.
int main(int argc, char** argv) {
  int frames = 60, width = 1280, height = 720;
  float length = 240;
  std::string out = "render_demo.png";
  std::string models = FB_CONTENT_DIR "/models";
  bool offscreen = false;
  std::string single;
  int yaw = 60;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool hasValue = i + 1 < argc;
    // The value is skipped only once it has parsed. A rejected one falls through to the last
    // branch, which reports the option's name and exits.
    if (a == "--frames" && hasValue && ParseInt(argv[i + 1], 1, 100000, frames)) {
      ++i;
    } else if (a == "--width" && hasValue && ParseInt(argv[i + 1], 64, 8192, width)) {
      ++i;
    } else if (a == "--height" && hasValue && ParseInt(argv[i + 1], 64, 8192, height)) {
      ++i;
    } else if (a == "--length" && hasValue) {
      int l = 0;
      if (!ParseInt(argv[++i], 20, 5000, l)) {
        std::fprintf(stderr, "render_demo: bad --length\n");
        return 2;
      }
      length = static_cast<float>(l);
    } else if (a == "--out" && hasValue) {
      out = argv[++i];
    } else if (a == "--models" && hasValue) {
      models = argv[++i];
    } else if (a == "--model" && hasValue) {
      single = argv[++i];
    } else if (a == "--yaw" && hasValue && ParseInt(argv[i + 1], -360, 360, yaw)) {
      ++i;
    } else if (a == "--offscreen") {
      offscreen = true;
    } else {
      std::fprintf(stderr, "render_demo: bad argument '%s'\n", a.c_str());
      return 2;
    }
  }

  // Declared before the renderer and painter so that it is destroyed after them, on the early
  // returns too; its GL context must be open before they initialise.
  Window window;
  WindowConfig config;
  config.title = "Floodbite render demo";
  config.width = width;
  config.height = height;
  // With neither vsync nor a frame limit, Present does not pace the loop, so the printed rate
  // reflects the work done.
  config.vsync = false;
  config.maxFps = 0;
  config.offscreen = offscreen;
  if (!window.Open(config)) {
    std::fprintf(stderr, "render_demo: %s\n", window.Error().c_str());
    return 1;
  }
  Renderer renderer;
  if (!renderer.Init()) {
    std::fprintf(stderr, "render_demo: %s\n", renderer.Error().c_str());
    return 1;
  }
  UiPainter ui;
  if (!ui.Init(window, &renderer)) {
    std::fprintf(stderr, "render_demo: %s\n", ui.Error().c_str());
    return 1;
  }
  // Init can succeed and still leave a message; it is printed as a warning and the run goes on.
  if (!ui.Error().empty()) std::fprintf(stderr, "render_demo: %s\n", ui.Error().c_str());

  DemoStreet street;
  std::string error;
  ModelLibrary library;
  MeshHandle singleMesh;
  Bounds singleBounds;
  if (!single.empty()) {
    library.LoadDirectory(models);
    // Load errors are only reported here; the run stops only if the requested model itself cannot
    // be found.
    for (const auto& e : library.Errors()) std::fprintf(stderr, "render_demo: %s\n", e.c_str());
    const Model* m = library.Find(single);
    if (!m) {
      std::fprintf(stderr, "render_demo: no model '%s'\n", single.c_str());
      return 2;
    }
    singleMesh = renderer.UploadMesh(m->mesh);
    singleBounds = m->bounds;
  } else if (!street.Build(renderer, models, length, &error)) {
    std::fprintf(stderr, "render_demo: %s\n", error.c_str());
    return 2;
  }

  DrawList list;
  std::vector<WindowEvent> events;
  // Taken after loading, so the frame rate leaves out reading and uploading models.
  double start = window.Time();
  for (int frame = 0; frame < frames; ++frame) {
    events.clear();
    window.PollEvents(events);
    bool quit = false;
    for (const WindowEvent& e : events) quit |= e.type == WindowEvent::Type::Quit;
    if (quit) break;
    // Time advances by a fixed 1/60 s per frame whatever the real speed, so a given frame number
    // shows the same moment on any machine: frame 59 is at about 0.98 s.
    float time = frame / 60.0f;
    if (single.empty()) {
      street.Fill(list, time);
    } else {
      // Frame the model from a raised three-quarter view at a distance that fits its bounds.
      list.items.clear();
      Vec3 c = singleBounds.Center();
      // Half the diagonal of the bounds, the radius of a sphere around them. A 3 by 4 by 12 box
      // has diagonal 13 and r = 6.5, putting the eye 3.9 above the centre and 15.6 away from it
      // horizontally.
      float r = singleBounds.Size().Magnitude() * 0.5f;
      Quat turn = Quat::Euler(0, static_cast<float>(yaw), 0);
      // The eye circles the model by yaw while the model keeps its identity transform; yaw 0 looks
      // from the -z side.
      Vec3 eye = c + turn * Vec3{0, r * 0.6f, -r * 2.4f};
      list.camera.position = eye;
      list.camera.rotation = Quat::LookRotation(c - eye);
      list.camera.nearZ = 0.05f;
      // The eye is 0.6 r above the centre, so it stays under the surface while r is below 10.
      list.water.surfaceY = c.y + 6;
      list.water.fogDensity = 0.01f;
      list.items.push_back({singleMesh, Mat4::Identity()});
    }
    renderer.Render(list, window.Width(), window.Height());
    DrawHud(ui, time);
    // Captured after the HUD is drawn and before Present, since the back buffer's contents are
    // undefined after a swap.
    if (frame == frames - 1) {
      PixelImage img = Screenshot::Capture(window.Width(), window.Height());
      if (!Screenshot::SavePng(img, out, &error)) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 1;
      }
    }
    window.Present();
  }
  double seconds = window.Time() - start;
  const RenderStats& st = renderer.Stats();
  std::printf(
      "render_demo: %d frames in %.2f s (%.1f fps), %d objects, %d drawn, %d draw calls, "
      "%lld triangles, saved %s\n",
      frames, seconds, frames / seconds, st.items, st.drawn, st.drawCalls,
      static_cast<long long>(st.triangles), out.c_str());
  return 0;
}
