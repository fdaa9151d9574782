/*
 * Gets a game from options to its first scene: it picks the content folder, takes hold of the save
 * folder, builds the engine and opens a scene, by file or by request. CreateGame has to come
 * first, since PrepareRun and OpenFirstScene work on the engine it returns. A requested scene
 * loads only later, so after each frame the caller has to ask SceneLoadFailed. Faults are printed
 * to standard error here and reported as false, which leaves the exit status to the caller.
 */
#include "app/GameSetup.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>

#include "app/LogEcho.h"
#include "app/ScenarioRunner.h"
#include "game/core/StringKeys.h"
#include "platform/data/ContentPath.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/runtime/Engine.h"
#include "platform/runtime/StandardSystems.h"

namespace {

// An installed game keeps its content at PREFIX/share/floodbite next to PREFIX/bin; found from the
// executable's own path, so an installed tree still plays after it is moved.
std::filesystem::path InstalledContentDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  fs::path bin = FB_INSTALLED_BIN_DIR, data = FB_INSTALLED_CONTENT_DIR;
  // With an absolute folder there is no fixed step from the executable to the content, so the
  // other choices are left to decide.
  if (ec || exe.empty() || bin.is_absolute() || data.is_absolute()) return {};
  fs::path prefix = exe.parent_path();
  // One step up for each part of the bin path: /opt/game/bin/floodbite with "bin" gives /opt/game,
  // and "usr/bin" would take two steps.
  for (auto it = bin.begin(); it != bin.end(); ++it) prefix = prefix.parent_path();
  fs::path content = prefix / data;
  if (!fs::is_directory(content / "scenes", ec)) return {};
  return content;
}

}  // namespace

std::filesystem::path DefaultContentDir() {
  if (auto installed = InstalledContentDir(); !installed.empty()) return installed;
  // A variable that is set but empty counts as unset.
  if (const char* env = std::getenv("FLOODBITE_CONTENT"); env && *env) return env;
  return FB_DEFAULT_CONTENT_DIR;
}

bool HoldSaveFolder(const std::filesystem::path& saveDir, std::shared_ptr<void>& hold) {
  bool elsewhere = false;
  hold = fb::PreferenceStore::HoldForProcess(saveDir / "prefs.json", elsewhere);
  // The answer rests on this flag alone; a null hold by itself does not make it false.
  if (!elsewhere) return true;
  std::cerr << "floodbite: another game is using the save folder " << saveDir.string()
            << "; quit it first (two games on one folder would undo each other's progress)\n";
  return false;
}

std::unique_ptr<fb::Engine> CreateGame(const RunOptions& o) {
  fb::EngineOptions e;
  e.contentDir = o.contentDir.empty() ? DefaultContentDir() : o.contentDir;
  e.saveDir = o.saveDir;
  e.headless = o.headless;
  e.fps = o.fps;
  // Tested for presence, not value, so an explicit seed of 0 is kept.
  e.seed = o.seed ? *o.seed : std::random_device{}();
  auto engine = std::make_unique<fb::Engine>(e);
  // Attached before the systems are installed, so that what they log while starting is echoed too.
  EchoLog(engine->log(), o.echoLog);
  fb::InstallStandardSystems(*engine);
  return engine;
}

std::optional<std::string> PrefKeyOfMember(const std::string& name) {
  return game::StringKeys::StoreKeyOfMember(name);
}

std::optional<std::string> ReadScriptFile(const std::string& path, std::string& error) {
  // A script is a few hundred lines; this leaves room for generated soaks.
  constexpr size_t kMaxScriptBytes = 16u << 20;
  return fb::ReadRegularFile(path, kMaxScriptBytes, error, /*pipes=*/true);
}

bool PrepareRun(fb::Engine& engine, ScenarioRunner& runner, const std::string& script,
                const std::string& sceneFile) {
  // The script is loaded before any scene opens, so a bad one ends the run early. Its commands
  // wait for the runner's first Advance.
  if (!script.empty()) {
    std::string why;
    std::optional<std::string> text = ReadScriptFile(script, why);
    if (!text) {
      std::cerr << "floodbite: cannot read script " << script << ": " << why << "\n";
      return false;
    }
    if (std::string err = runner.Load(*text, script); !err.empty()) {
      std::cerr << "floodbite: " << err << "\n";
      return false;
    }
  }
  return OpenFirstScene(engine, sceneFile);
}

bool OpenFirstScene(fb::Engine& engine, const std::string& sceneFile) {
  if (!sceneFile.empty()) {
    if (!engine.LoadSceneFile(sceneFile)) {
      for (auto& l : engine.log().Lines()) std::cerr << l.text << "\n";
      return false;
    }
    return true;
  }
  if (engine.sceneCount() == 0) {
    std::cerr << "floodbite: no scenes in " << engine.options().contentDir << "\n";
    return false;
  }
  // Only a request: true here does not yet mean that the scene could be loaded.
  engine.RequestScene(0);
  return true;
}

bool SceneLoadFailed(fb::Engine& engine) {
  if (!engine.sceneLoadFailed()) return false;
  for (auto& l : engine.log().Lines())
    if (l.level == fb::LogLevel::Error) std::cerr << l.text << "\n";
  return true;
}
