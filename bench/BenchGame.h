#pragma once
// The shipped game on a save folder of its own, removed with it; and the process's peak memory.
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <system_error>

#include "app/GameSetup.h"
#include "platform/runtime/Engine.h"

struct BenchGame {
  std::filesystem::path save;
  std::unique_ptr<fb::Engine> engine;

  BenchGame(const std::string& name, std::uint64_t seed) {
    save = std::filesystem::temp_directory_path() /
           ("floodbite-" + name + "-bench-" + std::to_string(std::random_device{}()));
    RunOptions o;
    o.contentDir = FB_CONTENT_DIR;
    o.saveDir = save;
    o.fps = 60;
    o.seed = seed;
    engine = CreateGame(o);
  }
  ~BenchGame() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(save, ec);
  }
  BenchGame(const BenchGame&) = delete;
  BenchGame& operator=(const BenchGame&) = delete;
};

// A game on a scene of the benchmark's own: written into a content folder inside `run`'s save
// folder (removed with it) and loaded after two settling frames are run.
inline std::unique_ptr<fb::Engine> GameOnScene(const BenchGame& run, const std::string& name,
                                               const std::string& scene) {
  const std::filesystem::path dir = run.save / "content";
  std::filesystem::create_directories(dir / "scenes");
  const std::filesystem::path file = dir / "scenes" / (name + ".json");
  if (std::FILE* f = std::fopen(file.c_str(), "w")) {
    std::fwrite(scene.data(), 1, scene.size(), f);
    std::fclose(f);
  }
  RunOptions o;
  o.contentDir = dir;
  o.saveDir = run.save;
  o.fps = 60;
  auto engine = CreateGame(o);
  engine->LoadSceneFile("scenes/" + name + ".json");
  engine->RunFrames(2);
  return engine;
}

// The resident high-water mark, as the kernel keeps it.
inline double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
