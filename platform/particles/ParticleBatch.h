#pragma once
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/particles/ParticleEffect.h"

namespace fb {

// One particle as drawn: a camera-facing square `size` across, centred at `position`.
struct ParticleQuad {
  Vec3 position;
  float size;
  Color color;
};
static_assert(sizeof(ParticleQuad) == 8 * sizeof(float));

// Every particle of one material in the frame, drawn in one instanced call.
struct ParticleBatch {
  ParticleBlend blend = ParticleBlend::Alpha;
  std::vector<ParticleQuad> quads;
};

}  // namespace fb
