#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vec3.h"
#include "platform/particles/ParticleEffectRef.h"

namespace fb {

class ParticleWorld;

// Plays a particle effect from its object: a stream while `emitting`, bursts on demand. Particles
// live in world space, so one system can burst wherever something happens and a moving emitter
// leaves a trail. Random draws come from the run's seeded generator kept by the particle layer
// (apart from the game's own), so a run with the same seed shows the same particles.
//
// Rules for bad input: bursts on a system without an effect, or in a run without the particle
// layer installed, make nothing. A system never holds more than its effect's `maxParticles`;
// particles past the cap are not made (counted in `dropped()`). Emitters farther than
// `cullDistance` from the main camera make nothing: nobody would see them.
class ParticleSystem : public Component {
 public:
  ParticleEffectRef effect;
  bool emitting = false;    // the effect's rates run from the object's pose
  float cullDistance = 80;  // from the main camera; 0 never culls
  bool burstOnEnable = false;

  // Every emitter's burst at the object, or at a point of the world.
  void Play();
  void Burst(Vec3 at);
  // One emitter's burst (by its index in the effect), with `count` in place of its own when >= 0.
  void BurstEmitter(int emitter, Vec3 at, int count = -1);
  // Removes every live particle.
  void Clear();

  int liveCount() const { return static_cast<int>(particles_.size()); }
  int dropped() const { return dropped_; }
  int cap() const;

  void OnEnable() override;
  void OnDisable() override;
  ScriptValue Value() const override { return ScriptValue::Number(liveCount()); }

 private:
  friend class ParticleWorld;
  struct Particle {
    Vec3 position, velocity;
    float age, life;
    uint8_t emitter;
  };
  // Advances by dt seconds of game time; false when the system has nothing left to do.
  bool Step(ParticleWorld& world, float dt);
  void Spawn(ParticleWorld& world, int emitter, Vec3 at, int count);
  bool Culled(ParticleWorld& world, Vec3 at) const;

  std::vector<Particle> particles_;
  std::vector<float> owed_;  // per emitter: the part of a particle its rate has built up
  int dropped_ = 0;
  bool listed_ = false;
};

}  // namespace fb
