#pragma once
#include <memory>
#include <vector>

#include "platform/core/EngineSystem.h"

namespace fb {

struct Clock;
class InputState;
class Log;
class PreferenceStore;
class RandomSource;
class RoutineScheduler;
class SceneLoader;
class Settings;
class World;

// What one run of the game offers its systems and the game-facing calls, without the assembly
// that builds it (platform/runtime/Engine.h). A system includes the headers of the services it
// uses; this one names them only, so it pulls in neither input, data nor the preference store.
class RunServices {
 public:
  // The run whose frame is playing (the newest live one between frames); null when none is.
  static RunServices* Current();

  virtual World& world() = 0;
  virtual Log& log() = 0;
  virtual Clock& clock() = 0;
  virtual RandomSource& random() = 0;
  virtual RoutineScheduler& routines() = 0;
  virtual PreferenceStore& prefs() = 0;
  virtual Settings& settings() = 0;
  virtual InputState& input() = 0;
  virtual SceneLoader& loader() = 0;
  virtual bool headless() const = 0;

  virtual void RequestQuit() = 0;
  virtual void RequestScene(int buildIndex) = 0;
  virtual int activeScene() const = 0;
  virtual int sceneCount() const = 0;

  EngineSystem& AddSystem(std::unique_ptr<EngineSystem> s) {
    systems_.push_back(std::move(s));
    return *systems_.back();
  }
  template <class T>
  T* system() const {
    for (auto& s : systems_)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }

 protected:
  RunServices() = default;
  RunServices(const RunServices&) = delete;
  RunServices& operator=(const RunServices&) = delete;
  virtual ~RunServices() = default;
  static void MakeCurrent(RunServices* run);

  std::vector<std::unique_ptr<EngineSystem>> systems_;
};

}  // namespace fb
