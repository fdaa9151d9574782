#include "app/WindowRun.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "app/ScenarioRunner.h"
#include "game/core/StringKeys.h"
#include "platform/app/WindowSystem.h"
#include "platform/core/Engine.h"
#include "platform/render/Window.h"

bool WindowAvailable() {
  fb::Window w;
  fb::WindowConfig c;
  c.width = 64;
  c.height = 64;
  return w.Open(c);
}

int RunWindow(const WindowRunOptions& o) {
  RunOptions run = o.run;
  run.headless = false;
  auto engine = CreateGame(run);
  fb::WindowConfig config;
  config.width = o.width;
  config.height = o.height;
  config.fullscreen = o.fullscreen;
  config.offscreen = o.offscreen;
  // A screenshot run renders every frame as fast as it can.
  if (!o.screenshot.empty()) {
    config.vsync = false;
    config.maxFps = 0;
  }
  std::string error;
  fb::WindowSystem* ws = fb::WindowSystem::Install(*engine, config, error);
  if (!ws) {
    std::cerr << "floodbite: no window: " << error << "\n";
    return 2;
  }

  ScenarioRunner runner(*engine, std::cout, PrefKeyOfMember);
  runner.AddExtension(
      [&](const std::vector<std::string>& w, const std::string&) -> std::optional<std::string> {
        // A window run keeps its one engine: starting the game again is for headless runs.
        if (w[0] == "restart") return std::string("restart needs a headless run (--headless)");
        if (w[0] != "shot") return std::nullopt;
        if (w.size() < 2) return std::string("shot FILE");
        ws->RequestScreenshot(w[1]);
        return std::string();
      });
  bool hasScript = !o.script.empty();
  if (!PrepareRun(*engine, runner, o.script, o.scene)) return 2;

  runner.Advance();
  long long frame = 0;
  double last = ws->Time();
  while (!engine->finished() && !runner.failed() && !runner.quitRequested()) {
    if (hasScript && runner.done() && !ws->screenshotPending()) break;
    if (o.frames && frame >= *o.frames) break;
    if (ws->suspended()) {
      // No frames advance while the window is in the background; resuming takes no time step.
      if (ws->WaitWhileSuspended()) last = ws->Time();
      if (ws->closeRequested()) break;
      continue;
    }
    double now = ws->Time();
    double dt = now - last;
    last = now;
    if (!o.screenshot.empty()) dt = 1.0 / engine->options().fps;  // repeatable pictures
    if (!o.screenshot.empty() && o.frames && frame + 1 == *o.frames)
      ws->RequestScreenshot(o.screenshot);
    engine->Frame(dt);
    ++frame;
    if (engine->sceneLoadFailed()) {
      for (auto& l : engine->log().Lines())
        if (l.level == fb::LogLevel::Error) std::cerr << l.text << "\n";
      return 2;
    }
    if (engine->finished()) break;  // the game quit: whatever the script had left, the run ends
    runner.Advance();
  }
  if (runner.failed()) {
    std::cerr << runner.failure() << "\n";
    return 1;
  }
  for (auto& l : engine->log().Lines())
    if (l.text.rfind("screenshot", 0) == 0) std::cout << l.text << "\n";
  engine->Shutdown();
  return 0;
}
