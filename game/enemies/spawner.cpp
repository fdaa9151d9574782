/*
 * Runs an endless routine from Start that waits, drops one object at a random point and begins
 * again.
 */
#include "game/enemies/spawner.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

namespace game {

using namespace fb;

FB_COMPONENT(spawner) {
  type.Field("ObjectToSpawn", &spawner::ObjectToSpawn);
  type.Field("spawnTime", &spawner::spawnTime);
}

void spawner::Start() {
  StartCoroutine(Loop());
}

Routine spawner::Loop() {
  for (;;) {
    // Waits for the whole drop to finish, so drops never overlap.
    co_await StartCoroutine(dropBomb());
    // Yields a frame on each round, so even a zero spawnTime cannot keep the loop spinning within
    // one frame.
    co_await NextFrame{};
  }
}

Routine spawner::dropBomb() {
  co_await WaitForSeconds{spawnTime};
  // Whole-number positions with an exclusive upper bound: x runs from -250 to 79.
  float x = static_cast<float>(Random::Range(-250, 80));
  float z = static_cast<float>(Random::Range(-80, 320));
  GameObject::Instantiate(ObjectToSpawn, Vec3{x, kDropHeight, z}, Quat::Identity());
}

}  // namespace game
