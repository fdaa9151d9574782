/*
 * Compares positions between frames to switch a particle stream on or off. Start seeds the last
 * position, so the first Update does not measure from elsewhere.
 */
#include "game/side/Wake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/particles/ParticleSystem.h"

namespace game {

using namespace fb;

FB_COMPONENT(Wake) {
  type.Field("system", &Wake::system);
  type.Field("minSpeed", &Wake::minSpeed);
}

void Wake::Start() {
  if (!system) system = gameObject().GetComponent<ParticleSystem>();
  last_ = transform().position();
}

void Wake::Update() {
  const float dt = Time::deltaTime();
  if (dt <= 0) return;  // paused: the stream stays as it was
  const Vec3 now = transform().position();
  // Squared on both sides to avoid a root: `minSpeed` 1 over 0.1 s needs 0.1 units.
  const bool moving = (now - last_).SqrMagnitude() >= minSpeed * minSpeed * dt * dt;
  last_ = now;
  system->emitting = moving;
}

}  // namespace game
