#pragma once
// The shipped game on a save folder of its own, removed with it; and the process's peak memory.
#include <sys/resource.h>

#include <cstdint>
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

// The resident high-water mark, as the kernel keeps it.
inline double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}
