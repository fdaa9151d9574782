/*
 * Runs a recording through a live engine and window until the replay is done, a frame or time
 * limit is reached, a screenshot result appears or the window closes. Open builds an engine with
 * its window and attaches the ReplayPlayer, which outlives each engine, so its position carries
 * across restarts. Every frame goes through the player's Before, the engine's Frame and the
 * player's After, in that order. The exit status is 2 when the run cannot go on or its screenshot
 * fails, and 1 when the replay differs, stops early or fails to save.
 */
#include "app/WindowReplay.h"

#include <iostream>
#include <memory>

#include "app/PlayerSettings.h"
#include "app/ReplayPlayer.h"
#include "app/ReplayRun.h"
#include "app/RunRecording.h"
#include "app/WindowRun.h"
#include "platform/app/WindowSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/render/Window.h"
#include "platform/runtime/Engine.h"

namespace {

// A run of the game in its own window, as the recording had one per start.
struct Run {
  std::unique_ptr<fb::Engine> engine;
  // Not owned here; Open replaces it together with the engine, so no copy may be kept across a
  // restart.
  fb::WindowSystem* ws = nullptr;
};

bool Open(Run& r, const RunOptions& options, const fb::WindowConfig& config, float volume,
          ReplayPlayer& player) {
  r.engine = CreateGame(options);
  std::string error;
  if (!(r.ws = fb::WindowSystem::Install(*r.engine, config, error))) {
    std::cerr << "floodbite: no window: " << error << "\n";
    return false;
  }
  r.ws->SetPlayerInput(false);
  if (auto* a = r.engine->system<fb::AudioSystem>()) a->backend().SetMasterVolume(volume);
  player.Attach(*r.engine);
  return true;
}

}  // namespace

int RunWindowReplay(const WindowRunOptions& o) {
  std::unique_ptr<ReplayReader> source = LoadReplay(o.replay);
  if (!source) return 2;
  const Replay* replay = &source->header();
  RunOptions options = o.run;
  options.headless = false;
  options.seed = replay->seed;
  options.fps = replay->fps;
  // A replay plays at its own size and leaves the player's settings alone, but for the volume.
  const float volume = PlayerSettings::Load(options.saveDir, [](const std::string& w) {
                         std::cerr << "floodbite: " << w << "\n";
                       }).volume;
  fb::WindowConfig config;
  config.width = o.width;
  config.height = o.height;
  if (o.size) std::tie(config.width, config.height) = *o.size;
  config.fullscreen = o.fullscreen;
  config.offscreen = o.offscreen;
  if (!o.screenshot.empty()) {  // the picture of a frame, drawn as fast as it can be
    config.vsync = false;
    config.maxFps = 0;
  }

  ReplayPlayer player(*source);
  // Declared after the player, so the engine is destroyed first, while the player attached to it
  // still exists.
  Run run;
  if (!Open(run, options, config, volume, player)) return 2;
  if (!OpenFirstScene(*run.engine, replay->scene)) return 2;
  size_t logSeen = 0;
  std::string shot;  // how the screenshot went: its log line
  auto restarts = [&] {
    for (size_t i = 0; i < player.restartsNext(); ++i) {
      player.Ending(*run.engine, i);
      run.engine->Shutdown();
      // Needs the engine after its shutdown but before the reset below destroys it.
      if (!SavedAtExit(*run.engine)) return false;
      run.engine.reset();
      // The next engine has its own log, so reading starts from its first line.
      logSeen = 0;
      std::cout << "replay: the game starts again at frame " << player.frames()
                << ", as it did when recorded\n";
      if (!Open(run, options, config, volume, player)) return false;
      // Only the first start uses the recording's scene; later ones begin at scene 0.
      run.engine->RequestScene(0);
    }
    return true;
  };

  long long frame = 0;
  double played = 0;
  bool closed = false;
  while (!player.done()) {
    if (o.frames && frame >= *o.frames) break;
    if (o.seconds && played >= *o.seconds) break;
    if (run.ws->suspended()) {
      run.ws->WaitWhileSuspended();
      if ((closed = run.ws->closeRequested())) break;
      continue;
    }
    // Must come before Before, since a restart replaces the engine the frame is played on.
    if (!restarts()) return 2;
    double dt = player.Before(*run.engine);
    played += dt;
    // Frames count from 0: with a limit of 10 the request is made at frame 9, just before the
    // tenth and last is drawn.
    if (!o.screenshot.empty() && o.frames && frame + 1 == *o.frames)
      run.ws->RequestScreenshot(o.screenshot);
    run.engine->Frame(dt);
    ++frame;
    player.After(*run.engine);
    if (SceneLoadFailed(*run.engine)) return 2;
    for (const auto& lines = run.engine->log().Lines(); logSeen < lines.size(); ++logSeen)
      if (lines[logSeen].text.rfind("screenshot ", 0) == 0) shot = lines[logSeen].text;
    if (!shot.empty()) break;
    if ((closed = run.ws->closeRequested())) break;
  }
  if (player.done()) {
    // Restarts recorded after the last frame are still due before the tail.
    if (!restarts()) return 2;
    player.Tail(*run.engine);
  }
  run.engine->Shutdown();
  if (!o.screenshot.empty()) {
    if (shot.rfind("screenshot saved", 0) != 0) {
      std::cerr << "floodbite: " << (shot.empty() ? "no screenshot: the replay ended first" : shot)
                << "\n";
      return 2;
    }
    if (std::string err = ScreenshotSizeError(o.screenshot, o.size); !err.empty()) {
      std::cerr << "floodbite: " << err << "\n";
      return 2;
    }
    std::cout << shot << "\n";
    return 0;
  }
  if (!player.done())
    std::cerr << "floodbite: the replay stopped after " << player.frames() << " of "
              << replay->endFrames << " frames" << (closed ? " (the window was closed)" : "")
              << "\n";
  // Finish comes first in the condition so that it runs even when the replay stopped early, which
  // then still counts as no match.
  bool matches = player.Finish(*run.engine, BuildIdentity(run.engine->options().contentDir),
                               std::cout, std::cerr) &&
                 player.done();
  return SavedAtExit(*run.engine) && matches ? 0 : 1;
}
