#pragma once
#include "platform/data/AssetRef.h"
#include "platform/data/FieldKind.h"

namespace fb {

struct ParticleEffect;

// An effect file named by scene data ("effects/bite.json"). A file that cannot be read or is not
// an effect fails the scene load like any other asset; a bad emitter inside one is logged as an
// error naming the file and the emitter, and the effect plays without it.
using ParticleEffectRef = AssetRef<ParticleEffect>;

FB_DECLARE_FIELD_KIND(ParticleEffectRef);

}  // namespace fb
