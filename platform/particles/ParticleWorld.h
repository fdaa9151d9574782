#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"
#include "platform/core/RandomSource.h"
#include "platform/math/Vec3.h"
#include "platform/render/ParticleBatch.h"

namespace fb {

class Camera;
class RunServices;
class ParticleSystem;

// The particle layer: steps every enabled ParticleSystem in the animation phase by the scaled
// frame time (particles pause with the world), in the order they were first enabled, and gathers
// what the window draws. Runs headless alike, so counts and lifetimes are the same in a test.
// Its generator is seeded from the run's seed but is its own: particles never move the game's
// random draws, and a seeded run shows the same particles every time.
class ParticleWorld final : public EngineSystem {
 public:
  explicit ParticleWorld(RunServices& engine);

  const char* Name() const override { return "particles"; }
  void Animate(double dt) override;

  // Called by a ParticleSystem when it is enabled; each one is listed once.
  void Add(ParticleSystem& system);

  // Every live particle of the listed systems as quads, one batch per blend mode that has any.
  void CollectDraw(std::vector<ParticleBatch>& out) const;

  RandomSource& random() { return random_; }
  // The main camera's position for culling; false when the scene has no camera (nothing culls).
  bool Eye(Vec3& at);
  int liveParticles() const { return live_; }  // after the last step
  int systems() const { return static_cast<int>(systems_.size()); }

  // The running engine's particle layer, or null when there is none.
  static ParticleWorld* Current();

 private:
  RunServices& engine_;
  RandomSource random_;
  std::vector<SlotId> systems_;
  Ref<Camera> camera_;
  int cameraRetry_ = 0;  // frames until a missing camera is looked for again
  int live_ = 0;
};

// Adds the particle layer to the engine (once; a second call returns the first). Install it
// before loading a scene: systems enabled without it never move.
ParticleWorld& InstallParticles(RunServices& engine);

}  // namespace fb
