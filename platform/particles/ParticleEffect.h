#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/render/ParticleBatch.h"

namespace fb {

// One stream of particles: how many, how long, which way, and how they look over their life.
// Ranges are drawn uniformly per particle from the run's seeded generator.
struct EmitterDef {
  std::string name;
  float rate = 0;                  // per second while the system emits
  int burst = 0;                   // per burst
  float lifeMin = 1, lifeMax = 1;  // seconds
  float speedMin = 1, speedMax = 1;
  Vec3 direction{0, 1, 0};  // in the system's frame
  float spread = 180;       // half-angle of the cone around `direction`, degrees (180: all ways)
  float radius = 0;         // particles start anywhere inside a ball of this radius
  bool ring = false;        // ...or on a circle of it around `direction`, thrown outwards
  float sizeStart = 0.2f, sizeEnd = 0.2f;  // world units across
  Color colorStart = Color::White(), colorEnd{1, 1, 1, 0};
  float gravity = 0;  // units/s^2 pulling down; negative floats up (bubbles)
  float drag = 0;     // share of the speed lost per second, as the water slows a particle
  ParticleBlend blend = ParticleBlend::Alpha;
};

// The content format of an effect file ("effects/bite.json"):
//   { "maxParticles": 200, "emitters": [ { "name": "bubbles", "burst": 20, "life": [0.6, 1.2],
//     "speed": [1, 3], "direction": [0, 1, 0], "spread": 60, "radius": 0.3, "shape": "ball",
//     "size": [0.1, 0.25], "color": ["#cfefff", "#cfefff00"], "gravity": -3, "drag": 1.5, "blend":
//     "alpha" } ] }
// A pair is start and end over life for size and colour, min and max for life and speed; a single
// number is both. An emitter with a bad value is left out with its reason, so the rest still play.
struct ParticleEffectParse;

struct ParticleEffect {
  static constexpr int kMaxParticlesLimit = 4096;
  int maxParticles = 256;  // the cap of each system playing this effect
  std::vector<EmitterDef> emitters;

  static ParticleEffectParse Parse(const std::string& text);
};

struct ParticleEffectParse {
  ParticleEffect effect;
  std::vector<std::string> errors;  // each names the emitter and what is wrong with it
  bool fatal = false;               // not an effect at all (not JSON, not an object)
};

}  // namespace fb
