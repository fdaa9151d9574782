#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace fb {
class Engine;
}

struct RunOptions {
  std::filesystem::path contentDir;
  std::filesystem::path saveDir;
  bool headless = true;
  double fps = 60;
  std::optional<uint64_t> seed;
  bool echoLog = false;
};

// Where things live unless the command line says otherwise.
std::filesystem::path DefaultContentDir();
std::filesystem::path DefaultSaveDir();

// A run of the game with every engine system installed, not yet in any scene.
std::unique_ptr<fb::Engine> CreateGame(const RunOptions& options);
