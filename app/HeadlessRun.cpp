/*
 * Runs the game frame by frame in a plain loop, with an optional script, autopilot and recording,
 * and turns the outcome into an exit status. The loop ends when the script is done or fails, a
 * frame limit is reached or the game quits. When the script asks for a restart, the engine is
 * replaced while the runner, pilot and recording live on and are pointed at the new one. The frame
 * count and the fault count carry on across restarts.
 */
#include "app/HeadlessRun.h"

#include <iostream>

#include "app/AutopilotDriver.h"
#include "app/RunRecording.h"
#include "app/ScenarioRunner.h"
#include "game/core/StringKeys.h"
#include "platform/core/Log.h"
#include "platform/runtime/Engine.h"

namespace {

// A run that must be clean (the demo) names every fault the game logged.
size_t FaultsLogged(fb::Engine& engine) {
  size_t n = 0;
  for (auto& l : engine.log().Lines()) {
    if (l.level != fb::LogLevel::Error) continue;
    std::cerr << "fault at frame " << l.frame << ": " << l.text << "\n";
    ++n;
  }
  return n;
}

}  // namespace

int RunHeadless(const HeadlessRunOptions& o) {
  auto engine = CreateGame(o.run);
  ScenarioRunner runner(*engine, std::cout, PrefKeyOfMember);
  AutopilotDriver pilot(std::cout);
  pilot.Install(runner);
  bool hasScript = !o.script.empty();
  RunRecording recording;
  if (!recording.Start(*engine, o.record, o.script, o.scene, "scripted")) return 2;
  if (!PrepareRun(*engine, runner, o.script, o.scene)) return 2;
  const double dt = 1.0 / engine->options().fps;

  long long maxFrames = -1;
  std::string limit;
  if (o.frames) {
    maxFrames = *o.frames;
    limit = "after " + std::to_string(*o.frames) + " frames (--frames)";
  }
  if (o.seconds) {
    // Adding 0.5 rounds to the nearest frame: 2.5 seconds at 60 frames per second is 150 frames.
    // When both limits are given the smaller one wins.
    long long f = static_cast<long long>(*o.seconds * engine->options().fps + 0.5);
    if (maxFrames < 0 || f < maxFrames) {
      maxFrames = f;
      limit = "after " + std::to_string(f) + " frames (--seconds)";
    }
  }
  // With neither limit nor script the run would never end, so it gets ten seconds, 600 frames at
  // 60 per second. A script on its own runs unlimited.
  if (maxFrames < 0 && !hasScript) maxFrames = static_cast<long long>(10 * engine->options().fps);

  runner.Advance();  // commands before the first wait run before the first frame
  long long frame = 0;
  size_t faults = 0;
  while (!runner.failed() && !runner.quitRequested()) {
    if (runner.restartRequested()) {
      engine->Shutdown();
      // The faults must be counted before the reset, because the log goes away with its engine.
      faults += FaultsLogged(*engine);
      engine.reset();
      engine = CreateGame(o.run);
      recording.Attach(*engine);
      engine->RequestScene(0);
      // The runner still refers to the engine just destroyed, so it is rebound before it advances.
      runner.Rebind(*engine);
      pilot.Restarted();
      runner.Advance();
      continue;
    }
    if (hasScript && runner.done()) break;
    if (maxFrames >= 0 && frame >= maxFrames) {
      runner.Stopped(limit);
      break;
    }
    pilot.BeforeFrame(*engine);
    engine->Frame(dt);
    pilot.AfterFrame();
    ++frame;
    recording.AfterFrame(*engine, dt);
    if (SceneLoadFailed(*engine)) return 2;
    // The game quit: the run ends there, unless the script starts the game again.
    if (engine->finished()) {
      // Going round again lets the checks at the top of the loop act on what the script asked for.
      if (runner.ContinueAfterQuit()) continue;
      break;
    }
    runner.Advance();
  }
  // A failed script decides the status before the recording is finished or faults are weighed.
  if (runner.failed()) return recording.Failed(runner, *engine);
  if (!recording.Finish(*engine)) return 1;
  faults += FaultsLogged(*engine);
  if (o.faultsFail && faults > 0) {
    std::cerr << "floodbite: " << faults << " fault(s) logged during the run\n";
    return 1;
  }
  if (!o.quiet && !hasScript)
    std::cout << "ran " << frame << " frames, scene " << engine->activeScene() << "\n";
  return 0;
}
