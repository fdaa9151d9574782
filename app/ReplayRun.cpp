/*
 * Replays a checked recording without a window: it builds the game with the recorded seed and
 * frame rate, lets a ReplayPlayer drive the frames, and turns the outcome into an exit status.
 */
#include "app/ReplayRun.h"

#include <iostream>

#include "app/ReplayPlayer.h"
#include "app/RunRecording.h"
#include "platform/runtime/Engine.h"

std::unique_ptr<ReplayReader> LoadReplay(const std::string& file) {
  std::string error;
  std::unique_ptr<ReplayReader> r = ReplayReader::Open(file, error);
  if (!r) std::cerr << "floodbite: --replay " << file << ": " << error << "\n";
  return r;
}

int RunReplay(const HeadlessRunOptions& o) {
  std::unique_ptr<ReplayReader> source = LoadReplay(o.replay);
  if (!source) return 2;
  const Replay* replay = &source->header();
  RunOptions run = o.run;
  run.seed = replay->seed;
  run.fps = replay->fps;
  auto engine = CreateGame(run);
  ReplayPlayer player(*source);
  player.Attach(*engine);
  if (!OpenFirstScene(*engine, replay->scene)) return 2;
  auto restarts = [&] {
    for (size_t i = 0; i < player.restartsNext(); ++i) {
      player.Ending(*engine, i);
      engine->Shutdown();
      // The old engine is destroyed before CreateGame builds the next; assignment alone would keep
      // both alive for a while.
      engine.reset();
      engine = CreateGame(run);
      player.Attach(*engine);
      engine->RequestScene(0);
    }
  };
  while (!player.done()) {
    // Has to run ahead of Before(), which moves coming_ on to the following frame and with it the
    // restarts that restartsNext() counts.
    restarts();
    engine->Frame(player.Before(*engine));
    player.After(*engine);
    if (SceneLoadFailed(*engine)) return 2;
  }
  restarts();
  player.Tail(*engine);
  engine->Shutdown();
  bool matches =
      player.Finish(*engine, BuildIdentity(engine->options().contentDir), std::cout, std::cerr);
  if (!SavedAtExit(*engine)) return 1;
  return matches ? 0 : 1;
}
