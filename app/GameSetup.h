#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace fb {
class Engine;
}

struct RunOptions {
  std::filesystem::path contentDir;
  std::filesystem::path saveDir;  // required: the executable decides it (SaveFolder)
  bool headless = true;
  double fps = 60;
  std::optional<uint64_t> seed;
  bool echoLog = false;
};

// Where things live unless the command line says otherwise. Content: next to an installed
// executable (PREFIX/share/floodbite), else FLOODBITE_CONTENT, else the source tree it was built
// from.
std::filesystem::path DefaultContentDir();

// Takes the save folder for this process's whole run (restarts included), so a second game on it
// cannot undo this one's progress. False, with the reason printed, when another game holds it.
bool HoldSaveFolder(const std::filesystem::path& saveDir, std::shared_ptr<void>& hold);

// A run of the game with every engine system installed, not yet in any scene.
std::unique_ptr<fb::Engine> CreateGame(const RunOptions& options);

// A scenario script's text: only a regular file or a pipe, within a size cap, is read (a device
// or an unreadable file is refused, never taken as an empty script). Nothing, with why, otherwise.
std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error);

class ScenarioRunner;
// Reads the scenario (when one is named) and opens the first scene: `sceneFile` at once, or the
// loading scene at the first frame. False with the reason printed when either is unusable.
bool PrepareRun(fb::Engine& engine, ScenarioRunner& runner, const std::string& script,
                const std::string& sceneFile);
// The first scene alone, as PrepareRun opens it.
bool OpenFirstScene(fb::Engine& engine, const std::string& sceneFile);
// True, with the load's errors printed, when a scene the game asked for could not be loaded.
bool SceneLoadFailed(fb::Engine& engine);
// Game-side names for scenario scripts: preference-key members to store keys.
std::optional<std::string> PrefKeyOfMember(const std::string& name);
