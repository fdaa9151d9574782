#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/FrameProfile.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "platform/core/RunServices.h"
#include "platform/core/Settings.h"

namespace fb {

class InputState;
class PreferenceStore;
class RoutineScheduler;
class SceneLoader;
class World;

struct EngineOptions {
  std::filesystem::path contentDir = "content";
  std::filesystem::path saveDir;  // where the preference store lives; never empty
  bool headless = true;
  double fps = 60;  // headless frame rate
  uint64_t seed = 0x5eedf00d;
  // When set, the world's invariants are checked after every frame and each broken one is
  // reported here (tests fail on them).
  std::function<void(const std::string&)> onInvariantBroken;
};

// One run of the game: owns the world and every engine service, and runs the frame in its ten
// phases. Constructing an engine makes it current and starts a fresh run (class-level fields
// reset).
class Engine final : public RunServices {
 public:
  explicit Engine(EngineOptions options);
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;
  ~Engine() override;

  static Engine* Current();

  // One frame; headless runs use 1 / fps as the real frame time.
  void Frame();
  void Frame(double realDt);
  // Runs frames until `frames` have passed or the game quits.
  void RunFrames(int frames);

  void RequestQuit() override { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  bool finished() const { return finished_; }
  void RequestScene(int buildIndex) override;
  int activeScene() const override { return activeScene_; }
  // The last scene load failed on bad data (its errors are in the log); cleared by the next
  // success.
  bool sceneLoadFailed() const { return sceneLoadFailed_; }
  int sceneCount() const override { return static_cast<int>(sceneFiles_.size()); }
  const std::vector<std::string>& sceneFiles() const { return sceneFiles_; }
  // Replaces the scene now with the objects of a data file (outside the build list); false on
  // errors.
  bool LoadSceneFile(const std::string& relativePath, int buildIndex = -1);
  // Reads the open scene's files from disk again (scene, templates, models, animators) and
  // replaces the scene with them; the save and the objects kept across loads stay. On bad data
  // the scene that is playing stays, each error is logged, and false is returned.
  bool ReloadScene();
  // The same at this frame's scene switch (a key in the window); a scene switch already asked
  // for goes ahead instead.
  void RequestReload() { reloadPending_ = true; }
  // What the last reload found wrong (each names file, object path and name); empty after a
  // good one.
  const std::vector<std::string>& reloadErrors() const { return reloadErrors_; }
  // The open scene's file, relative to the content folder ("" before the first load).
  const std::string& sceneFile() const { return sceneFile_; }
  // Ends the run: destruction hooks of every object, then the preference store is saved.
  void Shutdown();

  World& world() override { return *world_; }
  Log& log() override { return log_; }
  Clock& clock() override { return clock_; }
  RandomSource& random() override { return random_; }
  RoutineScheduler& routines() override { return *routines_; }
  PreferenceStore& prefs() override { return *prefs_; }
  Settings& settings() override { return settings_; }
  InputState& input() override { return *input_; }
  SceneLoader& loader() override { return *loader_; }
  bool headless() const override { return options_.headless; }
  const EngineOptions& options() const { return options_; }
  const FrameProfile& profile() const { return profile_; }

 private:
  void SwitchScene();
  void AdvanceTime(double realDt);
  void PhysicsPhase();

  EngineOptions options_;
  Log log_;
  Clock clock_;
  RandomSource random_;
  Settings settings_;
  std::unique_ptr<InputState> input_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<World> world_;
  std::unique_ptr<SceneLoader> loader_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::vector<std::string> sceneFiles_;
  std::string sceneFile_;
  std::vector<std::string> reloadErrors_;
  FrameProfile profile_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  bool quitRequested_ = false;
  bool finished_ = false;
  bool sceneLoadFailed_ = false;
  bool reloadPending_ = false;
};

}  // namespace fb
