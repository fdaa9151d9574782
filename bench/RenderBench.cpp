// Frame cost of many models at 1280x720. Uses the display when there is one (e.g. Xvfb),
// SDL's offscreen driver otherwise; skips when neither gives a GL 3.3 context.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/render/UiPainter.h"
#include "platform/render/Window.h"
#include "tests/support/ModelGrid.h"

namespace {

using namespace fb;

struct Context {
  Window window;
  Renderer renderer;
  UiPainter ui;
  std::string error;
  bool ok = false;

  Context() {
    WindowConfig config;
    config.vsync = false;
    config.maxFps = 0;
    config.resizable = false;
    const char* display = std::getenv("DISPLAY");
    config.offscreen = !display || !*display;
    if (!window.Open(config)) {
      error = window.Error();
      return;
    }
    if (!renderer.Init() || !ui.Init(window, &renderer)) {
      error = renderer.Error().empty() ? ui.Error() : renderer.Error();
      return;
    }
    ok = true;
  }
};

Context& Shared() {
  static Context context;
  return context;
}

void DrawHud(UiPainter& ui) {
  ui.BeginFrame({1280, 720}, 0.5f);
  ui.FillRect({20, 18, 430, 70}, {0.02f, 0.08f, 0.12f, 0.65f}, 12);
  ui.Image({40, 54, 386, 18}, {0.95f, 0.35f, 0.2f, 1}, 0.6f);
  ui.Text({38, 24, 200, 24}, "HEALTH",
          {18, Color::White(), TextAlign::Left, TextVAlign::Top, true});
  ui.Text({1020, 18, 240, 70}, "12 450",
          {40, Color::White(), TextAlign::Right, TextVAlign::Middle});
  ui.EndFrame();
}

// range(0) copies of the content's models in rows in front of the camera, so the visible object
// count grows with the argument (the whole scene lives in the showcase benchmark).
void BM_ModelsFrame(benchmark::State& state) {
  Context& c = Shared();
  if (!c.ok) {
    state.SkipWithError(("no GL 3.3 context: " + c.error).c_str());
    return;
  }
  fbtest::ModelGrid grid;
  std::string error;
  if (!grid.Build(c.renderer, FB_CONTENT_DIR "/models", &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  DrawList list;
  float time = 0;
  for (auto _ : state) {
    grid.Fill(list, static_cast<int>(state.range(0)), time);
    time += 1.0f / 60;
    c.renderer.Render(list, c.window.Width(), c.window.Height());
    DrawHud(c.ui);
    c.window.Present();
    c.renderer.Finish();
  }
  const RenderStats& st = c.renderer.Stats();
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["objects"] = st.items;
  state.counters["drawn"] = st.drawn;
  state.counters["triangles"] = static_cast<double>(st.triangles);
  state.counters["draw_calls"] = st.drawCalls;
  state.counters["state_changes"] = st.stateChanges;
  // Frame time per thousand objects actually drawn (culled ones cost next to nothing).
  state.counters["s_per_frame_per_1k_drawn"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * st.drawn / 1000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ModelsFrame)
    ->Arg(40)
    ->Arg(400)
    ->Arg(1000)
    ->Arg(2000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
