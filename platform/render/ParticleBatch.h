#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"

namespace fb {

// How particles are laid over the scene. Alpha suits smoke and debris; additive brightens what is
// behind (sparkles, glints) and needs no sorting.
enum class ParticleBlend : uint8_t { Alpha, Additive };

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
